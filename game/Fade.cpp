/*
 * A single screen fade kept in Game().Fade. StartFade sets its alpha and step, and RenderFade
 * draws it and advances it each frame until the alpha leaves 0..255.
 */
#include "Fade.h"

#include "FrameLoop.h"
#include "GameState.h"
#include "MediaLayout.h"
#include "core/PelmarEngine.h"

namespace tessaly {

void StartFade(float StartAlpha, float Step) {
    FadeArea& f = Game().Fade;
    f.FadeOn = true;
    f.FadeAlpha = StartAlpha;
    f.FadeStep = Step;
}

void RenderFade() {
    FadeArea& f = Game().Fade;
    if (!f.FadeOn) return;
    const media::Rect& t = media::kFadeTexel;
    E().Texture()->Render(media::kResTexture, t.x, t.y, t.w, t.h, 0, 0, f.FadeAlpha, 0, kGameWidth, kGameHeight,
                          true, 0, 2, 2, 1, 1, 0, 255, 255, 255, plm::BlendSrcAlpha, plm::BlendInvSrcAlpha);
    f.FadeAlpha += f.FadeStep * E().Delta();
    // Example: starting at 0 with step 0.2 and Delta 20, the alpha climbs 4 per frame and the fade
    // stops on the frame it passes 255.
    if (f.FadeAlpha < 0 || f.FadeAlpha > 255) f.FadeOn = false;
}

}  // namespace tessaly

/*
 * Runs the in-game frame loop: each frame checks for a quit or a lost device, waits out an
 * inactive window, maps the pointer into the kGameWidth x kGameHeight game space, updates the game
 * and draws a fixed back-to-front list of layers. OnWindowEvent writes the shared flags in
 * Game().Run and the pointer in Game().Frame, and BeginGameFrame, PauseWhileInactive and
 * MapPointer read them later in the frame. RunGameLoop repeats GameFrame until InGame drops, then
 * runs the game-over sequence only when the game ended by itself.
 */
#include "FrameLoop.h"

#include <algorithm>
#include <array>
#include <string>
#include <cmath>

#include "BoardFx.h"
#include "Cursor.h"
#include "EndSequences.h"
#include "Fade.h"
#include "GameState.h"
#include "Media.h"
#include "MediaLayout.h"
#include "Scoring.h"
#include "Session.h"
#include "Settings.h"
#include "common/Convert.h"
#include "core/PelmarEngine.h"
#include "desktop/Desktop.h"
#include "desktop/GameWindow.h"

namespace tessaly {
namespace {

// True only when a game window exists and is minimised or unfocused; with no window it reports
// active, so PauseWhileInactive returns at once.
bool GameWindowInactive() {
    const RunArea& run = Game().Run;
    return run.GameForm && (run.GameForm->IsMinimised() || !run.WindowActive);
}

}  // namespace

void PauseWhileInactive() {
    RunArea& run = Game().Run;
    if (!GameWindowInactive()) return;
    run.GameForm->SetCaption(kPausedCaption);
    // Sound is paused for the whole wait and resumed once focus returns or a quit is asked.
    E().Bass()->PauseAll();
    // A close request ends the wait too: a minimised window closed from the task bar, or a
    // terminate signal, must not leave the program waiting for a focus that never comes.
    while (GameWindowInactive() && !run.QuitRequested) {
        // Sleeping 125 ms between pumps keeps the wait idle; the pumping is what lets focus and
        // close events change WindowActive and QuitRequested.
        E().Lib()->GotoSleep(125);
        desktop::PumpDesktopEvents();
    }
    E().Bass()->ResumeAll();
    // Zeroing the engine's delta keeps the time spent waiting from reaching the frame's timers as
    // one large step.
    E().Delta(0);
    run.GameForm->SetCaption(kCaption);
}

void OnWindowEvent(const desktop::WindowEvent& event) {
    using desktop::WindowEventKind;
    RunArea& run = Game().Run;
    // A quit applies whatever window it names and also sets EndProgram, so no launcher follows
    // this session.
    if (event.Kind == WindowEventKind::Quit) {
        run.QuitRequested = true;
        run.EndProgram = true;
        return;
    }
    if (!run.GameForm || event.Window != run.GameForm->Handle()) return;
    switch (event.Kind) {
    case WindowEventKind::Close:
        // While closing is not allowed, a close becomes a quit request that the next
        // BeginGameFrame acts on; after UnloadGameForm it is ignored here.
        if (!run.CloseAllowed) run.QuitRequested = true;
        break;
    case WindowEventKind::FocusGained: run.WindowActive = true; break;
    case WindowEventKind::FocusLost: run.WindowActive = false; break;
    case WindowEventKind::PointerMoved:
        // A zero-sized window makes the mapping fail and leaves the last pointer position in
        // place.
        MapToGameSpace(event.X, event.Y, event.Width, event.Height, Game().Frame.GameMouseX, Game().Frame.GameMouseY);
        break;
    default: break;
    }
}

// Example with an 800 x 600 game space: a 1000 x 600 window gives scale min(1.25, 1.0) = 1.0, a
// shown frame of 800 x 600, left = 100 and top = 0, so pointer x 500 maps to 400. Points in the
// side bars map outside the game space and are not clamped.
bool MapToGameSpace(float x, float y, int32_t width, int32_t height, float& gx, float& gy) {
    if (width < 1 || height < 1) return false;
    const double scale = std::min(static_cast<double>(width) / kGameWidth, static_cast<double>(height) / kGameHeight);
    // The frame's place in the window, in whole pixels as the presenter centres it.
    const int32_t shownWidth = static_cast<int32_t>(std::floor(kGameWidth * scale));
    const int32_t shownHeight = static_cast<int32_t>(std::floor(kGameHeight * scale));
    const int32_t left = plm::IntDiv(width - shownWidth, 2), top = plm::IntDiv(height - shownHeight, 2);
    gx = static_cast<float>((x - left) / scale);
    gy = static_cast<float>((y - top) / scale);
    return true;
}

void MapPointer() {
    const FrameArea& frame = Game().Frame;
    // Windowed and full screen alike: the watch has mapped the pointer into the game space.
    E().Mouse()->X(static_cast<float>(plm::Int(frame.GameMouseX)));
    E().Mouse()->Y(static_cast<float>(plm::Int(frame.GameMouseY)));
}

void UpdateMouse() {
    MapPointer();
    // True for one frame per press; the menu box GUI reads it in RenderMenuBox.
    Game().Frame.MouseClicked = E().Mouse()->Button1PressedOnce();
}

void UnloadGameForm() {
    RunArea& run = Game().Run;
    // Set before hiding so that later close events on the window no longer become quit requests.
    run.CloseAllowed = true;
    if (run.GameForm) run.GameForm->Hide();
    desktop::PumpDesktopEvents();
}

bool BeginGameFrame() {
    RunArea& run = Game().Run;
    // A quit is checked before the pause, so a quit that ends a pause is acted on at the next
    // frame.
    if (run.QuitRequested) {
        UnloadGameForm();
        run.AbortSession = true;
        return false;
    }
    PauseWhileInactive();
    const int32_t lost = E().Scene()->DeviceLost();
    // Result 1 aborts the session with no drawing; 2 switches the scene to TargetNotCleared and
    // drawing goes on; any other value goes straight on.
    if (lost == 1) {
        run.AbortSession = true;
        return false;
    }
    if (lost == 2) E().Scene()->SetClearFlags(plm::TargetNotCleared);
    // Paired with the Scene Render in GameFrame; a false return skips both.
    E().Scene()->Begin();
    return true;
}

void HandleScreenshotKey() {
    plm::Key& key = *E().Key();
    if (!key.PressedOnce(kKeyS)) return;
    key.Clear(kKeyS);
    E().Scene()->SaveScreenShot("");
}

namespace {

constexpr int32_t kResourceTexture = 3;  // the small resource sheet, with its opaque black texel

// The in-game menu box over the screen darkened by one black texel stretched over it.
void RenderMenuBox() {
    const media::Rect t = media::kFadeTexel;
    E().Texture()->Render(kResourceTexture, t.x, t.y, t.w, t.h, 0, 0, 200, 0, kGameWidth, kGameHeight, true, 0, 2, 2,
                          1, 1, 0, 255, 255, 255, 5, 6);
    // The GUI takes this frame's click, so a press is seen only by the frame it happened in.
    E().Gui()->Render(Game().Frame.MouseClicked);
}

// Back to front; the layers that only a running game shows draw nothing when `play` is false.
constexpr std::array<FrameLayer, 17> kFrameLayers{{
    {"combo text", [](bool) { UpdateComboTimer(); }},
    {"board shake", [](bool) { ShakeBoard(); }},
    {"fireworks", [](bool) { RenderFireworks(); }},
    {"background", [](bool) { RenderPanels(); }},
    {"hud", [](bool) { RenderHud(); }},
    {"explosions under", [](bool) { E().SpritePFX()->RenderExplosions(2); }},
    {"cell backings", [](bool) { RenderCellMarks(); }},
    {"board", [](bool) { E().Map()->Render(kBoardLayer); }},
    {"falling backings", [](bool) { RenderSpriteMarks(); }},
    {"sprites", [](bool) { E().Sprite()->Render(); }},
    {"idle sparkle", [](bool play) { if (play) UpdateIdleSparkle(); }},
    {"hover preview", [](bool play) { if (play && Game().Session.HoverPreview) UpdateHoverPreview(); }},
    {"cursor", [](bool play) { if (play && !Game().Session.DialogOpen) DrawCursor(); }},
    {"fading texts", [](bool) { E().FontFader()->Render(); }},
    {"explosions over", [](bool) { E().SpritePFX()->RenderExplosions(1); }},
    {"menu box", [](bool play) { if (play && Game().Session.DialogOpen) RenderMenuBox(); }},
    {"fade", [](bool) { RenderFade(); }},
}};

// Layers draw in array order, so later ones cover earlier ones; the first two only advance timers
// and the shake before any drawing.
void RenderFrame(bool play) {
    for (const FrameLayer& layer : kFrameLayers) layer.Draw(play);
}

}  // namespace

void RunGameLoop() {
    FrameArea& frame = Game().Frame;
    frame.InGame = true;
    while (GameFrame()) {
    }
    // The game-over sequence runs only when the game ended itself: not leaving through a fade,
    // GameOver set, and the session not aborted.
    if (!frame.LeaveAfterFade && Game().Session.GameOver && !Game().Run.AbortSession) RunGameOver();
    StopAllSounds();
}

bool GameFrame() {
    FrameArea& frame = Game().Frame;
    if (!frame.InGame) return false;
    if (!BeginGameFrame()) return false;
    plm::PelmarEngine& e = E();
    // Applied after BeginGameFrame, so a forced delta also overrides the zero set after a pause.
    if (frame.FixedDelta > 0) e.Delta(frame.FixedDelta);
    UpdateMouse();
    // Ignored once a leave is under way, so QuitToTitle is not called again during its fade.
    if (e.Key()->PressedOnce(kKeyEscape) && !frame.LeaveAfterFade) QuitToTitle();
    HandleFunctionKeys();
    UpdateGame();
    RenderGame();
    e.Scene()->Render();
    HandleScreenshotKey();
    // The loop ends only after the fade has finished, so the fade plays out on screen.
    if (frame.LeaveAfterFade && !Game().Fade.FadeOn) frame.InGame = false;
    return frame.InGame;
}

std::span<const FrameLayer> GameFrameLayers() { return kFrameLayers; }

void RenderGame() { RenderFrame(true); }

void RenderGameOver() { RenderFrame(false); }

// Texture 2 supplies the background and both highlights; the menu button's highlight is hidden
// while the menu box is open.
void RenderPanels() {
    plm::Texture& texture = *E().Texture();
    const SessionArea& session = Game().Session;
    texture.Render(2, media::kScreen.x, media::kScreen.y, media::kScreen.w, media::kScreen.h, 0, 0, 255, 0, 1, 1, true,
                   0, 2, 2, 1, 1, 0, 255, 255, 255, 5, 6);
    if (session.OverPreviewStrip) {
        const media::Rect r = media::kStripHighlight;
        texture.RenderFast(2, r.x, r.y, r.w, r.h, media::kStripHighlightAt.x, media::kStripHighlightAt.y, 255, 0, 1,
                           true, false, 5, 6);
    }
    if (session.OverMenuButton && !session.DialogOpen) {
        const media::Rect r = media::kMenuButtonHighlight;
        texture.RenderFast(2, r.x, r.y, r.w, r.h, media::kMenuButtonHighlightAt.x, media::kMenuButtonHighlightAt.y,
                           255, 0, 1, true, false, 5, 6);
    }
}

void RenderHud() {
    FrameArea& frame = Game().Frame;
    SessionArea& session = Game().Session;
    // Count-up: each time the timer runs out it restarts at 20 ms without carrying the remainder,
    // so at most one step a frame; the step adds 10 capped at Score, e.g. 30 toward 45 goes 40,
    // then 45. The displayed value never moves down.
    frame.ScoreCountTimer -= E().Delta();
    if (frame.ScoreCountTimer < 0) {
        frame.ScoreCountTimer = 20;
        if (session.DisplayedScore < session.Score) session.DisplayedScore = std::min(session.DisplayedScore + 10, session.Score);
    }
    plm::Font& font = *E().Font();
    const std::array<int32_t, 3> values{session.Level, session.DisplayedScore, session.GemsLeft};
    // Level, displayed score and gems left, each centred on kHudCentreX by its measured width, on
    // its own row kHudNumberY[i].
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string text = std::to_string(values[i]);
        const float w = font.GetStringWidth(1, text, 1, 1, 1);
        font.Render(1, text, media::kHudCentreX - w / 2, static_cast<float>(media::kHudNumberY[i]), 1, 255, 1, 1, 1,
                    255, 255, 255, 5, 6);
    }
}

}  // namespace tessaly

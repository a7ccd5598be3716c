#pragma once
// The one full-screen fade every screen draws last.

namespace tessaly {

// Starts (or replaces) the screen fade at StartAlpha, changing by Step alpha per ms (negative
// fades in).
void StartFade(float StartAlpha, float Step);
// While the fade runs: covers the 800 x 600 game space in black at FadeAlpha, then steps it by
// Delta. The fade ends on the frame that carries the alpha past 0 or 255. Drawn last every frame.
void RenderFade();

}  // namespace tessaly

#pragma once
// The one way an SDL window is made that frames are then presented into through an SDL
// renderer: the platform layer's own window and the game's window are both made here, so they
// behave alike on every window system.
#include <string>

struct SDL_Window;

namespace plm {

// Opens a window with a width x height client centred on the first display, or covering that
// display when fullScreen; hidden unless `shown`. Null, with SDL's error set, when SDL cannot.
SDL_Window* OpenFrameWindow(const std::string& caption, int width, int height, bool fullScreen, bool shown);

}  // namespace plm

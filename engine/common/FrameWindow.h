#pragma once
// The one way an SDL window is made that frames are then presented into through an SDL
// renderer, and the choice of that renderer: the platform layer's own window and the game's
// window are both made here, so they behave alike on every window system and display.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace plm {

// Opens a window with a width x height client centred on the first display, or covering that
// display when fullScreen; hidden unless `shown`. Null, with SDL's error set, when SDL cannot.
SDL_Window* OpenFrameWindow(const std::string& caption, int width, int height, bool fullScreen, bool shown);

// Whether SDL's OpenGL renderer can draw into `window` as it is: made for OpenGL, on a display
// whose GL gave SDL a context when the window was made.
bool WindowTakesGl(SDL_Window* window);

// The renderer a player asks for in SDL_RENDER_DRIVER, among those a window keeps its X window
// with: SDL's software renderer, its OpenGL renderer, or (any other value, or none) the default.
enum class RendererAsked { Default, Software, OpenGl };
RendererAsked RendererAskedFor(const char* driver);

// SDL's render driver of that name (as SDL names them: "software", "opengl"); -1 when none.
int RenderDriverIndex(const char* name);

// SDL's software renderer for `window`, asked for by name: the driver SDL would pick by itself
// reads SDL_RENDER_DRIVER, and a driver named there may destroy the window and make it anew.
// Null, with SDL's error set, when SDL cannot.
SDL_Renderer* OpenSoftwareRenderer(SDL_Window* window);

}  // namespace plm

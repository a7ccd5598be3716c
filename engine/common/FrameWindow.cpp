#include "common/FrameWindow.h"

#include <SDL.h>

namespace plm {

SDL_Window* OpenFrameWindow(const std::string& caption, int width, int height, bool fullScreen, bool shown) {
    Uint32 flags = shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width, h = height;
    SDL_Rect display{};
    if (fullScreen && SDL_GetDisplayBounds(0, &display) == 0) {
        // Full screen is asked of the window manager, and SDL takes the display's size for the
        // window's at once. Where no window manager acts on it (an X server without one), the
        // window keeps the place and size it was made with: made at the display's, without a
        // frame, it covers the screen all the same, and the frames drawn for SDL's size and the
        // pointer mapped with it match what shows.
        x = display.x;
        y = display.y;
        w = display.w;
        h = display.h;
        flags |= SDL_WINDOW_BORDERLESS;
    }
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made for OpenGL where SDL has it: SDL's OpenGL renderer draws into such a window as it is,
    // where for any other it destroys the window and makes it anew under another X id, under
    // whoever holds the first (the window manager, a test reading the window).
    if (SDL_Window* window = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL)) return window;
    return SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
}

}  // namespace plm

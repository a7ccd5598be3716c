#include "common/FrameWindow.h"

#include <SDL.h>

#include "common/GlxErrorCatch.h"

namespace plm {
namespace {

// Set on a window made for OpenGL whose display's GLX refused SDL a context.
constexpr const char* kGlxRefused = "plm.glx-refused";

}  // namespace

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
    // whoever holds the first (the window manager, a test reading the window). A GLX that refuses
    // SDL's first context leaves the window as it is, marked so that frames go to it through the
    // software renderer, as on a display without GL. A player who asks for the software renderer
    // (the usual way around a broken graphics driver) gets a window that never starts GL.
    if (RendererAskedFor(SDL_GetHint(SDL_HINT_RENDER_DRIVER)) != RendererAsked::Software) {
        GlxErrorCatch glx;
        if (SDL_Window* window = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL)) {
            if (glx.End(window)) SDL_SetWindowData(window, kGlxRefused, const_cast<char*>(kGlxRefused));
            return window;
        }
    }
    return SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
}

bool WindowTakesGl(SDL_Window* window) {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) && !SDL_GetWindowData(window, kGlxRefused);
}

RendererAsked RendererAskedFor(const char* driver) {
    if (!driver) return RendererAsked::Default;
    // SDL compares driver names without regard to case.
    if (SDL_strcasecmp(driver, "software") == 0) return RendererAsked::Software;
    if (SDL_strcasecmp(driver, "opengl") == 0) return RendererAsked::OpenGl;
    return RendererAsked::Default;
}

int RenderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

SDL_Renderer* OpenSoftwareRenderer(SDL_Window* window) {
    const int software = RenderDriverIndex("software");
    if (software < 0) {
        SDL_SetError("SDL has no software renderer");
        return nullptr;
    }
    // The software renderer copies frames into the window's own image. On X11 SDL would put that
    // image through a GL texture again unless told not to (a hint set by the program or the
    // environment still wins; SDL reads it once, at the first window image it makes).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, software, SDL_RENDERER_SOFTWARE);
}

}  // namespace plm

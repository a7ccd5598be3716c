#include "StaleWindows.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <set>

namespace tessaly::desktop {
namespace {

XErrorHandler previousHandler = nullptr;

// The X windows the game has destroyed. Never destroyed: an error can be read while the process
// ends.
std::set<unsigned long>& Destroyed() {
    static auto* windows = new std::set<unsigned long>;
    return *windows;
}

int OnXError(Display* display, XErrorEvent* error) {
    const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (aboutAWindow && Destroyed().count(error->resourceid)) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void CatchStaleWindowErrors() {
    if (previousHandler) return;
    previousHandler = XSetErrorHandler(&OnXError);
}

void DestroyWindow(SDL_Window* window) {
    if (!window) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) Destroyed().insert(info.info.x11.window);
    SDL_DestroyWindow(window);
}

}  // namespace tessaly::desktop

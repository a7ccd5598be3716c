#include "Desktop.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "DisplayWatch.h"
#include "StaleWindows.h"

namespace tessaly::desktop {
namespace {

// SDL's drivers that show nothing to a person: the dummy one of headless test runs, and the
// offscreen one SDL falls back to when no window system answers.
bool HeadlessDriver(const char* name) {
    return name && (std::strcmp(name, "dummy") == 0 || std::strcmp(name, "offscreen") == 0);
}

// Whether the SDL_VIDEODRIVER setting (one name or a comma-separated list) names `driver`.
bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!asked || !driver) return false;
    const size_t n = std::strlen(driver);
    for (const char* p = asked; *p;) {
        const char* end = std::strchr(p, ',');
        const size_t len = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (len == n && SDL_strncasecmp(p, driver, n) == 0) return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

// Why no window system answered, in the terms a player can act on.
std::string NoDisplayReason() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) return std::string("the display \"") + x + "\" could not be opened, so no window can be shown";
    if (wayland && *wayland) return std::string("the display \"") + wayland + "\" could not be opened, so no window can be shown";
    return "no display is set (DISPLAY is empty), so no window can be shown";
}

}  // namespace

bool StartDesktop(std::string& error) {
    // Closing the last window is a close request of that window, not the end of the program: only
    // a terminate signal or the desktop's own quit reaches the game as a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    CatchStaleWindowErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // With no window system to reach, SDL settles on its offscreen driver, and the launcher would
    // wait unseen for a click that never comes. A headless driver serves only when asked for by
    // name (the tests' dummy driver).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (HeadlessDriver(driver) && !DriverAskedFor(driver)) {
        error = NoDisplayReason();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void StopDesktop() {
    // After the display is lost, SDL's video is left as it is: closing it waits for a reply on a
    // second connection SDL keeps for itself, which nobody watches, and the X library would end
    // the process from there. The process is about to end and the system closes both.
    if (DisplayLost()) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PumpDesktopEvents() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_PumpEvents();
}

uint32_t DesktopTicks() { return SDL_GetTicks(); }

bool HasDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) && !HeadlessDriver(SDL_GetCurrentVideoDriver()) && !DisplayLost();
}

}  // namespace tessaly::desktop

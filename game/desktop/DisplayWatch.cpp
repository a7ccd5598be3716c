#include "DisplayWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "EventWatch.h"

namespace tessaly::desktop {
namespace {

bool lost = false;
std::string lostName;
Display* watched = nullptr;
XIOErrorHandler otherHandler = nullptr;

// The X library's report of a broken connection. Its default report ends the process at once,
// running the exit handlers under a frame in progress; for the connection we watch it only takes
// note and returns, and the exit handler below takes over. Other connections keep the default.
int OnIoError(Display* display) {
    if (display != watched) return otherHandler ? otherHandler(display) : 0;
    if (lostName.empty()) lostName = DisplayString(display);
    return 0;
}

// Called next, where the X library would exit(). Once it returns, calls on the dead connection
// fail without a word, so the program can go on to save and end: the game's watch gets a quit,
// as on a terminate signal, and the launcher's reader finds one. The quit is not put in SDL's
// queue: queuing it while SDL waits for events makes SDL wake itself through a second
// connection of its own, which is dead too and has the X library's default exit.
void OnConnectionBroken(Display*, void*) {
    if (lost) return;
    lost = true;
    DeliverToWatches(WindowEvent{WindowEventKind::Quit});
}

}  // namespace

void WatchDisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (info.info.x11.display == watched) return;
    watched = info.info.x11.display;
    XSetIOErrorExitHandler(watched, &OnConnectionBroken, nullptr);
    XIOErrorHandler previous = XSetIOErrorHandler(&OnIoError);
    if (previous != &OnIoError) otherHandler = previous;
}

bool DisplayLost() { return lost; }

std::string LostDisplayName() { return lostName; }

}  // namespace tessaly::desktop

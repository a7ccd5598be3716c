#include "common/GlxErrorCatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

namespace plm {
namespace {

// Xlib's error handler is one for the whole process and takes no data of ours: the errors of the
// catch under way are kept here, with the handler it replaced.
struct Catch {
    XErrorHandler previous = nullptr;
    std::vector<XErrorEvent> errors;
    bool active = false;
};

Catch& Current() {
    static Catch current;
    return current;
}

int Keep(Display*, XErrorEvent* error) {
    Current().errors.push_back(*error);
    return 0;
}

// Whether `error` answers a request of the GLX extension of its display.
bool IsGlxError(const XErrorEvent& error) {
    int opcode = 0, firstEvent = 0, firstError = 0;
    return XQueryExtension(error.display, "GLX", &opcode, &firstEvent, &firstError) && error.request_code == opcode;
}

}  // namespace

GlxErrorCatch::GlxErrorCatch() {
    Catch& c = Current();
    if (c.active) {
        ended_ = true;  // a catch is under way already: it sees these errors
        return;
    }
    c.active = true;
    c.errors.clear();
    c.previous = XSetErrorHandler(&Keep);
}

GlxErrorCatch::~GlxErrorCatch() {
    if (!ended_) End(nullptr);
}

bool GlxErrorCatch::End(SDL_Window* window) {
    if (ended_) return false;
    ended_ = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    Catch& c = Current();
    XSetErrorHandler(c.previous);
    c.active = false;
    const std::vector<XErrorEvent> errors = std::move(c.errors);
    c.errors.clear();
    bool glx = false;
    for (XErrorEvent error : errors) {
        if (IsGlxError(error)) {
            glx = true;
        } else if (c.previous) {
            c.previous(error.display, &error);
        }
    }
    return glx;
}

}  // namespace plm

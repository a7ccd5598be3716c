/*
 * Turns SDL events into the game's WindowEvent records and delivers them two ways. NextWindowEvent
 * takes them from SDL's queue. Each EventWatch registers an SDL event watch, so its handler sees
 * each event as it is queued. DeliverToWatches hands a record to every live watch directly,
 * outside SDL's queue; the display watch uses it to report a broken connection as a quit. Events
 * that Translate does not know are dropped on both paths.
 */
#include "EventWatch.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "DisplayWatch.h"

namespace tessaly::desktop {
namespace {

// The record of an SDL event the game cares about; false for any other event.
bool Translate(const SDL_Event& e, WindowEvent& w) {
    switch (e.type) {
    case SDL_QUIT: w.Kind = WindowEventKind::Quit; return true;
    case SDL_MOUSEMOTION:
        w.Kind = WindowEventKind::PointerMoved;
        w.Window = static_cast<int32_t>(e.motion.windowID);
        w.X = static_cast<float>(e.motion.x);
        w.Y = static_cast<float>(e.motion.y);
        // Width and Height are filled only while the window still exists. Otherwise they keep what
        // the fresh record held.
        if (SDL_Window* window = SDL_GetWindowFromID(e.motion.windowID)) SDL_GetWindowSize(window, &w.Width, &w.Height);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button is reported; other buttons are dropped.
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        w.Kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::PointerPressed : WindowEventKind::PointerReleased;
        w.Window = static_cast<int32_t>(e.button.windowID);
        w.X = static_cast<float>(e.button.x);
        w.Y = static_cast<float>(e.button.y);
        return true;
    case SDL_KEYDOWN:
        w.Window = static_cast<int32_t>(e.key.windowID);
        // Key repeats are not filtered, so holding Return gives repeated Confirm events.
        switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: w.Kind = WindowEventKind::Confirm; return true;
        case SDL_SCANCODE_ESCAPE: w.Kind = WindowEventKind::Cancel; return true;
        default: return false;
        }
    case SDL_WINDOWEVENT:
        w.Window = static_cast<int32_t>(e.window.windowID);
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: w.Kind = WindowEventKind::Close; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: w.Kind = WindowEventKind::FocusGained; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: w.Kind = WindowEventKind::FocusLost; return true;
        case SDL_WINDOWEVENT_MINIMIZED: w.Kind = WindowEventKind::Minimised; return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: w.Kind = WindowEventKind::Restored; return true;
        default: return false;
        }
    default: return false;
    }
}

// The live watches. Never destroyed: a watch may end after static destruction has begun.
std::vector<EventWatch*>& Watches() {
    static auto* watches = new std::vector<EventWatch*>;
    return *watches;
}

int OnEvent(void* user, SDL_Event* event) {
    static_cast<EventWatch*>(user)->Deliver(event);
    return 1;
}

}  // namespace

bool NextWindowEvent(WindowEvent& event, int waitMs) {
    // The display lost: one Quit, then nothing more (no event can come from a dead server).
    static bool quitGiven = false;
    // Once the display is lost, the first call returns a fresh record. Every later call returns
    // false without touching SDL.
    if (DisplayLost()) {
        if (quitGiven) return false;
        quitGiven = true;
        event = WindowEvent{};
        return true;
    }
    SDL_Event e;
    // With waitMs above zero, each event is waited for up to waitMs. An event that Translate drops
    // starts the wait over, so one call can take longer than waitMs in all.
    while (waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : SDL_PollEvent(&e)) {
        event = WindowEvent{};
        if (Translate(e, event)) return true;
    }
    return false;
}

EventWatch::EventWatch(Handler handler) : handler_(std::move(handler)) {
    // From here SDL calls OnEvent with this watch for each queued event, until the destructor
    // removes it.
    SDL_AddEventWatch(&OnEvent, this);
    Watches().push_back(this);
}

EventWatch::~EventWatch() {
    SDL_DelEventWatch(&OnEvent, this);
    Watches().erase(std::remove(Watches().begin(), Watches().end(), this), Watches().end());
}

void EventWatch::Deliver(const void* sdlEvent) {
    WindowEvent w;
    if (Translate(*static_cast<const SDL_Event*>(sdlEvent), w)) Handle(w);
}

void EventWatch::Handle(const WindowEvent& event) {
    if (handler_) handler_(event);
}

void DeliverToWatches(const WindowEvent& event) {
    // A copy, so a handler may end a watch.
    const std::vector<EventWatch*> watches = Watches();
    for (EventWatch* w : watches) w->Handle(event);
}

}  // namespace tessaly::desktop

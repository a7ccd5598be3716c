#pragma once
// The top-level windows of an X display as they are made and destroyed, read from the root
// window's events on a connection of the caller's: a window that SDL destroys and makes anew
// under another X id shows as two windows made, where a window kept shows as one.
// Include it after every other header: Xlib's macros (None, Status, ...) clash with them.
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace plmtest {

class TopLevelWatch {
public:
    struct Change {
        bool made = false;  // made, or else destroyed
        unsigned long window = 0;
        int width = 0, height = 0;  // of a window made, as it was made
    };

    // Watches from now on. The display stays the caller's.
    explicit TopLevelWatch(Display* display) : display_(display) {
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, False);
    }

    // What happened to the top-level windows since the last call (or since the watch began), in
    // the server's order; the connection's other events are dropped.
    std::vector<Change> Changes() {
        XSync(display_, False);
        std::vector<Change> changes;
        while (XPending(display_)) {
            XEvent e{};
            XNextEvent(display_, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == DefaultRootWindow(display_))
                changes.push_back({true, e.xcreatewindow.window, e.xcreatewindow.width, e.xcreatewindow.height});
            else if (e.type == DestroyNotify && e.xdestroywindow.event == DefaultRootWindow(display_))
                changes.push_back({false, e.xdestroywindow.window, 0, 0});
        }
        return changes;
    }

    // The windows of that size made among `changes`.
    static std::vector<unsigned long> Made(const std::vector<Change>& changes, int width, int height) {
        std::vector<unsigned long> windows;
        for (const Change& c : changes)
            if (c.made && c.width == width && c.height == height) windows.push_back(c.window);
        return windows;
    }
    // Whether `window` was destroyed among `changes`.
    static bool Destroyed(const std::vector<Change>& changes, unsigned long window) {
        return std::any_of(changes.begin(), changes.end(), [&](const Change& c) { return !c.made && c.window == window; });
    }

private:
    Display* display_;
};

}  // namespace plmtest

// X errors about windows the game has destroyed, on the test display. SDL wakes its waiting event
// loop with a message sent to its newest window through a second X connection; the server keeps
// no order between two connections, so it can read that message after the main connection's
// DestroyWindow of the same window and answer with BadWindow. Each case runs in a child process,
// as the X library's default handler ends the process it reports in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/desktop/Desktop.h"
#include "game/desktop/GameWindow.h"
#include "platform/TestDisplay.h"

// Last: Xlib's macros (None, Status, ...) would clash with the headers above.
#include <SDL_syswm.h>

namespace {

using tessaly::desktop::GameWindow;

enum class Fault {
    MessageToADestroyedWindow,          // the error read while SDL video runs
    MessageToADestroyedWindowReadLate,  // read only after SDL video stopped (in its shutdown)
    MessageToAnUnknownWindow,           // a window the game never had
    BadRequestOnALiveWindow,            // the game's own window, still open
};

// The game window opened and, unless the fault is on a live one, destroyed through the desktop;
// once the server has done so, a second connection makes the fault. Ends the process with 0
// unless the X library ended it first.
[[noreturn]] void MakeFault(Fault fault) {
    std::string error;
    if (!tessaly::desktop::StartDesktop(error)) std::exit(3);
    auto window = GameWindow::Open(false, 64, 48, "stale", error);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(SDL_GetWindowFromID(static_cast<Uint32>(window->Handle())), &info)) std::exit(4);
    const Window id = info.info.x11.window;
    if (fault != Fault::BadRequestOnALiveWindow) window.reset();
    XSync(info.info.x11.display, False);

    Display* other = XOpenDisplay(nullptr);
    if (!other) std::exit(5);
    if (fault == Fault::BadRequestOnALiveWindow) {
        XReparentWindow(other, id, id, 0, 0);  // into itself: BadMatch
    } else {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.format = 8;
        e.xclient.message_type = XInternAtom(other, "STALE_TEST", False);
        XSendEvent(other, fault == Fault::MessageToAnUnknownWindow ? id + 0x1000 : id, False, NoEventMask, &e);
        XFlush(other);
    }
    if (fault != Fault::MessageToADestroyedWindowReadLate) XSync(other, False);
    window.reset();
    tessaly::desktop::StopDesktop();
    XSync(other, False);
    XCloseDisplay(other);
    std::exit(0);
}

TEST(StaleWindowXvfb, ErrorsAboutDestroyedWindowsAreDroppedOthersStillEndTheProgram) {
    if (!plmtest::UseTestDisplay()) GTEST_SKIP() << "PLM_XDISPLAY is not set";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(MakeFault(Fault::MessageToADestroyedWindow), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(MakeFault(Fault::MessageToADestroyedWindowReadLate), ::testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(MakeFault(Fault::MessageToAnUnknownWindow), ::testing::ExitedWithCode(1), "BadWindow");
    EXPECT_EXIT(MakeFault(Fault::BadRequestOnALiveWindow), ::testing::ExitedWithCode(1), "BadMatch");
}

}  // namespace

// Windows by handle: the headless window, a window of SDL's dummy driver, and (under Xvfb) a real
// 800 x 600 window that InitDevice presents its frames into.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "EngineFixture.h"
#include "common/FrameWindow.h"
#include "core/EngineStart.h"
#include "core/Device.h"
#include "core/EngineState.h"
#include "core/ImageFiles.h"
#include "core/PelmarEngine.h"
#include "platform/ImageCodec.h"

// Last: Xlib's macros (None, Status, ...) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "platform/TopLevelWatch.h"

namespace {

using plm::platform::CreateWindow;
using plm::platform::FindWindow;
using plm::platform::WindowSettings;

TEST(SdlWindow, HeadlessWindowsAreFoundByHandleUntilDestroyed) {
    WindowSettings ws;
    ws.headless = true;
    auto a = CreateWindow(ws);
    auto b = CreateWindow(ws);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Handle(), 0);
    EXPECT_NE(a->Handle(), b->Handle());
    EXPECT_EQ(FindWindow(a->Handle()), a);
    EXPECT_EQ(FindWindow(0), nullptr);
    EXPECT_TRUE(a->IsActive());
    EXPECT_EQ(a->ClientWidth(), 800);
    std::vector<uint32_t> frame(4 * 3, 0xFF112233u);
    a->PresentFrame(frame.data(), 4, 3);
    a->PresentFrame(nullptr, 4, 3);  // nothing to show
    EXPECT_EQ(a->FramesPresented(), 1);
    const int32_t gone = a->Handle();
    a.reset();
    EXPECT_EQ(FindWindow(gone), nullptr);
    auto c = CreateWindow(ws);
    EXPECT_NE(c->Handle(), gone);  // never reused
}

TEST(SdlWindow, DummyDriverWindowPresentsFrames) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowSettings ws;
    ws.caption = "plm dummy";
    ws.width = 320;
    ws.height = 240;
    auto w = CreateWindow(ws);
    if (!w) GTEST_SKIP() << "no SDL video driver";
    EXPECT_EQ(w->ClientWidth(), 320);
    EXPECT_EQ(w->ClientHeight(), 240);
    EXPECT_FALSE(w->IsFullScreen());
    std::vector<uint32_t> frame(320 * 240, 0xFF0000FFu);
    for (int i = 0; i < 3; ++i) {
        w->PumpMessages();
        w->PresentFrame(frame.data(), 320, 240);
    }
    EXPECT_EQ(w->FramesPresented(), 3);
    w->SetCaption("renamed");
    w->ShowCursor(false);
    EXPECT_FALSE(w->CloseRequested());

    // Window events from SDL's queue: focus, minimise and restore, the close button.
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 64 && !sdlWindow; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "renamed") sdlWindow = candidate;
    }
    ASSERT_NE(sdlWindow, nullptr);
    auto send = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(sdlWindow);
        e.window.event = what;
        SDL_PushEvent(&e);
        w->PumpMessages();
    };
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(w->IsActive());
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(w->IsActive());
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(w->IsMinimised());
    EXPECT_FALSE(w->IsActive());
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(w->IsActive());
    send(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(w->CloseRequested());
    w->ClearCloseRequest();
    EXPECT_FALSE(w->CloseRequested());
}

// A window the game opened itself, named to the engine by its SDL window id: the engine adopts it,
// presents into it and follows its events, and never destroys it.
class AdoptedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        plm::ResetState();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video driver";
        own = SDL_CreateWindow("game window", 0, 0, 400, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(own, nullptr);
        id = static_cast<int32_t>(SDL_GetWindowID(own));
    }
    void TearDown() override {
        plm::ResetState();
        if (own) SDL_DestroyWindow(own);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Send(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = static_cast<Uint32>(id);
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    SDL_Window* own = nullptr;
    int32_t id = 0;
    plmtest::TempFolder folder;
};

TEST_F(AdoptedWindow, IsFoundByItsSdlIdAndOutlivesTheEngine) {
    auto w = FindWindow(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Handle(), id);
    EXPECT_EQ(FindWindow(id), w);  // one adoption while it is held
    EXPECT_EQ(w->ClientWidth(), 400);
    EXPECT_EQ(w->ClientHeight(), 300);
    EXPECT_FALSE(w->IsFullScreen());
    std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
    w->PresentFrame(frame.data(), 800, 600);
    EXPECT_EQ(w->FramesPresented(), 1);
    Send(SDL_WINDOWEVENT_FOCUS_LOST);
    w->PumpMessages();
    EXPECT_FALSE(w->IsActive());
    Send(SDL_WINDOWEVENT_CLOSE);
    w->PumpMessages();
    EXPECT_TRUE(w->CloseRequested());
    w->SetCaption("renamed by the engine");
    EXPECT_STREQ(SDL_GetWindowTitle(own), "renamed by the engine");
    w.reset();
    EXPECT_EQ(SDL_GetWindowFromID(static_cast<Uint32>(id)), own);  // still the game's
    // A later look-up adopts it afresh, with its renderer made anew for the first frame.
    auto again = FindWindow(id);
    ASSERT_NE(again, nullptr);
    again->PresentFrame(frame.data(), 800, 600);
    EXPECT_EQ(again->FramesPresented(), 1);
}

TEST_F(AdoptedWindow, EngineSessionPresentsIntoItAndLeavesItOpen) {
    {
        plm::PelmarEngine e;
        ASSERT_TRUE(plmtest::StartWindowedEngine(e, folder.path(), id));
        auto w = FindWindow(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->FramesPresented(), 25);  // the warm-up
        e.Terminate();
    }
    EXPECT_EQ(SDL_GetWindowFromID(static_cast<Uint32>(id)), own);
    EXPECT_EQ(FindWindow(-5), nullptr);
    EXPECT_EQ(FindWindow(id + 1000), nullptr);  // no such SDL window
}

TEST_F(AdoptedWindow, WindowClosedByItsOwnerIsNoLongerDrawnInto) {
    auto w = FindWindow(id);
    ASSERT_NE(w, nullptr);
    std::vector<uint32_t> frame(800 * 600, 0xFF000000u);
    w->PresentFrame(frame.data(), 800, 600);
    SDL_DestroyWindow(own);
    own = nullptr;
    w->PresentFrame(frame.data(), 800, 600);
    w->SetCaption("gone");
    w->SetVsync(true);
    EXPECT_EQ(w->FramesPresented(), 1);
    EXPECT_EQ(w->ClientWidth(), 400);  // the last size known
    w.reset();
    EXPECT_EQ(FindWindow(id), nullptr);
}

// Tests on the test display: the engine state is fresh, and the display can be read back.
class SdlWindowXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        const char* d = std::getenv("PLM_XDISPLAY");
        if (!d || !*d) GTEST_SKIP() << "PLM_XDISPLAY is not set";
        display = d;
        setenv("DISPLAY", d, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        plm::ResetState();
    }
    void TearDown() override { plm::ResetState(); }

    // The colour (RGB) at the centre of the display, as a screen grab shows it; nullopt when
    // ImageMagick's import is not there.
    std::optional<uint32_t> DisplayCentre(int dx = 0) {
        const std::string shot = folder.file("display.png");
        const std::string cmd = "import -display " + display + " -window root '" + shot + "' >/dev/null 2>&1";
        if (std::system("command -v import >/dev/null 2>&1") != 0 || std::system(cmd.c_str()) != 0) return std::nullopt;
        plm::platform::Image img;
        std::string error;
        if (!plm::LoadImageFile(shot, img, error)) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        return img.pixels[static_cast<size_t>(img.height / 2) * static_cast<size_t>(img.width) +
                          static_cast<size_t>(img.width / 2 + dx)] & 0xFFFFFFu;
    }

    std::string display;
    plmtest::TempFolder folder;
};

// InitDevice in a real window on the test display: an 800 x 600 windowed client, frames presented
// and on screen.
TEST_F(SdlWindowXvfb, InitDeviceOpensAWindowAndPresentsFrames) {
    WindowSettings ws;
    ws.caption = "Tessaly test";
    auto window = CreateWindow(ws);
    ASSERT_NE(window, nullptr);
    plm::PelmarEngine e;
    ASSERT_TRUE(plmtest::StartWindowedEngine(e, folder.path(), window->Handle()));
    EXPECT_EQ(window->ClientWidth(), 800);
    EXPECT_EQ(window->ClientHeight(), 600);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->FramesPresented(), 25);  // the warm-up
    auto scene = e.Scene();
    scene->SetBackgroundColor(0, 128, 255);
    for (int i = 0; i < 5; ++i) {
        window->PumpMessages();
        scene->Begin();
        scene->Render();
    }
    EXPECT_EQ(window->FramesPresented(), 30);
    // The window is centred, so the centre of the display lies inside it.
    if (auto centre = DisplayCentre()) {
        EXPECT_EQ(*centre, 0x0080FFu);
    }
    e.Terminate();
}

// A frame the same as the last one is not sent to the window again; a window that was covered and
// uncovered gets it again all the same, or it would go on showing what covered it.
TEST_F(SdlWindowXvfb, UncoveredWindowGetsItsFrameAgainAndFramesStaySharp) {
    WindowSettings ws;
    ws.caption = "plm under";
    auto under = CreateWindow(ws);
    ASSERT_NE(under, nullptr);
    const std::vector<uint32_t> red(800 * 600, 0xFFE01010u), blue(800 * 600, 0xFF1010E0u);
    auto showFor = [](plm::platform::Window& w, const std::vector<uint32_t>& frame, int frames) {
        for (int i = 0; i < frames; ++i) {
            w.PumpMessages();
            w.PresentFrame(frame.data(), 800, 600);
            SDL_Delay(20);
        }
    };
    showFor(*under, red, 10);
    if (auto centre = DisplayCentre()) {
        EXPECT_EQ(*centre, 0xE01010u);
    }
    ws.caption = "plm over";
    auto over = CreateWindow(ws);
    ASSERT_NE(over, nullptr);
    showFor(*over, blue, 10);
    if (auto centre = DisplayCentre()) {
        ASSERT_EQ(*centre, 0x1010E0u);
    }
    over.reset();
    const int64_t before = under->FramesPresented();
    showFor(*under, red, 10);
    EXPECT_EQ(under->FramesPresented(), before + 10);
    if (auto centre = DisplayCentre()) {
        EXPECT_EQ(*centre, 0xE01010u);
    }
    // At its own size a frame is shown texel for pixel: a one-pixel checkerboard stays sharp.
    std::vector<uint32_t> checks(800 * 600);
    for (size_t i = 0; i < checks.size(); ++i) checks[i] = ((i % 800 + i / 800) % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    showFor(*under, checks, 3);
    const auto a = DisplayCentre(), b = DisplayCentre(1);
    if (a && b) {
        EXPECT_EQ(*a, 0u);  // the window is centred: the display's centre is the frame's (400, 300)
        EXPECT_EQ(*b, 0xFFFFFFu);
    }
}

// With a real video driver the display modes are the display's own: the one mode of the test
// display, which scripts/test starts at 1024 x 768.
TEST_F(SdlWindowXvfb, DisplayModesComeFromTheDisplay) {
    plm::Device d;
    ASSERT_EQ(d.GetDisplayModeTotal(), 1);
    const plm::PLMDisplayMode m = d.GetDisplayMode(0);
    EXPECT_EQ(m.Width, 1024);
    EXPECT_EQ(m.Height, 768);
    EXPECT_EQ(m.BitDepth, 32);
    EXPECT_TRUE(d.IsDisplayModeAvailable(1024, 768, 32, m.RefreshRate));
    EXPECT_FALSE(d.IsDisplayModeAvailable(800, 600, 32, m.RefreshRate));
}

// The X window behind an SDL window; 0 where there is none.
unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The colour (RGB) of a window's pixel at (x, y), read through `display`; nullopt when it cannot
// be read (a window gone is no reason to end the test program, as Xlib's own handler would).
std::optional<uint32_t> PixelOf(Display* display, unsigned long window, int x, int y) {
    const auto previous = XSetErrorHandler(IgnoreXError);
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSetErrorHandler(previous);
    if (!image) return std::nullopt;
    const uint32_t p = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return p;
}

// Present `frames` frames of a window, its messages pumped before each.
void Present(plm::platform::Window& window, const std::vector<uint32_t>& frame, int width, int height, int frames) {
    for (int i = 0; i < frames; ++i) {
        window.PumpMessages();
        window.PresentFrame(frame.data(), width, height);
    }
}

enum class Made { ByTheEngine, ForFrames, WithoutThought };

// A window made `made` keeps its X window from the moment it is made until it is destroyed, and
// shows its frames: the renderer that its first frame starts (`renderer`, when given) never has
// SDL destroy it and make it anew under another X id, from under the window manager and anyone
// who found it. `watch` reads the display `x`; SDL video starts and stops here.
void ExpectMadeOnceAndShown(Made made, Display* x, plmtest::TopLevelWatch& watch, const std::string& renderer = "") {
    SCOPED_TRACE(static_cast<int>(made));
    constexpr int w = 320, h = 240;
    const std::vector<uint32_t> frame(w * h, 0xFF336699u);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* own = nullptr;
    std::shared_ptr<plm::platform::Window> window;
    if (made == Made::ByTheEngine) {
        WindowSettings ws;
        ws.caption = "plm kept";
        ws.width = w;
        ws.height = h;
        window = CreateWindow(ws);
    } else {
        own = made == Made::ForFrames
                  ? plm::OpenFrameWindow("plm kept", w, h, false, true)
                  : SDL_CreateWindow("plm kept", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        ASSERT_NE(own, nullptr) << SDL_GetError();
        window = FindWindow(static_cast<int32_t>(SDL_GetWindowID(own)));
    }
    ASSERT_NE(window, nullptr);
    SDL_Window* sdlWindow = SDL_GetWindowFromID(static_cast<Uint32>(window->Handle()));
    const unsigned long first = XWindowOf(sdlWindow);
    ASSERT_NE(first, 0u);
    Present(*window, frame, w, h, 3);
    EXPECT_EQ(XWindowOf(sdlWindow), first);
    const auto changes = watch.Changes();
    EXPECT_EQ(plmtest::TopLevelWatch::Made(changes, w, h), std::vector<unsigned long>{first});
    EXPECT_FALSE(plmtest::TopLevelWatch::Destroyed(changes, first));
    EXPECT_EQ(PixelOf(x, first, w / 2, h / 2), 0x336699u);
    if (!renderer.empty()) {
        EXPECT_EQ(std::dynamic_pointer_cast<plm::platform::SdlWindow>(window)->RendererName(), renderer);
    }
    window.reset();
    if (own) SDL_DestroyWindow(own);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    watch.Changes();
}

// The engine's own window, a window made as the game makes its own (then adopted), and a window
// made with no thought of a renderer (adopted): each is made once, kept, and shows its frames.
TEST_F(SdlWindowXvfb, AWindowKeepsItsXWindowOnceItsFramesAreShown) {
    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    plmtest::TopLevelWatch watch(x);
    for (Made made : {Made::ByTheEngine, Made::ForFrames, Made::WithoutThought}) ExpectMadeOnceAndShown(made, x, watch);
    XCloseDisplay(x);
}

// Displays a player may have: a GLX that refuses SDL's context (indirect GLX, which current X
// servers leave off, as a program meets it over ssh -X), and a renderer named in
// SDL_RENDER_DRIVER. The engine's own window and a window made as the game makes its own are made
// once, kept, and show their frames, drawn by the renderer asked for where the window takes it,
// else by the default: the software renderer where the only GL draws on the processor, as on the
// test display. A window asked to draw in software never starts GL.
struct DisplayCase {
    const char* name;
    const char* indirect;  // LIBGL_ALWAYS_INDIRECT, or none
    const char* driver;    // SDL_RENDER_DRIVER, or none
    const char* renderer;  // the renderer that draws
};

void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class SdlWindowXvfbDisplays : public SdlWindowXvfb, public ::testing::WithParamInterface<DisplayCase> {};

// Whether the process has loaded a GL library.
bool GlLoaded() {
    const std::string maps = plmtest::ReadFile("/proc/self/maps");
    return maps.find("libGLX") != std::string::npos || maps.find("libGL.so") != std::string::npos;
}

// Each case runs in a child process: GL reads its environment once, and the X library's default
// handler ends the process it reports an error in. The child's failures come back on its
// standard error.
TEST_P(SdlWindowXvfbDisplays, AWindowIsMadeOnceAndShowsItsFrames) {
    const DisplayCase& c = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto showFrames = [&] {
        for (auto [name, value] : {std::pair{"LIBGL_ALWAYS_INDIRECT", c.indirect}, std::pair{"SDL_RENDER_DRIVER", c.driver}})
            value ? setenv(name, value, 1) : unsetenv(name);
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(&failures);
            Display* x = XOpenDisplay(display.c_str());
            ASSERT_NE(x, nullptr);
            plmtest::TopLevelWatch watch(x);
            for (Made made : {Made::ByTheEngine, Made::ForFrames}) ExpectMadeOnceAndShown(made, x, watch, c.renderer);
            if (plm::RendererAskedFor(c.driver) == plm::RendererAsked::Software) {
                EXPECT_FALSE(GlLoaded()) << "GL was started";
            }
            XCloseDisplay(x);
        }
        for (int i = 0; i < failures.size(); ++i) {
            const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
            std::fprintf(stderr, "%s:%d: %s\n", f.file_name() ? f.file_name() : "", f.line_number(), f.message());
        }
        std::exit(failures.size() == 0 ? 0 : 1);
    };
    EXPECT_EXIT(showFrames(), ::testing::ExitedWithCode(0), "^$");
}

INSTANTIATE_TEST_SUITE_P(Environments, SdlWindowXvfbDisplays,
                         ::testing::Values(DisplayCase{"GlxRefusesTheContext", "1", nullptr, "software"},
                                           DisplayCase{"GlxRefusesTheContextOpenGlAskedFor", "1", "opengl", "software"},
                                           DisplayCase{"SoftwareAskedFor", nullptr, "software", "software"},
                                           DisplayCase{"OpenGlAskedFor", nullptr, "opengl", "opengl"},
                                           DisplayCase{"OpenGlEs2AskedFor", nullptr, "opengles2", "software"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full-screen window covers the display even where no window manager acts on the request (the
// test display has none): it lies at the display's place with its size, and the frame is scaled
// into the whole of it, each quarter of the frame in that quarter of the display.
TEST_F(SdlWindowXvfb, FullScreenWindowCoversTheDisplayWithTheFrameScaled) {
    WindowSettings ws;
    ws.fullScreen = true;
    auto window = CreateWindow(ws);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsFullScreen());
    constexpr std::array<uint32_t, 4> quarters{0xE01010u, 0x10E010u, 0x1010E0u, 0xE0E0E0u};  // by row, then column
    std::vector<uint32_t> frame(800 * 600);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = 0xFF000000u | quarters[(i / 800 >= 300) * 2 + (i % 800 >= 400)];
    Present(*window, frame, 800, 600, 10);

    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    const int screenW = DisplayWidth(x, DefaultScreen(x)), screenH = DisplayHeight(x, DefaultScreen(x));
    EXPECT_EQ(window->ClientWidth(), screenW);
    EXPECT_EQ(window->ClientHeight(), screenH);
    const unsigned long id = XWindowOf(SDL_GetWindowFromID(static_cast<Uint32>(window->Handle())));
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(x, id, &a));
    int left = -1, top = -1;
    Window child = 0;
    XTranslateCoordinates(x, id, DefaultRootWindow(x), 0, 0, &left, &top, &child);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(a.width, screenW);
    EXPECT_EQ(a.height, screenH);
    const Window root = DefaultRootWindow(x);
    EXPECT_EQ(PixelOf(x, root, 8, 8), quarters[0]);
    EXPECT_EQ(PixelOf(x, root, screenW - 9, 8), quarters[1]);
    EXPECT_EQ(PixelOf(x, root, 8, screenH - 9), quarters[2]);
    EXPECT_EQ(PixelOf(x, root, screenW - 9, screenH - 9), quarters[3]);
    XCloseDisplay(x);
}

}  // namespace

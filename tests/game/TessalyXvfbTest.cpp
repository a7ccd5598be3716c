// The program as a player meets it, on the test display: Tessaly, started from a folder of the
// test's own that holds it and its files, shows the launcher; xdotool clicks Play, then the main
// menu's third mode, its page's Play, and on the picture carousel the next picture, a higher
// start level and Play; the test reads the board from the window's pixels, clicks gems that
// clear runs, opens the in-game menu and goes on, then drops rows until the game is over; the
// title opens on the mode's high scores with the new row in green; closing the windows (the
// window manager's close request) ends the program with 0, leaving its settings, its high scores
// and a log free of errors.
//
// Every wait is on what the window shows: the window's pixels are compared with the pictures
// the game draws them from (unpacked from the build's media.pak), so a slow software renderer
// only makes the test slower.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EngineFixture.h"
#include "core/EngineState.h"
#include "core/ImageFiles.h"
#include "core/Pak.h"
#include "core/PakProcs.h"
#include "game/Board.h"
#include "game/FolderLock.h"
#include "game/GameFixture.h"
#include "game/Levels.h"
#include "game/MediaLayout.h"
#include "platform/ImageCodec.h"
#include "platform/TestDisplay.h"
#include "ui/HighScores.h"

// Last: Xlib's macros (None, Status, ...) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/TopLevelWatch.h"

namespace {

namespace fs = std::filesystem;
namespace media = tessaly::media;
using plm::platform::Image;
using Clock = std::chrono::steady_clock;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// Runs xdotool with `args`; what it writes on standard output. A window it is given may be gone
// by the time it reads it (a box just closed, a session just ended): xdotool then reports an X
// error of its own, which is dropped, and the test finds the window gone through its lookups.
std::string Xdo(const std::string& args) { return Output("xdotool " + args + " 2>/dev/null"); }

struct WindowInfo {
    unsigned long id = 0;
    int x = 0, y = 0, w = 0, h = 0;
};

// Calls `done` every 100 ms until it is true or `seconds` have passed; its last answer.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (done()) return true;
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The shown window named exactly `name` ("Tessaly" unless given) with the given client size.
std::optional<WindowInfo> FindWindow(int w, int h, const std::string& name = "Tessaly") {
    const std::string ids = Xdo("search --onlyvisible --name '^" + name + "$'");
    size_t start = 0;
    while (start < ids.size()) {
        const size_t end = ids.find('\n', start);
        const std::string id = ids.substr(start, end - start);
        start = end == std::string::npos ? ids.size() : end + 1;
        if (id.empty()) continue;
        WindowInfo info;
        info.id = std::stoul(id);
        const std::string geo = Xdo("getwindowgeometry --shell " + id);
        std::sscanf(geo.c_str(), "WINDOW=%*u X=%d Y=%d WIDTH=%d HEIGHT=%d", &info.x, &info.y, &info.w, &info.h);
        if (info.w == w && info.h == h) return info;
    }
    return std::nullopt;
}

std::optional<WindowInfo> WaitForWindow(int w, int h, double seconds = 20, const std::string& name = "Tessaly") {
    std::optional<WindowInfo> found;
    WaitUntil([&] { return (found = FindWindow(w, h, name)).has_value(); }, seconds);
    return found;
}

// A file's size and last change.
struct FileStamp {
    uintmax_t size = 0;
    fs::file_time_type changed;
    bool operator==(const FileStamp&) const = default;
};

// Each file of a folder, by name.
std::map<std::string, FileStamp> FolderFiles(const std::string& folder) {
    std::map<std::string, FileStamp> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

// Puts the build's program in `folder` with the files it reads beside it, as the build lists them.
// The program finds its folder through /proc/self/exe, which resolves a symbolic link: it gets a
// hard link (a copy where none can be made); the files it only reads are linked.
void PlaceTheProgram(const std::string& folder) {
    std::error_code ec;
    fs::create_hard_link(plmtest::BuildBinFile("Tessaly"), folder + "Tessaly", ec);
    if (ec) fs::copy_file(plmtest::BuildBinFile("Tessaly"), folder + "Tessaly", ec);
    ASSERT_FALSE(ec) << "Tessaly: " << ec.message();
    std::istringstream names(plmtest::ReadFile(PLM_PROGRAM_FILES));
    std::string name;
    int placed = 0;
    while (std::getline(names, name)) {  // a name may end in a blank ("othergames.dat ")
        fs::create_symlink(plmtest::BuildBinFile(name), folder + name, ec);
        ASSERT_FALSE(ec) << name << ": " << ec.message();
        ++placed;
    }
    ASSERT_GT(placed, 0) << "no files listed in " << PLM_PROGRAM_FILES;
}

// X errors on the test's own connection, counted by the handler the test puts in place of the X
// library's default one, which would print them and end the test program. A window the test reads
// may be gone by then (a box just closed, a session just ended), which is no fault of the test:
// the read finds nothing, and the window counts as not shown.
unsigned long& XErrorCount() {
    static unsigned long count = 0;
    return count;
}
int CountXError(Display*, XErrorEvent*) {
    ++XErrorCount();
    return 0;
}

// The shown top-level dialog windows (SDL's message boxes) whose name is `name`.
std::vector<Window> ShownDialogs(Display* d, const std::string& name) {
    const Atom typeAtom = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False),
               nameAtom = XInternAtom(d, "_NET_WM_NAME", False);
    // The property's bytes (for atoms, their longs).
    auto property = [&](Window w, Atom which) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string bytes;
        if (XGetWindowProperty(d, w, which, 0, 256, False, AnyPropertyType, &type, &format, &items, &after, &data) == Success && data) {
            const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
            bytes.assign(reinterpret_cast<const char*>(data), items * unit);
        }
        if (data) XFree(data);
        return bytes;
    };
    const std::string dialogType(reinterpret_cast<const char*>(&dialog), sizeof(long));
    std::vector<Window> found;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
                property(children[i], typeAtom).substr(0, sizeof(long)) == dialogType && property(children[i], nameAtom) == name)
                found.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return found;
}

// Sends the window the close request a window manager would (WM_DELETE_WINDOW).
void RequestClose(Display* d, unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XFlush(d);
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255u); }

// Hands `each` the colour difference (summed over the channels; 765 off the screen) of each
// opaque pixel of `sheet`'s rectangle r from the screen's pixel at (x, y) plus its place in r,
// until `each` answers false.
void CompareOpaque(const Image& screen, int x, int y, const Image& sheet, const media::Rect& r,
                   const std::function<bool(int)>& each) {
    for (int sy = 0; sy < r.h; ++sy)
        for (int sx = 0; sx < r.w; ++sx) {
            const uint32_t want = sheet.pixels[static_cast<size_t>(r.y + sy) * sheet.width + r.x + sx];
            if ((want >> 24) != 255) continue;
            const int px = x + sx, py = y + sy;
            int diff = 765;
            if (px >= 0 && py >= 0 && px < screen.width && py < screen.height) {
                const uint32_t got = screen.pixels[static_cast<size_t>(py) * screen.width + px];
                diff = 0;
                for (int shift : {0, 8, 16}) diff += std::abs(Channel(want, shift) - Channel(got, shift));
            }
            if (!each(diff)) return;
        }
}

// Whether the screen shows the opaque pixels of `sheet`'s rectangle r at (x, y): at most one in
// ten may differ by more than a small tolerance (the gamma of the default settings is the
// identity). Gives up at the first pixel past that share.
bool Shows(const Image& screen, int x, int y, const Image& sheet, const media::Rect& r) {
    int opaque = 0, differ = 0;
    CompareOpaque(screen, x, y, sheet, r, [&](int diff) {
        ++opaque;
        return !(diff > 30 && ++differ > r.w * r.h / 10);
    });
    return opaque > 0 && differ * 10 <= opaque;
}

// Mean per-channel difference of two screens over a rectangle; the largest there is when either
// screen could not be read.
double Difference(const Image& a, const Image& b, int x, int y, int w, int h) {
    if (a.pixels.empty() || b.pixels.empty()) return 255;
    double sum = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const uint32_t p = a.pixels[static_cast<size_t>(py) * a.width + px], q = b.pixels[static_cast<size_t>(py) * b.width + px];
            for (int shift : {0, 8, 16}) sum += std::abs(Channel(p, shift) - Channel(q, shift));
        }
    return sum / (3.0 * w * h);
}

// A board cell in the game space (the window's client pixels at natural size).
struct Cell {
    int x, y;
    int left() const { return media::kBoardOrigin.x + tessaly::kCellSize * x; }
    int top() const { return media::kBoardOrigin.y + tessaly::kCellSize * y; }
    int centreX() const { return left() + tessaly::kCellSize / 2; }
    int centreY() const { return top() + tessaly::kCellSize / 2; }
};

constexpr int kGemKinds = 19;  // the colour gems, the bomb and the special gems
constexpr int kColumns = tessaly::kBoardRight - tessaly::kBoardLeft + 1, kRows = tessaly::kPlayBottom - tessaly::kPlayTop + 1;
// The board as the window shows it: the kind at rest in each cell, 0 for an empty or unclear one.
using BoardPicture = std::array<std::array<int, kColumns>, kRows>;

// The mode whose Play button opens the picture carousel.
constexpr int32_t kCarouselMode = 3;

class TessalyXvfb : public ::testing::Test {
protected:
    // Points the test and the program at the display they use; false, with the reason, to skip.
    virtual bool UseDisplay(std::string& why) {
        why = "PLM_XDISPLAY is not set";
        return plmtest::UseTestDisplay();
    }

    void SetUp() override {
        std::string why;
        if (!UseDisplay(why)) GTEST_SKIP() << why;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        previousXHandler = XSetErrorHandler(CountXError);
        watch.emplace(display);
        LoadSheets();
        // The program runs from a folder of the test's own, so the test sees only its own files.
        ASSERT_NO_FATAL_FAILURE(PlaceTheProgram(RunFile("")));
        WriteScores();
        shots = plmtest::BuildBinFile("../xvfb-shots");
        fs::create_directories(shots);
    }
    void TearDown() override {
        program.Kill();
        second.Kill();
        // What the program wrote, for a failure (a test that reads it names its own file).
        const std::string output = plmtest::ReadFile(OutputFile());
        if (HasFailure() && !output.empty()) std::printf("The program wrote:\n%s\n", output.c_str());
        CloseTheDisplay();
        XSetErrorHandler(previousXHandler);
    }
    void CloseTheDisplay() {
        watch.reset();
        if (display) XCloseDisplay(display);
        display = nullptr;
    }

    // The game's sheet and the title's picture, as the game unpacks them from its archive.
    void LoadSheets() {
        plmtest::TempFolder folder;
        fs::create_symlink(plmtest::BuildBinFile(media::kPakName), folder.file(media::kPakName));
        plm::ResetState();
        plm::State().EnginePath = folder.path();
        ASSERT_TRUE(plm::Pak().UnPack(media::kPakName, media::kPakPassword, media::kPakKey, false, ""));
        std::string error;
        ASSERT_TRUE(plm::LoadImageFile(folder.file("t1.png"), sheet, error)) << error;
        ASSERT_TRUE(plm::LoadImageFile(folder.file("title.png"), title, error)) << error;
        ASSERT_TRUE(plm::LoadImageFile(folder.file("modes.png"), modes, error)) << error;
        ASSERT_TRUE(plm::LoadImageFile(folder.file("previews.png"), previews, error)) << error;
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(plm::LoadImageFile(folder.file(std::to_string(i + 1) + "b.jpg"), backgrounds[i], error))
                << error;
        plm::DeleteUnpackedFiles();
        plm::ResetState();
    }

    // A scores file whose third table a short game can enter half way down; the others hold the
    // game's default rows.
    void WriteScores() const {
        plm::ResetState();
        plm::State().EnginePath = RunFile("");
        plm::HighScores scores;
        scores.Init(media::kScoresFile, 10, 1000, 5);
        for (int32_t table = 1; table <= 5; ++table)
            for (int32_t place = 1; place <= 10; ++place) scores.SetHighScore(place, "GUEST", -1, "1", "", table);
        const std::array<const char*, 10> names{"ADA", "BORIS", "CLEO", "DMITRI", "EVA", "FINN", "GRETA", "HUGO", "IRIS", "JUN"};
        const std::array<int32_t, 10> points{500, 400, 300, 200, 150, 100, 50, 40, 30, 20};
        for (int32_t place = 1; place <= 10; ++place)
            scores.SetHighScore(place, names[place - 1], points[place - 1], std::to_string(place), "", kCarouselMode);
        ASSERT_TRUE(scores.SaveScores());
        plm::ResetState();
    }

    // The scores file loads whole and holds the tables WriteScores wrote (no game has ended).
    void ExpectTheScoresWritten() const {
        plm::ResetState();
        plm::State().EnginePath = RunFile("");
        plm::HighScores saved;
        saved.Init(media::kScoresFile, 10, 0, 5);
        EXPECT_TRUE(saved.LoadScores());
        EXPECT_EQ(saved.GetName(1, kCarouselMode), "ADA");
        EXPECT_EQ(saved.GetName(10, kCarouselMode), "JUN");
        for (int32_t table : {1, 2, 4, 5}) EXPECT_EQ(saved.GetName(10, table), "GUEST");
        plm::ResetState();
    }

    // Starts the program in the test's folder as `child` (the test's `program` unless given). Its
    // standard output and error go to the file `errors` when given, else to the test's own file.
    void Start(const std::string& errors = "") { StartAs(program, errors); }
    void StartAs(plmtest::ChildProcess& child, const std::string& errors = "") const {
        std::string error;
        EXPECT_TRUE(child.Start({RunFile("Tessaly")}, error, errors.empty() ? OutputFile() : errors)) << error;
    }
    std::string OutputFile() const { return logs.file("output.txt"); }

    // The window's client pixels, opaque ARGB; empty when it cannot be read.
    Image Shot(const WindowInfo& w) {
        Image img;
        const unsigned long errors = XErrorCount();
        XImage* x = XGetImage(display, w.id, 0, 0, static_cast<unsigned>(w.w), static_cast<unsigned>(w.h), AllPlanes, ZPixmap);
        if (x && XErrorCount() != errors) {
            XDestroyImage(x);
            x = nullptr;
        }
        if (!x) return img;
        img.width = w.w;
        img.height = w.h;
        img.pixels.resize(static_cast<size_t>(w.w) * static_cast<size_t>(w.h));
        for (int y = 0; y < w.h; ++y)
            for (int xx = 0; xx < w.w; ++xx) {
                const unsigned long p = XGetPixel(x, xx, y);
                const uint32_t r = static_cast<uint32_t>((p & x->red_mask) >> 16), g = static_cast<uint32_t>((p & x->green_mask) >> 8),
                               b = static_cast<uint32_t>(p & x->blue_mask);
                img.pixels[static_cast<size_t>(y) * w.w + xx] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        XDestroyImage(x);
        return img;
    }
    // Saves the screen for a person to look at; for a failure message, the file's name.
    std::string Saved(const Image& img, const std::string& name) {
        Save(img, name);
        return " (screen in " + shots + "/" + name + ")";
    }
    void Save(const Image& img, const std::string& name) {
        std::string error;
        EXPECT_TRUE(plm::SaveImageFile(shots + "/" + name, img, plm::platform::ImageFormat::Png, error)) << error;
    }

    // The pointer to (x, y) of the window, and a click of the left button there.
    static void MoveTo(const WindowInfo& w, int x, int y) {
        Xdo("mousemove --window " + std::to_string(w.id) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    static void ClickAt(const WindowInfo& w, int x, int y) {
        MoveTo(w, x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a frame sees the pointer there before the press
        Xdo("click 1");
    }
    // Clicks at (x, y), the pointer back at `rest`, until `done`: a click can come in a frame that
    // does not take it (the last frames of a fade), so it is given again after a few seconds.
    static bool ClickUntil(const WindowInfo& w, int x, int y, media::Point rest, const std::function<bool()>& done,
                           double seconds = 20) {
        return WaitUntil(
            [&] {
                ClickAt(w, x, y);
                MoveTo(w, rest.x, rest.y);
                return WaitUntil(done, 3);
            },
            seconds);
    }
    // Waits until the window shows the rectangle r of `picture` at (x, y).
    bool WaitToShow(const WindowInfo& w, const Image& picture, const media::Rect& r, media::Point at, double seconds = 20) {
        return WaitUntil([&] { return Shows(Shot(w), at.x, at.y, picture, r); }, seconds);
    }

    // Reads each playfield cell's gem kind from a screen: the kind one of whose frames it shows
    // (resting gems glint now and then).
    BoardPicture ReadBoard(const Image& screen) const {
        BoardPicture board{};
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                const Cell c{tessaly::kBoardLeft + col, tessaly::kPlayTop + row};
                for (int kind = 1; kind <= kGemKinds && board[row][col] == 0; ++kind)
                    for (int frame = 0; frame < media::KindFrames(kind); ++frame)
                        if (Shows(screen, c.left(), c.top(), sheet, media::KindFrameRect(kind, frame))) {
                            board[row][col] = kind;
                            break;
                        }
            }
        return board;
    }
    // The board once it is at rest and `wanted` holds for it, and that screen. At rest: two
    // screens 300 ms apart read the same, and no gem shows above an empty cell (a falling gem that
    // passes a cell would).
    std::optional<std::pair<BoardPicture, Image>> SettledBoard(const WindowInfo& w, double seconds = 20,
                                                               const std::function<bool(const BoardPicture&)>& wanted = {}) {
        std::optional<std::pair<BoardPicture, Image>> last, settled;
        WaitUntil(
            [&] {
                Image screen = Shot(w);
                if (screen.pixels.empty()) return false;  // the window is not there (yet)
                const BoardPicture board = ReadBoard(screen);
                if (last && last->first == board && Stacked(board) && (!wanted || wanted(board))) {
                    settled.emplace(board, std::move(screen));
                    return true;
                }
                last.emplace(board, std::move(screen));
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return false;
            },
            seconds);
        return settled;
    }
    // Whether each column's gems lie on one another from the floor up.
    static bool Stacked(const BoardPicture& b) {
        for (int col = 0; col < kColumns; ++col)
            for (int row = 0; row + 1 < kRows; ++row)
                if (b[row][col] != 0 && b[row + 1][col] == 0) return false;
        return true;
    }
    static int Gems(const BoardPicture& b) {
        int n = 0;
        for (const auto& row : b)
            for (int kind : row) n += kind != 0;
        return n;
    }
    // Three or more colour gems of one kind in a line, across or down: the cells of the run.
    static std::vector<Cell> FindRun(const BoardPicture& b) {
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                const int kind = b[row][col];
                if (kind < 1 || kind > 6) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    std::vector<Cell> run;
                    for (int c = col, r = row; c < kColumns && r < kRows && b[r][c] == kind; c += dx, r += dy)
                        run.push_back({tessaly::kBoardLeft + c, tessaly::kPlayTop + r});
                    if (run.size() >= 3) return run;
                }
            }
        return {};
    }

    std::optional<WindowInfo> WaitForTheLauncher();
    std::optional<WindowInfo> StartToTheTitle(const std::string& errors = "");
    std::optional<WindowInfo> PlayThenQuit(const std::string& errors);
    void CloseToTheEnd(const WindowInfo& game);
    void CloseTheLauncher(const WindowInfo& launcher);
    std::optional<std::pair<BoardPicture, Image>> WaitForTheBoard(const WindowInfo& game);
    bool PlayModeTwo(const WindowInfo& game);
    bool OpenTheMenuBox(const WindowInfo& game);
    bool ShowsTheMenuBox(const WindowInfo& game);

    // A file of the program's folder, the test's own (removed with the test); "" for the folder.
    std::string RunFile(const std::string& name) const { return run.file(name); }

    plmtest::TempFolder run;
    Display* display = nullptr;
    Image sheet, title, modes, previews;
    std::array<Image, 2> backgrounds;  // the first two level backgrounds, "1b.jpg" and "2b.jpg"
    std::string shots;
    plmtest::TempFolder logs;  // what the program writes, where a test does not name a file
    plmtest::ChildProcess program;
    plmtest::ChildProcess second;  // a second copy of the program, beside `program`
    XErrorHandler previousXHandler = nullptr;
    std::optional<plmtest::TopLevelWatch> watch;  // the display's top-level windows
};

// The settings file a session with the default settings writes.
constexpr const char* kDefaultSettings = "#TRUE#\r\n#FALSE#\r\n80\r\n90\r\n50\r\n#TRUE#\r\n\"GUEST\"\r\n";

// Where the pointer rests while the test reads the screen: off the board, the incoming-row strip,
// the menu button and every title widget.
constexpr media::Point kRestTitle{400, 270}, kRestGame{770, 160}, kRestCarousel{720, 200};
// A patch of the level background beside the board that the game leaves uncovered.
constexpr media::Rect kBackgroundSample{620, 20, 160, 60};
// The main menu's second mode button (as the title places it) and the mode page's Play button.
constexpr media::Point kModeTwoAt{7, 316}, kModePlayAt{440, 370};
// Mode 3 picks its picture and start level on the carousel: its button on the main menu, the
// carousel's next, level-down and Play buttons (in their panel at 138, 90), the picture window,
// and the start level's digits between the level buttons.
constexpr media::Point kModeThreeAt{322, 437};
constexpr media::Point kNextPictureAt{138 + 378, 90 + 137}, kLevelUpAt{138 + 288, 90 + 305}, kCarouselPlayAt{138 + 378, 90 + 367};
constexpr media::Point kPictureWindowAt{320, 204};
constexpr media::Rect kLevelDigits{382, 409, 42, 30};
// The high-score page: its OK button (in its panel at 162, 90) and its first row of names.
constexpr media::Point kScoresOkAt{162 + 343, 90 + 364};
constexpr int kFirstRowY = 165, kRowStep = 29, kRowHeight = 24;
constexpr media::Rect kNameColumn{188, 0, 200, kRowHeight};

// Pixels of a row that show the new score's light green (150, 255, 100) more than any grey.
int GreenPixels(const Image& screen, int place) {
    int n = 0;
    if (screen.pixels.empty()) return n;
    const int top = kFirstRowY + kRowStep * (place - 1);
    for (int y = top; y < top + kRowHeight; ++y)
        for (int x = kNameColumn.x; x < kNameColumn.x + kNameColumn.w; ++x) {
            const uint32_t p = screen.pixels[static_cast<size_t>(y) * screen.width + x];
            n += Channel(p, 8) > 200 && Channel(p, 16) < Channel(p, 8) - 40 && Channel(p, 0) < Channel(p, 8) - 80;
        }
    return n;
}

// A point on the launcher's Play button that shows green once the launcher is drawn.
constexpr media::Point kLauncherPlayAt{media::kLauncherButtonAt[media::kLauncherPlay].x + 75,
                                       media::kLauncherButtonAt[media::kLauncherPlay].y + 52};

// The launcher window of the program just started, once it is drawn.
std::optional<WindowInfo> TessalyXvfb::WaitForTheLauncher() {
    const auto launcher = WaitForWindow(media::kLauncherBackground.w, media::kLauncherBackground.h);
    EXPECT_TRUE(launcher) << "no launcher";
    if (!launcher) return std::nullopt;
    // The window can be mapped before its first frame is drawn: wait for the green Play button.
    const int px = kLauncherPlayAt.x, py = kLauncherPlayAt.y;
    const bool green = WaitUntil(
        [&] {
            const Image shot = Shot(*launcher);
            if (shot.pixels.empty()) return false;
            const uint32_t p = shot.pixels[static_cast<size_t>(py) * shot.width + px];
            return Channel(p, 8) > Channel(p, 16) + 20 && Channel(p, 8) > Channel(p, 0) + 20;
        },
        10);
    EXPECT_TRUE(green) << "no green Play button" << Saved(Shot(*launcher), "no-launcher.png");
    if (!green) return std::nullopt;
    return launcher;
}

// Starts the program, clicks Play on the launcher and waits for the title's main menu, faded in.
std::optional<WindowInfo> TessalyXvfb::StartToTheTitle(const std::string& errors) {
    Start(errors);
    const auto launcher = WaitForTheLauncher();
    if (!launcher) return std::nullopt;
    Save(Shot(*launcher), "launcher.png");
    watch->Changes();
    ClickAt(*launcher, kLauncherPlayAt.x, kLauncherPlayAt.y);

    const auto game = WaitForWindow(800, 600);
    EXPECT_TRUE(game) << "no game window";
    if (!game) return std::nullopt;
    MoveTo(*game, kRestTitle.x, kRestTitle.y);
    const bool menu = WaitToShow(*game, title, media::MenuModeButtonUp(2), kModeTwoAt, 30);
    EXPECT_TRUE(menu) << "no main menu" << Saved(Shot(*game), "no-main-menu.png");
    if (!menu) return std::nullopt;
    // The game window was made once: the one shown is the only window of its size made since Play,
    // and it is still there (whoever found it early reads it still).
    const auto changes = watch->Changes();
    EXPECT_EQ(plmtest::TopLevelWatch::Made(changes, 800, 600), std::vector<unsigned long>{game->id}) << "the game window was made anew";
    EXPECT_FALSE(plmtest::TopLevelWatch::Destroyed(changes, game->id)) << "the game window was destroyed";
    return game;
}

// Closes the game window (the session ends and the launcher comes back), then the launcher. The
// game window is the one found when it was first shown until then.
void TessalyXvfb::CloseToTheEnd(const WindowInfo& game) {
    EXPECT_FALSE(plmtest::TopLevelWatch::Destroyed(watch->Changes(), game.id)) << "the game window was destroyed";
    const auto shown = FindWindow(game.w, game.h);
    EXPECT_TRUE(shown && shown->id == game.id) << "another game window shows";
    RequestClose(display, game.id);
    const auto again = WaitForWindow(media::kLauncherBackground.w, media::kLauncherBackground.h);
    ASSERT_TRUE(again) << "no launcher after the session";
    CloseTheLauncher(*again);
}

// Closes the launcher; the program ends with 0.
void TessalyXvfb::CloseTheLauncher(const WindowInfo& launcher) {
    RequestClose(display, launcher.id);
    const std::optional<int> status = program.Wait(20);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 0);
}

// The board of a game just started: after its opening hold the first rows fall onto the floor.
std::optional<std::pair<BoardPicture, Image>> TessalyXvfb::WaitForTheBoard(const WindowInfo& game) {
    auto board = SettledBoard(game, 40, [](const BoardPicture& b) { return b[kRows - 1][0] != 0; });
    EXPECT_TRUE(board) << "no board" << Saved(Shot(game), "no-board.png");
    return board;
}

// From the main menu, the second mode's page and its Play button, until the game's board shows.
bool TessalyXvfb::PlayModeTwo(const WindowInfo& game) {
    const media::Rect modeButton = media::MenuModeButtonUp(2);
    const bool page = ClickUntil(game, kModeTwoAt.x + modeButton.w / 2, kModeTwoAt.y + modeButton.h / 2, kRestTitle,
                                 [&] { return Shows(Shot(game), kModePlayAt.x, kModePlayAt.y, title, media::kModePlayUp); });
    EXPECT_TRUE(page) << "no mode page" << Saved(Shot(game), "no-mode-page.png");
    if (!page) return false;
    // The page fades out: the button shows neither its up nor its hover image.
    const media::Rect playDown{media::kModePlayDown.x, media::kModePlayDown.y, media::kModePlayUp.w, media::kModePlayUp.h};
    const bool left = ClickUntil(game, kModePlayAt.x + media::kModePlayUp.w / 2, kModePlayAt.y + media::kModePlayUp.h / 2, kRestGame, [&] {
        const Image screen = Shot(game);
        return !Shows(screen, kModePlayAt.x, kModePlayAt.y, title, media::kModePlayUp) &&
               !Shows(screen, kModePlayAt.x, kModePlayAt.y, title, playDown);
    });
    EXPECT_TRUE(left) << "the mode page stayed" << Saved(Shot(game), "no-game.png");
    return left && WaitForTheBoard(game);
}

// The in-game menu box's heading (its buttons cover the lower part), over the darkened board.
bool TessalyXvfb::ShowsTheMenuBox(const WindowInfo& game) {
    const media::Rect heading{media::kMenuBox.x, media::kMenuBox.y, media::kMenuBox.w, media::kLeaveAt.y - media::kMenuBoxAt.y};
    return Shows(Shot(game), media::kMenuBoxAt.x, media::kMenuBoxAt.y, sheet, heading);
}

// A click on the in-game menu button, until the box shows.
bool TessalyXvfb::OpenTheMenuBox(const WindowInfo& game) {
    const media::Rect button = media::kMenuButtonHitBox;
    const bool open = ClickUntil(game, button.x + button.w / 2, button.y + button.h / 2, kRestGame, [&] { return ShowsTheMenuBox(game); });
    EXPECT_TRUE(open) << "no menu box" << Saved(Shot(game), "no-menu.png");
    return open;
}

TEST_F(TessalyXvfb, PlaysAGameFromTheLauncherThroughTheCarouselToItsHighScore) {
    const auto game = StartToTheTitle();
    ASSERT_TRUE(game);
    Save(Shot(*game), "title.png");
    // The third mode's button, then its page's Play button, which opens the carousel.
    const media::Rect modeButton = media::MenuModeButtonUp(kCarouselMode);
    auto showsPlay = [&] { return Shows(Shot(*game), kModePlayAt.x, kModePlayAt.y, title, media::kModePlayUp); };
    ASSERT_TRUE(ClickUntil(*game, kModeThreeAt.x + modeButton.w / 2, kModeThreeAt.y + modeButton.h / 2, kRestTitle, showsPlay))
        << "no mode page" << Saved(Shot(*game), "no-mode-page.png");
    const media::Rect playUp = media::CarouselButtonUp(media::kCarouselPlay), playDown = media::CarouselButtonDown(media::kCarouselPlay);
    auto showsCarousel = [&] { return Shows(Shot(*game), kCarouselPlayAt.x, kCarouselPlayAt.y, modes, playUp); };
    ASSERT_TRUE(ClickUntil(*game, kModePlayAt.x + media::kModePlayUp.w / 2, kModePlayAt.y + media::kModePlayUp.h / 2,
                           kRestCarousel, showsCarousel))
        << "no carousel" << Saved(Shot(*game), "no-carousel.png");

    // Next: the second picture slides into the window. The click is given again only while the
    // first picture still stands there: a second click taken would slide on to the third. Level up: 2.
    const media::Rect button = media::CarouselButtonUp(media::kCarouselNext);
    auto showsPicture = [&](int picture) {
        return Shows(Shot(*game), kPictureWindowAt.x, kPictureWindowAt.y, previews, media::PictureSource(picture));
    };
    ASSERT_TRUE(WaitUntil([&] { return showsPicture(1); }, 20)) << "no first picture" << Saved(Shot(*game), "no-first-picture.png");
    ASSERT_TRUE(ClickUntil(*game, kNextPictureAt.x + button.w / 2, kNextPictureAt.y + button.h / 2, kRestCarousel,
                           [&] { return !showsPicture(1); }))
        << "the first picture stayed" << Saved(Shot(*game), "no-slide.png");
    ASSERT_TRUE(WaitUntil([&] { return showsPicture(2); }, 20)) << "no second picture" << Saved(Shot(*game), "no-second-picture.png");
    const Image levelOne = Shot(*game);
    auto levelChanged = [&] {
        const media::Rect& r = kLevelDigits;
        return Difference(levelOne, Shot(*game), r.x, r.y, r.w, r.h) > 10;
    };
    ASSERT_TRUE(ClickUntil(*game, kLevelUpAt.x + button.w / 2, kLevelUpAt.y + button.h / 2, kRestCarousel, levelChanged))
        << "the start level stayed" << Saved(Shot(*game), "no-level.png");
    Save(Shot(*game), "carousel.png");
    // Play: the carousel fades out, its button shows neither its up nor its hover image.
    auto carouselGone = [&] {
        const Image screen = Shot(*game);
        return !Shows(screen, kCarouselPlayAt.x, kCarouselPlayAt.y, modes, playUp) &&
               !Shows(screen, kCarouselPlayAt.x, kCarouselPlayAt.y, modes, playDown);
    };
    ASSERT_TRUE(ClickUntil(*game, kCarouselPlayAt.x + playUp.w / 2, kCarouselPlayAt.y + playUp.h / 2, kRestGame, carouselGone))
        << "the carousel stayed" << Saved(Shot(*game), "no-game.png");

    // The game: after its opening hold the first rows fall onto the floor.
    auto board = WaitForTheBoard(*game);
    ASSERT_TRUE(board);
    Save(board->second, "game-start.png");
    // The game is played on the second picture.
    const media::Rect& sky = kBackgroundSample;
    EXPECT_LT(Difference(board->second, backgrounds[1], sky.x, sky.y, sky.w, sky.h) * 3,
              Difference(board->second, backgrounds[0], sky.x, sky.y, sky.w, sky.h))
        << "not the second picture";

    // Two moves: a run found on the screen is clicked, and its cells change (the gems burst and
    // what lay above falls into their place).
    for (int move = 1; move <= 2; ++move) {
        SCOPED_TRACE(move);
        std::vector<Cell> run = FindRun(board->first);
        for (int drop = 0; run.empty() && drop < 5; ++drop) {
            // No run yet: the right button drops the incoming row at once. The game takes the drop
            // only once the last row has fallen clear of the top and the next one shows, so the
            // click is given again until the whole row lies on the board.
            const int before = Gems(board->first);
            MoveTo(*game, kRestGame.x, kRestGame.y);
            ASSERT_TRUE(WaitUntil(
                [&] {
                    Xdo("click 3");
                    board = SettledBoard(*game, 5, [&](const BoardPicture& b) { return Gems(b) >= before + kColumns; });
                    return board.has_value();
                },
                60))
                << "no row dropped" << Saved(Shot(*game), "no-drop.png");
            run = FindRun(board->first);
        }
        ASSERT_FALSE(run.empty()) << "no run on the board";
        const Image before = board->second;
        const Cell& target = run[run.size() / 2];
        auto changed = [&](const Image& after) {
            int cells = 0;
            for (const Cell& c : run) cells += Difference(before, after, c.left(), c.top(), tessaly::kCellSize, tessaly::kCellSize) > 20;
            return cells;
        };
        Image after;
        ASSERT_TRUE(ClickUntil(*game, target.centreX(), target.centreY(), kRestGame, [&] {
            after = Shot(*game);
            return changed(after) == static_cast<int>(run.size());
        })) << "the run stayed" << Saved(Shot(*game), "no-clear.png");
        Save(before, "move" + std::to_string(move) + "-before.png");
        Save(after, "move" + std::to_string(move) + "-after.png");
        board = SettledBoard(*game);
        ASSERT_TRUE(board);
    }

    // The in-game menu over the darkened board, and its second button back to the game.
    ASSERT_TRUE(OpenTheMenuBox(*game));
    Save(Shot(*game), "menu.png");
    ASSERT_TRUE(ClickUntil(*game, media::kContinueAt.x + media::kContinueUp.w / 2, media::kContinueAt.y + media::kContinueUp.h / 2,
                           kRestGame, [&] { return !ShowsTheMenuBox(*game); }))
        << "the menu box stayed" << Saved(Shot(*game), "no-continue.png");

    // The right button drops each incoming row at once until the board is full: the game is
    // over, and the title opens on the third table with the new score's row in green.
    auto showsScores = [&] { return Shows(Shot(*game), kScoresOkAt.x, kScoresOkAt.y, title, media::kOkUp); };
    ASSERT_TRUE(WaitUntil(
        [&] {
            Xdo("click 3");
            return showsScores();
        },
        120))
        << "no high-score page after the game" << Saved(Shot(*game), "no-scores.png");
    const media::Rect h = media::ModeHeading(kCarouselMode);
    ASSERT_TRUE(WaitToShow(*game, title, h, {400 - h.w / 2, 97 - h.h / 2})) << "not the third table" << Saved(Shot(*game), "no-table.png");
    const Image scores = Shot(*game);
    Save(scores, "scores-after-game.png");
    int tinted = 0;
    for (int place = 1; place <= 10; ++place)
        if (GreenPixels(scores, place) > 40) {
            EXPECT_EQ(tinted, 0) << "two green rows";
            tinted = place;
        }
    ASSERT_GT(tinted, 0) << "no green row";
    // OK: the main menu.
    ASSERT_TRUE(ClickUntil(*game, kScoresOkAt.x + media::kOkUp.w / 2, kScoresOkAt.y + media::kOkUp.h / 2, kRestTitle,
                           [&] { return Shows(Shot(*game), kModeThreeAt.x, kModeThreeAt.y, title, modeButton); }))
        << "no main menu after the scores" << Saved(Shot(*game), "no-menu-after-scores.png");
    CloseToTheEnd(*game);
    if (HasFatalFailure()) return;

    // The session's files: the default settings; the game's score in the green row's place of the
    // third table, at the level the game reached, the rows below it one place down; the other tables as they were;
    // and no error block in the log (the game turns the engine's log off, so a data.log here would
    // hold only a failure the program reported).
    EXPECT_EQ(plmtest::ReadFile(RunFile("config.dat")), kDefaultSettings);
    plm::ResetState();
    plm::State().EnginePath = RunFile("");
    plm::HighScores saved;
    saved.Init(media::kScoresFile, 10, 0, 5);
    ASSERT_TRUE(saved.LoadScores());
    EXPECT_EQ(saved.GetName(tinted, kCarouselMode), "GUEST");
    EXPECT_GE(std::stoi("0" + saved.GetDataString1(tinted, kCarouselMode)), 2);
    if (tinted < 10) {
        EXPECT_EQ(saved.GetDataString1(tinted + 1, kCarouselMode), std::to_string(tinted));
    }
    for (int32_t table : {1, 2, 4, 5}) EXPECT_EQ(saved.GetName(10, table), "GUEST");
    plm::ResetState();
    if (fs::exists(RunFile("data.log"))) {
        EXPECT_EQ(plmtest::ReadFile(RunFile("data.log")).find("Error: ("), std::string::npos);
    }
    // Nothing unpacked is left beside the program.
    for (const char* name : {"t1.png", "title.png", "font.dat"}) EXPECT_FALSE(fs::exists(RunFile(name))) << name;
}

// The second mode from its page, and the in-game menu's first button: the game fades out to the
// title's main menu. No game ended, so the scores file is written back as it was.
TEST_F(TessalyXvfb, InGameMenuLeavesTheGameForTheTitle) {
    const auto game = StartToTheTitle();
    ASSERT_TRUE(game);
    ASSERT_TRUE(PlayModeTwo(*game));
    const media::Rect modeButton = media::MenuModeButtonUp(2);
    ASSERT_TRUE(OpenTheMenuBox(*game));
    ASSERT_TRUE(ClickUntil(*game, media::kLeaveAt.x + media::kLeaveUp.w / 2, media::kLeaveAt.y + media::kLeaveUp.h / 2, kRestTitle,
                           [&] { return !ShowsTheMenuBox(*game); }))
        << "the menu box stayed" << Saved(Shot(*game), "no-leave.png");
    ASSERT_TRUE(WaitToShow(*game, title, modeButton, kModeTwoAt, 30)) << "no title after leaving" << Saved(Shot(*game), "no-title.png");
    CloseToTheEnd(*game);
    if (HasFatalFailure()) return;
    ExpectTheScoresWritten();
}

// A second copy started from the folder of a copy at its title says so in a box and, the box
// closed with Enter, ends with 1, the folder's files as they were; the first runs on and keeps
// the folder. Once the first has ended, a third start opens its launcher.
TEST_F(TessalyXvfb, ASecondCopyFromTheSameFolderSaysSoAndTouchesNoFile) {
    const auto game = StartToTheTitle();
    ASSERT_TRUE(game);
    const auto before = FolderFiles(RunFile(""));
    for (const char* name : {media::kLockFile, media::kScoresFile, "t1.png"}) ASSERT_TRUE(before.count(name)) << name;
    ASSERT_TRUE(ShownDialogs(display, "Tessaly").empty());

    plmtest::TempFolder folder;
    const std::string errors = folder.file("stderr.txt");
    StartAs(second, errors);
    ASSERT_GT(second.Pid(), 0);
    std::vector<Window> boxes;
    ASSERT_TRUE(WaitUntil([&] { return !(boxes = ShownDialogs(display, "Tessaly")).empty(); }, 20)) << "no message box";
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_NE(plmtest::ReadFile(errors).find("Tessaly is already running from this folder."), std::string::npos)
        << plmtest::ReadFile(errors);
    // The copy waits on its box; Enter closes it (given again should the box not have taken it).
    std::optional<int> status = second.Wait(0);
    EXPECT_FALSE(status) << "the second copy did not wait on its box";
    if (!status)
        WaitUntil(
            [&] {
                Xdo("key --window " + std::to_string(boxes.front()) + " Return");
                return (status = second.Wait(3)).has_value();
            },
            20);
    ASSERT_TRUE(status) << "the second copy did not end";
    EXPECT_EQ(*status, 1);
    EXPECT_TRUE(ShownDialogs(display, "Tessaly").empty());

    const auto after = FolderFiles(RunFile(""));
    for (const auto& [name, stamp] : before) {
        const auto found = after.find(name);
        EXPECT_TRUE(found != after.end() && found->second == stamp) << name << (found == after.end() ? " is gone" : " changed");
    }
    for (const auto& [name, stamp] : after) EXPECT_TRUE(before.count(name)) << name << " was made";

    // The first copy still runs its title and holds the folder.
    EXPECT_FALSE(program.Wait(0)) << "the first copy ended";
    EXPECT_FALSE(tessaly::FolderLock().Take(RunFile(""))) << "the folder is free";
    EXPECT_TRUE(WaitToShow(*game, title, media::MenuModeButtonUp(2), kModeTwoAt)) << Saved(Shot(*game), "no-title-kept.png");
    CloseToTheEnd(*game);
    if (HasFatalFailure()) return;

    // The lock ended with its holder: a third start is not refused.
    Start();
    const auto launcher = WaitForTheLauncher();
    ASSERT_TRUE(launcher) << "the third start was refused";
    CloseTheLauncher(*launcher);
}

// Whether a process runs; a zombie that nobody has reaped yet does not.
bool Runs(pid_t process) {
    const std::string stat = plmtest::ReadFile("/proc/" + std::to_string(process) + "/stat");
    const size_t name = stat.rfind(')');  // the state follows the program's name in brackets
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z';
}

// Whether the descriptor reaches its end within `seconds`, whatever is read from it meanwhile.
bool EndsWithin(int fd, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd ready{fd, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1) return false;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return n == 0;
    }
}

// A program started by a test ends with the test and leaves the test's output free, however the
// test ends: by exit() (as the X library's default handler ends a program on an X error) or
// killed (as ctest kills a test at its time limit). The test here is a child process of this
// one whose output is a pipe, as a test's output is ctest's. It starts the program as every test
// here does, and ends once the launcher shows: the pipe must reach its end at once, and the
// program must be gone. A read of the window that went with it finds nothing, and the X error
// that the read and a close request bring ends nothing.
TEST_F(TessalyXvfb, AProgramStartedByATestEndsWithTheTestHoweverItEnds) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "exit()");
        int output[2], told[2], go[2];
        ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(told, O_CLOEXEC), 0);
        ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
        const pid_t test = fork();
        ASSERT_GE(test, 0);
        if (test == 0) {
            // The test: it shares this process's X connection, and never uses it.
            for (int fd : {output[0], told[0], go[1]}) close(fd);
            dup2(output[1], 1);
            dup2(output[1], 2);
            Start();
            const pid_t started = program.Pid();
            char c = 0;
            if (write(told[1], &started, sizeof started) == sizeof started) (void)!read(go[0], &c, 1);
            if (killed)
                for (;;) pause();
            std::exit(1);
        }
        for (int fd : {output[1], told[1], go[0]}) close(fd);
        pid_t started = 0;
        pollfd ready{told[0], POLLIN, 0};
        const bool running = poll(&ready, 1, 20000) == 1 && read(told[0], &started, sizeof started) == sizeof started && started > 0;
        close(told[0]);
        const auto launcher = running ? WaitForTheLauncher() : std::nullopt;
        if (killed) kill(test, SIGKILL);
        close(go[1]);  // the test's read ends: it goes on to its exit()
        waitpid(test, nullptr, 0);
        EXPECT_TRUE(EndsWithin(output[0], 10)) << "the test's output is held open";
        close(output[0]);
        ASSERT_TRUE(running) << "the program did not start";
        EXPECT_TRUE(WaitUntil([&] { return !Runs(started); }, 10)) << "the program outlived the test";
        ASSERT_TRUE(launcher);
        EXPECT_TRUE(WaitUntil([&] { return !FindWindow(launcher->w, launcher->h); }, 10)) << "the launcher stayed";
        EXPECT_TRUE(Shot(*launcher).pixels.empty());
        RequestClose(display, launcher->id);
        XSync(display, False);
    }
}

// A display of the test's own, which it can take away under the running program: an Xvfb on the
// first free display number.
class TessalyXvfbOwnDisplay : public TessalyXvfb {
protected:
    bool UseDisplay(std::string& why) override {
        why = "no Xvfb could be started";
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return false;
        std::string error;
        const bool spawned = xvfb.Start({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"}, error,
                                        "/dev/null", fds[1], 3);
        close(fds[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (spawned && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return true;
    }
    void TearDown() override {
        TessalyXvfb::TearDown();
        KillTheDisplay();
    }
    // Kills the X server. The test's own connection is closed first: on its break the X library
    // would end the test program.
    void KillTheDisplay() {
        CloseTheDisplay();
        xvfb.Kill();
    }
    plmtest::ChildProcess xvfb;
    std::string screen = "1024x768x24";  // the server's screen: width x height x depth
};

// Where a window that shows the game letterboxed puts the game space: the whole frame, scaled
// alike across and down to fit, centred. A window at natural size is the game space itself.
struct Letterbox {
    explicit Letterbox(const WindowInfo& w)
        : scale(std::min(w.w / 800.0, w.h / 600.0)),
          left((w.w - static_cast<int>(std::lround(800 * scale))) / 2),
          top((w.h - static_cast<int>(std::lround(600 * scale))) / 2) {}
    // The window pixel that shows the centre of the game pixel at p.
    media::Point ToWindow(media::Point p) const {
        return {left + static_cast<int>((p.x + 0.5) * scale), top + static_cast<int>((p.y + 0.5) * scale)};
    }
    double scale;
    int left, top;
};

// The game space as a window shows it letterboxed: each game pixel read at its centre.
Image GameSpace(const Image& shot, const Letterbox& box) {
    Image img;
    if (shot.pixels.empty()) return img;
    img.width = 800;
    img.height = 600;
    img.pixels.resize(800 * 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const media::Point p = box.ToWindow({x, y});
            img.pixels[static_cast<size_t>(y) * 800 + x] = shot.pixels[static_cast<size_t>(p.y) * shot.width + p.x];
        }
    return img;
}

// Whether a game space read back from a scaled window shows the opaque pixels of `sheet`'s
// rectangle r at (x, y). Scaling blurs edges, so the mean difference is what counts: a few
// levels for the picture in its place, several times more for it a few pixels off or for
// another picture.
bool ShowsScaledBack(const Image& game, int x, int y, const Image& sheet, const media::Rect& r) {
    int opaque = 0;
    double sum = 0;
    CompareOpaque(game, x, y, sheet, r, [&](int diff) {
        ++opaque;
        sum += diff;
        return true;
    });
    return opaque > 0 && sum / (3.0 * opaque) < 10;
}

// Whether every pixel of rows [top, bottom) is black; false for a screen that could not be read.
bool BlackRows(const Image& shot, int top, int bottom) {
    if (shot.pixels.empty()) return false;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < shot.width; ++x)
            if ((shot.pixels[static_cast<size_t>(y) * shot.width + x] & 0xFFFFFFu) != 0) return false;
    return true;
}

// The title's buttons at the frame's four sides (as the title places them), the options page's
// full-screen check box and OK button.
constexpr media::Point kModeFiveAt{637, 313}, kHelpAt{12, 532}, kOptionsAt{133, 532}, kQuitAt{682, 532};
constexpr media::Point kOptionsOkAt{506, 390};
constexpr media::Point kFullScreenBoxAt = media::kCheckBoxAt[1];

// Starts the program, plays to the title and leaves it with its Quit button: the launcher shown
// again, once it is drawn.
std::optional<WindowInfo> TessalyXvfb::PlayThenQuit(const std::string& errors) {
    const auto game = StartToTheTitle(errors);
    if (!game) return std::nullopt;
    const media::Rect quit = media::MenuSmallButtonUp(media::kQuitButton);
    const bool left = ClickUntil(*game, kQuitAt.x + quit.w / 2, kQuitAt.y + quit.h / 2, kRestTitle,
                                 [&] { return FindWindow(media::kLauncherBackground.w, media::kLauncherBackground.h).has_value(); });
    EXPECT_TRUE(left) << "no launcher after Quit";
    if (!left) return std::nullopt;
    return WaitForTheLauncher();
}

// Full screen on a 5:4 display of the test's own, with no window manager and with openbox (the
// parameter): Options, Full screen, OK starts the session again in a window that covers the
// screen and shows the whole title letterboxed; its QUIT, clicked where it shows, ends the
// session; the next session starts full screen, and leaving full screen there brings back the
// 800 x 600 window.
class TessalyXvfbFullScreen : public TessalyXvfbOwnDisplay, public ::testing::WithParamInterface<bool> {
protected:
    TessalyXvfbFullScreen() { screen = "1280x1024x24"; }
    void SetUp() override {
        TessalyXvfbOwnDisplay::SetUp();
        if (IsSkipped() || HasFatalFailure() || !GetParam()) return;
        StartWindowManager();
    }
    void TearDown() override {
        wm.Signal(SIGTERM);
        if (!wm.Wait(10)) wm.Kill();
        TessalyXvfbOwnDisplay::TearDown();
    }
    // Starts openbox on the test's display and waits until it manages the screen.
    void StartWindowManager() {
        std::string error;
        ASSERT_TRUE(wm.Start({"openbox"}, error)) << "openbox could not be started: " << error;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        ASSERT_TRUE(WaitUntil(
            [&] {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format,
                                   &items, &after, &data);
                if (data) XFree(data);
                return items == 1;
            },
            20))
            << "openbox did not take the screen";
    }

    // Whether the window shows the rectangle r of `picture` at the game-space point `at`.
    bool ShowsAt(const WindowInfo& w, const Image& picture, const media::Rect& r, media::Point at) {
        return ShowsScaledBack(GameSpace(Shot(w), Letterbox(w)), at.x, at.y, picture, r);
    }
    bool ShowsTheMainMenu(const WindowInfo& w) {
        const Image game = GameSpace(Shot(w), Letterbox(w));
        return ShowsScaledBack(game, kModeTwoAt.x, kModeTwoAt.y, title, media::MenuModeButtonUp(2)) &&
               ShowsScaledBack(game, kModeFiveAt.x, kModeFiveAt.y, title, media::MenuModeButtonUp(5)) &&
               ShowsScaledBack(game, kHelpAt.x, kHelpAt.y, title, media::MenuSmallButtonUp(media::kHelpButton)) &&
               ShowsScaledBack(game, kQuitAt.x, kQuitAt.y, title, media::MenuSmallButtonUp(media::kQuitButton));
    }
    // Clicks the centre of the game-space rectangle at `at` of size r where the window shows it,
    // the pointer back on the title's resting place, until `done`.
    static bool ClickShownUntil(const WindowInfo& w, media::Point at, const media::Rect& r, const std::function<bool()>& done) {
        const Letterbox box(w);
        const media::Point p = box.ToWindow({at.x + r.w / 2, at.y + r.h / 2});
        return ClickUntil(w, p.x, p.y, box.ToWindow(kRestTitle), done);
    }
    // The game window of the session just started, `w` x `h`, once its title's main menu shows.
    std::optional<WindowInfo> WaitForTheTitle(int w, int h) {
        const auto game = WaitForWindow(w, h, 30);
        EXPECT_TRUE(game) << "no " << w << " x " << h << " game window"
                          << Saved(Shot({DefaultRootWindow(display), 0, 0, ScreenWidth(), ScreenHeight()}), "no-window.png");
        if (!game) return std::nullopt;
        const media::Point rest = Letterbox(*game).ToWindow(kRestTitle);
        MoveTo(*game, rest.x, rest.y);
        const bool menu = WaitUntil([&] { return ShowsTheMainMenu(*game); }, 30);
        EXPECT_TRUE(menu) << "no whole main menu" << Saved(Shot(*game), "no-menu-" + std::to_string(w) + ".png");
        if (!menu) return std::nullopt;
        // The window shown is the session's one window of its size (a window manager's frame may
        // have the size of a full-screen window too) and is still there.
        const auto changes = watch->Changes();
        if (!GetParam()) {
            EXPECT_EQ(plmtest::TopLevelWatch::Made(changes, w, h), std::vector<unsigned long>{game->id}) << "the game window was made anew";
        }
        EXPECT_FALSE(plmtest::TopLevelWatch::Destroyed(changes, game->id)) << "the game window was destroyed";
        return game;
    }
    // On the title's main menu: Options, the full-screen box set to `on`, OK; the session starts
    // again in its new window, which is returned once it shows the main menu.
    std::optional<WindowInfo> SetFullScreen(const WindowInfo& game, bool on) {
        auto ticked = [&] { return ShowsAt(game, title, media::kCheckOn, kFullScreenBoxAt); };
        bool ok = ClickShownUntil(game, kOptionsAt, media::MenuSmallButtonUp(media::kOptionsButton), [&] {
            return ShowsAt(game, title, media::kOkUp, kOptionsOkAt) && ticked() != on;
        });
        EXPECT_TRUE(ok) << "no options page" << Saved(Shot(game), "no-options.png");
        ok = ok && ClickShownUntil(game, kFullScreenBoxAt, media::kCheckOn, [&] { return ticked() == on; });
        EXPECT_TRUE(ok) << "the box stayed" << Saved(Shot(game), "no-box.png");
        ok = ok && ClickShownUntil(game, kOptionsOkAt, media::kOkUp, [&] { return !FindWindow(game.w, game.h); });
        EXPECT_TRUE(ok) << "the session went on" << Saved(Shot(game), "no-restart.png");
        if (!ok) return std::nullopt;
        return on ? WaitForTheTitle(ScreenWidth(), ScreenHeight()) : WaitForTheTitle(800, 600);
    }
    int ScreenWidth() const { return DisplayWidth(display, DefaultScreen(display)); }
    int ScreenHeight() const { return DisplayHeight(display, DefaultScreen(display)); }

    plmtest::ChildProcess wm;
};

TEST_P(TessalyXvfbFullScreen, FullScreenCoversTheScreenLetterboxedAndAnswersWhereItShows) {
    const auto game = StartToTheTitle();
    ASSERT_TRUE(game);
    const std::string shotName = std::string("full-screen-") + (GetParam() ? "openbox" : "bare") + ".png";

    auto full = SetFullScreen(*game, true);
    ASSERT_TRUE(full);
    // The window covers the screen; the frame fills its width, centred between black bars.
    EXPECT_EQ(full->x, 0);
    EXPECT_EQ(full->y, 0);
    const Letterbox box(*full);
    const Image screen = Shot(*full);
    Save(screen, shotName);
    ASSERT_GT(box.top, 0);
    EXPECT_EQ(box.left, 0);
    EXPECT_TRUE(BlackRows(screen, 0, box.top)) << Saved(screen, "no-bars.png");
    EXPECT_TRUE(BlackRows(screen, full->h - box.top, full->h)) << Saved(screen, "no-bars.png");

    // QUIT where it shows: the session ends with full screen saved, and the launcher is back.
    ASSERT_TRUE(ClickShownUntil(*full, kQuitAt, media::MenuSmallButtonUp(media::kQuitButton),
                                [&] { return FindWindow(media::kLauncherBackground.w, media::kLauncherBackground.h).has_value(); }))
        << "QUIT did not end the session" << Saved(Shot(*full), "no-quit.png");
    auto launcher = WaitForTheLauncher();
    ASSERT_TRUE(launcher);
    EXPECT_EQ(plmtest::ReadFile(RunFile("config.dat")), "#TRUE#\r\n#TRUE#\r\n80\r\n90\r\n50\r\n#TRUE#\r\n\"GUEST\"\r\n");

    // Play: full screen again; leaving it brings back the 800 x 600 window.
    ClickAt(*launcher, kLauncherPlayAt.x, kLauncherPlayAt.y);
    full = WaitForTheTitle(ScreenWidth(), ScreenHeight());
    ASSERT_TRUE(full);
    const auto windowed = SetFullScreen(*full, false);
    ASSERT_TRUE(windowed);
    CloseToTheEnd(*windowed);
    if (HasFatalFailure()) return;
    EXPECT_EQ(plmtest::ReadFile(RunFile("config.dat")), kDefaultSettings);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, TessalyXvfbFullScreen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Openbox" : "None"; });

// The display goes away under a game in play: the program ends by itself with a failure code and
// a line on standard error that says why, its settings and high scores written whole, nothing it
// unpacked (nor a temporary file) left beside it, and no crash or allocator report on the way.
TEST_F(TessalyXvfbOwnDisplay, LosingTheDisplayInPlayEndsTheProgramCleanly) {
    const auto before = FolderFiles(RunFile(""));
    plmtest::TempFolder folder;
    const std::string errors = folder.file("stderr.txt");
    const auto game = StartToTheTitle(errors);
    ASSERT_TRUE(game);
    ASSERT_TRUE(PlayModeTwo(*game));
    KillTheDisplay();
    const std::optional<int> status = program.Wait(60);
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_EQ(*status, 1);
    const std::string text = plmtest::ReadFile(errors);
    EXPECT_NE(text.find("Tessaly: The connection to the display"), std::string::npos) << text;
    for (const char* fault : {"double free", "free()", "Sanitizer", "runtime error", "XIO:"})
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << " in:\n" << text;

    EXPECT_EQ(plmtest::ReadFile(RunFile("config.dat")), kDefaultSettings);
    ExpectTheScoresWritten();
    // The folder holds what it held, and the files of the session and of the lock.
    const auto after = FolderFiles(RunFile(""));
    for (const auto& [name, stamp] : after)
        EXPECT_TRUE(before.count(name) || name == "config.dat" || name == media::kLockFile) << name << " was left";
    for (const auto& [name, stamp] : before) EXPECT_TRUE(after.count(name)) << name << " is gone";
}

// Short runs a player makes, each repeated: the program ends with 0 and writes nothing on
// standard error, however the X server orders the requests of its connections. Each runs
// TESSALY_EXIT_CYCLES times in a row (3 unless set).
enum class ShortRun { PlayThenQuit, AboutThenOk, MissingMedia };

class TessalyXvfbShortRuns : public TessalyXvfb, public ::testing::WithParamInterface<ShortRun> {
protected:
    static int Cycles() {
        const char* n = std::getenv("TESSALY_EXIT_CYCLES");
        return n && std::atoi(n) > 0 ? std::atoi(n) : 3;
    }
    // The launcher, its About button, and the box's OK until the box is gone.
    void AboutThenOk(const WindowInfo& launcher) {
        const media::Point about = media::kLauncherButtonAt[media::kLauncherAbout];
        const media::Rect box = media::kAboutBackground;
        ClickAt(launcher, about.x + 75, about.y + 37);
        const auto shown = WaitForWindow(box.w, box.h, 20, kAboutCaption);
        ASSERT_TRUE(shown) << "no about box";
        ASSERT_TRUE(ClickUntil(*shown, media::kAboutOkAt.x + media::kAboutOkUp.w / 2, media::kAboutOkAt.y + media::kAboutOkUp.h / 2,
                               {box.w / 2, 20}, [&] { return !FindWindow(box.w, box.h, kAboutCaption); }))
            << "the about box stayed";
    }
    // Play without media.pak: the box saying so, closed with Enter, and the launcher again.
    std::optional<WindowInfo> PlayWithoutMedia(const WindowInfo& launcher) {
        ClickAt(launcher, kLauncherPlayAt.x, kLauncherPlayAt.y);
        std::vector<Window> boxes;
        EXPECT_TRUE(WaitUntil([&] { return !(boxes = ShownDialogs(display, "Tessaly")).empty(); }, 30)) << "no message box";
        if (boxes.empty()) return std::nullopt;
        WaitUntil(
            [&] {
                Xdo("key --window " + std::to_string(boxes.front()) + " Return");
                return WaitUntil([&] { return ShownDialogs(display, "Tessaly").empty(); }, 3);
            },
            20);
        return WaitForTheLauncher();
    }
    static constexpr const char* kAboutCaption = "About...";
};

TEST_P(TessalyXvfbShortRuns, EndWithZeroAndNothingOnStandardError) {
    for (int cycle = 1; cycle <= Cycles(); ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        plmtest::TempFolder folder;
        const std::string errors = folder.file("stderr.txt");
        std::optional<WindowInfo> launcher;
        switch (GetParam()) {
        case ShortRun::PlayThenQuit:
            launcher = PlayThenQuit(errors);
            break;
        case ShortRun::AboutThenOk:
            Start(errors);
            launcher = WaitForTheLauncher();
            ASSERT_TRUE(launcher);
            AboutThenOk(*launcher);
            break;
        case ShortRun::MissingMedia: {
            fs::remove(RunFile(media::kPakName));
            Start(errors);
            launcher = WaitForTheLauncher();
            ASSERT_TRUE(launcher);
            launcher = PlayWithoutMedia(*launcher);
            break;
        }
        }
        if (HasFatalFailure()) return;
        ASSERT_TRUE(launcher);
        CloseTheLauncher(*launcher);
        if (HasFatalFailure()) return;
        EXPECT_EQ(plmtest::ReadFile(errors), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, TessalyXvfbShortRuns, ::testing::Values(ShortRun::PlayThenQuit, ShortRun::AboutThenOk, ShortRun::MissingMedia),
                         [](const auto& info) {
                             switch (info.param) {
                             case ShortRun::PlayThenQuit: return "PlayThenQuit";
                             case ShortRun::AboutThenOk: return "AboutThenOk";
                             default: return "MissingMedia";
                             }
                         });

// Displays a player may have: a GLX that refuses the game's context (indirect GLX, which current
// X servers leave off, as a player meets it over ssh -X), and a renderer named in
// SDL_RENDER_DRIVER. In each, a session to the title and back: the game window is made once and
// shows the title, and once the launcher is closed the program ends with 0 and nothing on
// standard error.
struct GameDisplay {
    const char* name;
    const char* variable;  // set in the program's environment
    const char* value;
};

void PrintTo(const GameDisplay& display, std::ostream* out) { *out << display.name; }

class TessalyXvfbDisplays : public TessalyXvfb, public ::testing::WithParamInterface<GameDisplay> {
protected:
    void TearDown() override {
        unsetenv(GetParam().variable);
        TessalyXvfb::TearDown();
    }
};

TEST_P(TessalyXvfbDisplays, ASessionToTheTitleAndBackEndsWithZeroAndNothingOnStandardError) {
    setenv(GetParam().variable, GetParam().value, 1);  // the program takes the test's environment
    plmtest::TempFolder folder;
    const std::string errors = folder.file("stderr.txt");
    const auto launcher = PlayThenQuit(errors);
    ASSERT_TRUE(launcher);
    CloseTheLauncher(*launcher);
    if (HasFatalFailure()) return;
    EXPECT_EQ(plmtest::ReadFile(errors), "");
}

INSTANTIATE_TEST_SUITE_P(Environments, TessalyXvfbDisplays,
                         ::testing::Values(GameDisplay{"GlxRefusesTheContext", "LIBGL_ALWAYS_INDIRECT", "1"},
                                           GameDisplay{"SoftwareAskedFor", "SDL_RENDER_DRIVER", "software"},
                                           GameDisplay{"OpenGlAskedFor", "SDL_RENDER_DRIVER", "opengl"},
                                           GameDisplay{"OpenGlEs2AskedFor", "SDL_RENDER_DRIVER", "opengles2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

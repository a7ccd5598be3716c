/*
 * Tests Lib, a facade over the engine helpers. It covers random draws that share the engine's
 * generator, collisions of boxes, circles, segments and rotated boxes, value stepping that
 * bounces, wraps or limits, and the pan, angle, direction and colour helpers. It also covers
 * timing and window queries with and without a headless window, file checks, pattern deletion
 * confined to the engine folder, and FileCompress with FileUncompress. Their file format is a
 * 4-byte length followed by one zlib stream. The helpers near the end build large zlib streams and
 * run a member in a child process with limited memory.
 */
#include "core/Lib.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "EngineFixture.h"
#include "common/Convert.h"
#include "core/AngleProcs.h"
#include "core/EngineState.h"
#include "core/RandomProcs.h"
#include "platform/Window.h"

namespace {

using plmtest::ReadFile;
using plmtest::WriteFile;

// Before each test the fixture builds the angle tables and sets an 800 by 600 screen. The random
// screen draws and the pan checks are measured against that screen.
class LibTest : public plmtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plm::BuildAngleTables();
        plm::State().ScreenWidth = 800;
        plm::State().ScreenHeight = 600;
    }
    // Searches the whole log text, so a match may span the prefix and body of any line.
    bool LogHas(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    plm::Lib lib;
};

TEST_F(LibTest, RandomRangesWithAFixedSeed) {
    std::set<int> dice, bytes, signs;
    // 4000 draws are enough to expect all six dice faces, all 256 byte values and both signs.
    // Screen-width draws must be whole numbers below 800, and height draws below 600.
    for (int i = 0; i < 4000; ++i) {
        EXPECT_EQ(lib.GetNumber(5, 5), 5);
        int d = lib.GetNumber(1, 6);
        ASSERT_TRUE(d >= 1 && d <= 6) << d;
        dice.insert(d);
        int b = lib.GetRandom255();
        ASSERT_TRUE(b >= 0 && b <= 255) << b;
        bytes.insert(b);
        signs.insert(lib.GetRandomSign());
        EXPECT_TRUE(lib.Chance(100));
        float w = lib.GetRandomScreenWidth();
        ASSERT_TRUE(w >= 0 && w < 800 && w == std::floor(w)) << w;
        int h = lib.GetRandomScreenHeight();
        ASSERT_TRUE(h >= 0 && h < 600) << h;
    }
    EXPECT_EQ(dice.size(), 6u);  // both ends are reached
    EXPECT_EQ(bytes.size(), 256u);
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));

    // One sequence: reseeding repeats it, and Lib draws from the engine's own generator.
    lib.RandomizeSeed(77);
    // Seeding through Lib and drawing through Lib must match seeding and drawing through the
    // engine functions with the same seed, so both use one generator.
    int a = lib.GetNumber(1, 1000000);
    plm::RandomizeSeed(77);
    EXPECT_EQ(plm::RandomInRange(1, 1000000), a);
}

TEST_F(LibTest, RandomRGBDrawsInOrder) {
    for (int seed = 1; seed <= 30; ++seed) {
        plm::RandomizeSeed(seed);
        // Rebuilds the order of draws GetRandomRGB is expected to make. One draw picks the channel
        // k in 0..2. Then, in red, green, blue order, channel k draws 230..255 and the others draw
        // 0..255. That is why the brightest channel is at least 230.
        int k = plm::Int(plm::RandomNumber() * 3.0);
        float want[3];
        for (int ch = 0; ch < 3; ++ch)
            want[ch] = static_cast<float>(ch == k ? plm::RandomInRange(230, 255) : plm::Int(plm::RandomNumber() * 256.0));
        lib.RandomizeSeed(seed);
        plm::PLMRGB c = lib.GetRandomRGB();
        EXPECT_EQ(c.Red, want[0]) << seed;
        EXPECT_EQ(c.Green, want[1]) << seed;
        EXPECT_EQ(c.Blue, want[2]) << seed;
        EXPECT_GE(std::max({c.Red, c.Green, c.Blue}), 230.0f);
    }
}

TEST_F(LibTest, BoxesCirclesAndLinesAtTouchingEdges) {
    // The second box starts at pixel 10 and the first ends at 9, so they share no pixel. At 9 they
    // share a column or a row.
    EXPECT_FALSE(lib.CollideBoxes(0, 0, 10, 10, 10, 0, 10, 10));
    EXPECT_TRUE(lib.CollideBoxes(0, 0, 10, 10, 9, 0, 10, 10));
    EXPECT_TRUE(lib.CollideBoxes(0, 0, 10, 10, 0, 9, 10, 10));
    EXPECT_TRUE(lib.CollideCircles(0, 0, 5, 10, 0, 5));  // touching counts
    EXPECT_FALSE(lib.CollideCircles(0, 0, 5, 10.01f, 0, 5));

    // Circle to box: touching does not count; the nearest box point is left in Rx, Ry.
    EXPECT_FALSE(lib.CollideCircleToBox(15, 5, 5, 0, 0, 10, 10));
    // Centre 15 with radius 5 reaches exactly x 10, the box's right edge, which does not count.
    // The nearest box point (10, 5) is still left in Rx and Ry on a miss.
    EXPECT_FLOAT_EQ(plm::State().Rx, 10);
    EXPECT_FLOAT_EQ(plm::State().Ry, 5);
    EXPECT_TRUE(lib.CollideCircleToBox(15, 5, 5.01f, 0, 0, 10, 10));
    EXPECT_TRUE(lib.CollideCircleToBox(5, 5, 1, 0, 0, 10, 10));  // centre inside

    // A shared end point counts as a crossing. Parallel segments never do, even when they overlap,
    // and neither does a zero-length segment.
    EXPECT_TRUE(lib.LineIntersect(0, 0, 10, 0, 10, 0, 10, 10));   // one shared end point
    EXPECT_TRUE(lib.LineIntersect(0, 0, 10, 10, 0, 10, 10, 0));   // crossing
    EXPECT_FALSE(lib.LineIntersect(0, 0, 10, 0, 5, 0, 15, 0));    // parallel, overlapping
    EXPECT_FALSE(lib.LineIntersect(0, 0, 10, 0, 0, 1, 10, 1));    // parallel
    EXPECT_FALSE(lib.LineIntersect(0, 0, 10, 0, 11, -5, 11, 5));  // would cross beyond an end
    EXPECT_FALSE(lib.LineIntersect(3, 3, 3, 3, 0, 0, 10, 10));    // a point is degenerate
}

TEST_F(LibTest, RotatedBoxes) {
    struct Row {
        float x1, y1, w1, h1, r1, x2, y2, w2, h2, r2;
        bool hit;
        const char* what;
    };
    // Positions are top-left corners, so a second box at x = 5 + d ± 0.5 - 5 puts the centres d ±
    // 0.5 apart. A 45-degree box reaches 5√2 ≈ 7.07 from its centre, and the upright box reaches
    // 5, so they meet at d ≈ 12.07.
    const float d = 5 + 5 * std::sqrt(2.0f);  // centre distance at which a 45-degree box touches
    for (Row r : {
             Row{0, 0, 10, 10, 0, 10, 0, 10, 10, 0, true, "edges on one line touch"},
             Row{0, 0, 10, 10, 0, 10.5f, 0, 10, 10, 0, false, "half a pixel apart"},
             Row{0, 0, 10, 10, 0, 9.99f, 9.99f, 10, 10, 0, true, "corners overlap"},
             Row{0, 0, 10, 10, 0, 0, 20, 10, 10, 0, false, "on one line, apart"},
             Row{0, 0, 10, 10, 0, 4, 4, 2, 2, 30, true, "small box inside"},
             Row{4, 4, 2, 2, 30, 0, 0, 10, 10, 0, true, "big box around"},
             Row{0, 0, 10, 10, 0, 5 + d - 0.5f - 5, 0, 10, 10, 45, true, "diamond corner inside"},
             Row{0, 0, 10, 10, 0, 5 + d + 0.5f - 5, 0, 10, 10, 45, false, "diamond corner outside"},
             Row{0, 0, 100, 4, 90, 48, -50, 4, 4, 0, true, "rotated long bar reaches up"},
             Row{0, 0, 100, 4, 0, 48, -50, 4, 4, 0, false, "unrotated long bar does not"},
             Row{5, 5, 0, 0, 30, 0, 0, 10, 10, 0, true, "zero-size box inside"},
             Row{50, 50, 0, 0, 30, 0, 0, 10, 10, 0, false, "zero-size box outside"},
             Row{3, 3, 0, 0, 0, 3, 3, 0, 0, 0, true, "two points on one spot"},
         }) {
        // The first row expects a hit where CollideBoxes with the same boxes finds none. Here
        // edges on one line count. In the long-bar rows, the 100 by 4 bar centred at (50, 2) spans
        // y -48..52 after turning 90 degrees, which reaches the small box's y -50..-46.
        EXPECT_EQ(lib.CollideRotatedBoxes(r.x1, r.y1, r.w1, r.h1, r.r1, r.x2, r.y2, r.w2, r.h2, r.r2), r.hit) << r.what;
    }

    // A centre 5 from the right edge with radius 5 only touches, which does not count. With radius
    // 5.1 it hits.
    EXPECT_FALSE(lib.CollideRotatedBoxToCircle(0, 0, 10, 10, 0, 15, 5, 5));  // touching does not count
    EXPECT_TRUE(lib.CollideRotatedBoxToCircle(0, 0, 10, 10, 0, 15, 5, 5.1f));
    EXPECT_TRUE(lib.CollideRotatedBoxToCircle(0, 0, 10, 10, 0, 5, 5, 1));      // centre inside
    // Turned 45 degrees about (5, 5), the box reaches only 5 from its centre along the diagonal
    // toward (13, 13), which is about 11.3 away. That leaves a gap near 6.3, more than the radius
    // 2. Upright, the corner (10, 10) is about 4.24 from (13, 13), inside radius 4.3.
    EXPECT_FALSE(lib.CollideRotatedBoxToCircle(0, 0, 10, 10, 45, 13, 13, 2));  // the cut-off corner
    EXPECT_TRUE(lib.CollideRotatedBoxToCircle(0, 0, 10, 10, 0, 13, 13, 4.3f));
    // A zero-size box acts as a point: it hits a circle that covers it and misses one 4 away with
    // radius 1.
    EXPECT_TRUE(lib.CollideRotatedBoxToCircle(5, 5, 0, 0, 0, 5, 5, 1));  // zero-size box
    EXPECT_FALSE(lib.CollideRotatedBoxToCircle(5, 5, 0, 0, 0, 9, 5, 1));
}

TEST_F(LibTest, ValueStepping) {
    float var = 9, value = 2;
    // 9 + 2 = 11 passes 10, so var is set to 10 and value is negated to -2 for later calls, and
    // the next step gives 8. Landing exactly on 10 reverses nothing.
    lib.VarAddPong(var, value, 0, 10, false);
    EXPECT_EQ(var, 10);
    EXPECT_EQ(value, -2);  // reversed, and the reversal persists
    lib.VarAddPong(var, value, 0, 10, false);
    EXPECT_EQ(var, 8);
    var = 8, value = 2;
    lib.VarAddPong(var, value, 0, 10, false);  // landing on a limit reverses nothing
    EXPECT_EQ(var, 10);
    EXPECT_EQ(value, 2);
    plm::State().Delta = 0.5f;
    var = 1, value = -4;
    // With true the step is scaled by Delta: -4 × 0.5 = -2 takes 1 past 0. Var is set to 0 and
    // value becomes 4.
    lib.VarAddPong(var, value, 0, 10, true);
    EXPECT_EQ(var, 0);
    EXPECT_EQ(value, 4);

    var = 9;
    // Passing a limit jumps to the other limit and drops the excess: 9 + 2 becomes 0, and 0 - 1
    // becomes 10.
    lib.VarAddWrap(var, 2, 0, 10, false);
    EXPECT_EQ(var, 0);  // to the other end, nothing carried
    var = 0;
    lib.VarAddWrap(var, -1, 0, 10, false);
    EXPECT_EQ(var, 10);
    var = 9;
    // VarAddLimit clamps instead of wrapping: 9 + 2 = 11 becomes 10, and 10 - 40 becomes 0.
    lib.VarAddLimit(var, 4, 0, 10, true);  // 9 + 4 * 0.5
    EXPECT_EQ(var, 10);
    lib.VarAddLimit(var, -40, 0, 10, false);
    EXPECT_EQ(var, 0);

    // 50 of 200 on a scale of 100 is 25. A zero total gives 0, as does a zero scale.
    EXPECT_FLOAT_EQ(lib.Percent(50, 200, 100), 25);
    EXPECT_EQ(lib.Percent(0, 0, 100), 0);
    EXPECT_EQ(lib.Percent(7, 0, 100), 0);
    EXPECT_EQ(lib.Percent(7, 10, 0), 0);
}

TEST_F(LibTest, GetPan) {
    // Pan maps x over the 800-pixel width onto 0..100 with half-even rounding. 400 gives 50, 4
    // gives 0.5 and so 0, and 12 gives 1.5 and so 2. Positions off either side are limited to 0
    // and 100. With a zero width, x 0 gives 0 and a positive x gives 100.
    for (auto [x, pan] : std::vector<std::pair<float, int>>{
             {-5, 0}, {0, 0}, {4, 0}, {12, 2}, {400, 50}, {799, 100}, {900, 100}}) {
        EXPECT_EQ(lib.GetPan(x), pan) << x;  // 4 -> 0.5 -> 0, 12 -> 1.5 -> 2 (halves to even)
    }
    plm::State().ScreenWidth = 0;
    EXPECT_EQ(lib.GetPan(0), 0);
    EXPECT_EQ(lib.GetPan(10), 100);
}

TEST_F(LibTest, AnglesDirectionsAndColours) {
    // Straight up comes back as 360, not 0.
    EXPECT_EQ(lib.GetAngle(0, 0, 0, -10), 360);  // straight up stays 360
    EXPECT_EQ(lib.GetAngle(0, 0, 10, 0), 90);
    struct Row {
        float angle, x, y;
    };
    // GetDirection returns its vector and leaves Rx at the 42 set before each call. 720 and 450
    // wrap to up and right, -30 gives up, and 89.6 lands within 1e-5 of the whole-degree result
    // for 90.
    for (Row r : {Row{0, 0, -3}, Row{90, 3, 0}, Row{180, 0, 3}, Row{270, -3, 0}, Row{720, 0, -3}, Row{450, 3, 0},
                  Row{-30, 0, -3}, Row{89.6f, 3, 0}}) {
        plm::State().Rx = 42;
        plm::PLMXY v = lib.GetDirection(r.angle, 3);
        EXPECT_NEAR(v.X, r.x, 1e-5) << r.angle;
        EXPECT_NEAR(v.Y, r.y, 1e-5) << r.angle;
        EXPECT_EQ(plm::State().Rx, 42);  // untouched
    }
    EXPECT_FLOAT_EQ(lib.GetDistance(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(lib.DegreeToRad(90), plm::State().DegreeToRadTable[90]);
    // Alpha 255 sets the top bit of the packed value, so the result is compared through uint32_t.
    // Alpha 0 with blue 255 is just 255.
    EXPECT_EQ(static_cast<uint32_t>(lib.GetARGBColor(255, 1, 2, 3)), 0xFF010203u);
    EXPECT_EQ(lib.GetARGBColor(0, 0, 0, 255), 255);
}

TEST_F(LibTest, TimeScreenAndWindowWithoutAWindow) {
    // 1000 / 60 = 16.67 rounds to 17 in every slot. InitDelta(0) logs an error and leaves those
    // 17s in place.
    lib.InitDelta(60);
    for (int32_t t : plm::State().FrameTimes) EXPECT_EQ(t, 17);  // 16.67 rounded
    lib.InitDelta(0);
    EXPECT_EQ(plm::State().FrameTimes[0], 17);
    EXPECT_TRUE(LogHas("Error: (Lib.InitDelta)"));

    // The fixture's clock starts without stepping per read, so Delay(20) moves it exactly to the
    // deadline. With one step per read, it must move at least 20.
    uint32_t before = clock->Peek();
    lib.Delay(20);
    EXPECT_EQ(clock->Peek() - before, 20u);  // the manual clock goes to the deadline
    clock->SetStepPerRead(1);
    before = clock->Peek();
    lib.Delay(20);
    EXPECT_GE(clock->Peek() - before, 20u);
    before = clock->Peek();
    // GotoSleep(125) advances the clock by exactly 125 even though each read now adds 1.
    lib.GotoSleep(125);
    EXPECT_EQ(clock->Peek() - before, 125u);
    // VBTimer must lie within 0..86400, the number of seconds in a day.
    int vb = lib.VBTimer();
    EXPECT_TRUE(vb >= 0 && vb <= 86400);

    plm::State().ColorBitDepth = 32;
    EXPECT_EQ(lib.GetScreenWidth(), 800);
    EXPECT_EQ(lib.GetScreenHeight(), 600);
    EXPECT_EQ(lib.GetScreenDepth(), 32);
    std::string dir = lib.GetWindowsDir();
    EXPECT_EQ(dir.back(), '/');

    // With no window, no handle is active, the mouse calls return without effect and MouseXY gives
    // 0, 0.
    EXPECT_FALSE(lib.IsWindowActive(0));
    EXPECT_FALSE(lib.IsWindowActive(12345));
    lib.MouseHide();
    lib.MouseShow();
    plm::PLMXY p = lib.MouseXY();
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
}

TEST_F(LibTest, WindowQueriesFindTheWindowByHandle) {
    plm::platform::WindowSettings settings;
    settings.headless = true;
    std::shared_ptr<plm::platform::Window> w = plm::platform::CreateWindow(settings);
    ASSERT_TRUE(w);
    // Lib finds the window through FormhWnd, so only that exact handle is active, not the handle
    // plus 1. After the window is released, its old handle is inactive and MouseHide still
    // returns.
    plm::State().FormhWnd = w->Handle();
    EXPECT_TRUE(lib.IsWindowActive(w->Handle()));
    EXPECT_FALSE(lib.IsWindowActive(w->Handle() + 1));
    lib.MouseHide();
    lib.MouseShow();
    EXPECT_EQ(lib.MouseXY().X, 0);  // a headless window has no pointer
    const int32_t handle = w->Handle();
    w.reset();
    EXPECT_FALSE(lib.IsWindowActive(handle));  // a closed window is never active
    lib.MouseHide();
}

TEST_F(LibTest, FileExistsNeedsTwoBytes) {
    WriteFile(folder.file("one"), "1");
    WriteFile(folder.file("two"), "12");
    // Like FileHasData, FileExists needs two bytes or more. A one-byte file, a missing name and a
    // folder all give false.
    EXPECT_FALSE(lib.FileExists(folder.file("one")));
    EXPECT_TRUE(lib.FileExists(folder.file("two")));
    EXPECT_FALSE(lib.FileExists(folder.file("none")));
    EXPECT_FALSE(lib.FileExists(folder.path()));  // a folder is no file
}

TEST_F(LibTest, FileDeleteStaysInsideTheFolder) {
    // The engine path points at inner, and up.png lies one level above it. That file is the target
    // a parent-folder pattern would reach.
    plmtest::TempFolder outer;
    plm::State().EnginePath = outer.path();
    std::filesystem::create_directory(outer.file("inner"));
    plm::State().EnginePath = outer.file("inner/");
    const std::string in = outer.file("inner/");
    for (const char* n : {"a.png", "B.PNG", "c.txt", "d.png.bak"}) WriteFile(in + n, "xx");
    WriteFile(outer.file("up.png"), "xx");

    // The patterns that must delete nothing are whole-folder wildcards, parent-folder paths with
    // either separator, an absolute path, a subfolder, an empty name and a blank. Every file must
    // survive them.
    for (const char* refused : {"*", "*.*", "**", "../*.png", "..\\*.png", "/tmp/*.png", "sub/*.png", "", " "})
        lib.FileDelete(refused);
    for (const char* n : {"a.png", "B.PNG", "c.txt", "d.png.bak"}) EXPECT_TRUE(std::filesystem::exists(in + n)) << n;
    EXPECT_TRUE(std::filesystem::exists(outer.file("up.png")));

    // *.png matches a.png and B.PNG regardless of case but not d.png.bak. ? matches exactly one
    // character, so ?.txt takes c.txt.
    lib.FileDelete("*.png");  // any case, as the files of the game's folder were named
    EXPECT_FALSE(std::filesystem::exists(in + "a.png"));
    EXPECT_FALSE(std::filesystem::exists(in + "B.PNG"));
    EXPECT_TRUE(std::filesystem::exists(in + "c.txt"));
    EXPECT_TRUE(std::filesystem::exists(in + "d.png.bak"));
    lib.FileDelete("?.txt");
    EXPECT_FALSE(std::filesystem::exists(in + "c.txt"));
}

class LibCompressTest : public LibTest {
protected:
    // 5000 lines that repeat every 97 compress well. The 256 byte values after them exercise every
    // possible byte.
    static std::string Payload() {
        std::string s;
        for (int i = 0; i < 5000; ++i) s += "line " + std::to_string(i % 97) + "\n";
        for (int i = 0; i < 256; ++i) s.push_back(static_cast<char>(i));
        return s;
    }
    // Writes the plain text, packs it at level 9 and returns the packed bytes, with a failed pack
    // counted as a test failure.
    std::string Compressed(const std::string& plain) {
        WriteFile(folder.file("plain"), plain);
        EXPECT_TRUE(lib.FileCompress(folder.file("plain"), folder.file("packed"), 9));
        return ReadFile(folder.file("packed"));
    }
};

TEST_F(LibCompressTest, RoundTrip) {
    // Runs the large payload, an empty one and a single byte through the same checks.
    for (const std::string& plain : {Payload(), std::string(), std::string("x")}) {
        std::string packed = Compressed(plain);
        ASSERT_GE(packed.size(), 4u);
        uint32_t n = 0;
        // The first four bytes are the length, low byte first. For "x" they read 01 00 00 00,
        // giving 1.
        for (int i = 0; i < 4; ++i) n |= uint32_t{static_cast<uint8_t>(packed[i])} << (8 * i);
        EXPECT_EQ(n, plain.size());  // little-endian original length first
        // The rest is one plain zlib stream.
        std::string check(plain.size() + 1, '\0');
        uLongf len = check.size();
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(check.data()), &len,
                             reinterpret_cast<const Bytef*>(packed.data() + 4), packed.size() - 4),
                  Z_OK);
        EXPECT_EQ(len, plain.size());
        ASSERT_TRUE(lib.FileUncompress(folder.file("packed"), folder.file("restored")));
        EXPECT_EQ(ReadFile(folder.file("restored")), plain);
    }
    // At level 9 the repetitive payload packs to under a quarter of its size.
    EXPECT_LT(Compressed(Payload()).size(), Payload().size() / 4);
    // Levels 0, 1, -1 and 42 are all accepted by FileCompress.
    for (int q : {0, 1, -1, 42}) EXPECT_TRUE(lib.FileCompress(folder.file("plain"), folder.file("q"), q)) << q;
}

TEST_F(LibCompressTest, InPlaceKeepsTheFileWhole) {
    const std::string plain = Payload();
    WriteFile(folder.file("data.bin"), plain);
    // The same path as source and destination must round-trip to the original bytes.
    ASSERT_TRUE(lib.FileCompress(folder.file("data.bin"), folder.file("data.bin"), 6));
    EXPECT_NE(ReadFile(folder.file("data.bin")), plain);
    ASSERT_TRUE(lib.FileUncompress(folder.file("data.bin"), folder.file("data.bin")));
    EXPECT_EQ(ReadFile(folder.file("data.bin")), plain);
    // A destination that cannot be written leaves the source alone and no temporary file.
    EXPECT_FALSE(lib.FileCompress(folder.file("data.bin"), folder.file("missing/dir/x"), 6));
    EXPECT_EQ(ReadFile(folder.file("data.bin")), plain);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2u);  // data.bin and data.log
}

TEST_F(LibCompressTest, DamagedStreamsAreRefused) {
    const std::string good = Compressed(Payload());
    // Rewrites only the 4-byte length header and leaves the zlib stream after it as it was.
    auto withLength = [&](uint32_t n) {
        std::string s = good;
        for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return s;
    };
    std::string flipped = good;
    // Flips bit 4 of a byte in the middle of the stream.
    flipped[good.size() / 2] ^= 0x10;
    std::vector<std::pair<const char*, std::string>> cases = {
        {"byte flipped", flipped},
        {"truncated", good.substr(0, good.size() - 3)},
        {"stream cut short", good.substr(0, 30)},
        {"length one too small", withLength(static_cast<uint32_t>(Payload().size() - 1))},
        {"length one too large", withLength(static_cast<uint32_t>(Payload().size() + 1))},
        {"impossible length", withLength(0xFFFFFFF0u)},
        {"bytes after the stream", good + "junk"},
        {"only a length", good.substr(0, 4)},
        {"shorter than a length", "ab"},
        {"not zlib at all", std::string(4, '\0') + "hello world"},
    };
    // Each damaged input must be refused, and the existing output must still read "previous".
    for (const auto& [what, bytes] : cases) {
        WriteFile(folder.file("bad"), bytes);
        WriteFile(folder.file("out"), "previous");
        EXPECT_FALSE(lib.FileUncompress(folder.file("bad"), folder.file("out"))) << what;
        EXPECT_EQ(ReadFile(folder.file("out")), "previous") << what;
    }
    EXPECT_TRUE(LogHas("Error: (Lib.FileUncompress)"));
    // A missing source gives false and creates no output file.
    EXPECT_FALSE(lib.FileUncompress(folder.file("none"), folder.file("out2")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("out2")));
}

// GCC announces AddressSanitizer by __SANITIZE_ADDRESS__; clang 14 only answers __has_feature.
constexpr bool BuiltWithAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

// ASan's allocator ends the process on an allocation beyond the address-space limit instead of
// failing it, so a real expansion past the limit is only tried without it.
constexpr bool kAllocatorFailsAllocations = !BuiltWithAddressSanitizer();

// The 4-byte length, then a zlib stream.
std::string WithLength(uint32_t n, const std::string& stream) {
    // Length bytes go low first: 1 << 30 becomes 00 00 00 40, followed by the stream.
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return s + stream;
}

// A zlib stream of MiB blocks of zeros: one block made once and repeated (each begins afresh
// after a full flush), then the last empty block and the checksum, which for zeros is
// (length mod 65521) << 16 | 1.
std::string ZerosStream(uint32_t mebibytes) {
    const std::string zeros(1u << 20, '\0');
    // Each buffer is twice compressBound of a MiB so that one run always fits. The 64-byte tail
    // holds the final empty block and checksum.
    std::string head(2 * compressBound(static_cast<uLong>(zeros.size())), '\0'), block = head, tail(64, '\0');
    z_stream z{};
    deflateInit(&z, 1);
    // Feeds one input with the given flush mode and then trims the output buffer to the bytes
    // deflate actually wrote.
    auto run = [&](std::string& out, const std::string& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
    };
    // A full flush resets the compressor's history, so the second run's block refers to nothing
    // before it. That lets it be copied any number of times. Only the first run carries the 2-byte
    // zlib header.
    run(head, zeros, Z_FULL_FLUSH);   // the stream header and the first block
    run(block, zeros, Z_FULL_FLUSH);  // a block alone
    // Z_FINISH writes the last empty block, then the checksum of the 2 MiB actually compressed.
    run(tail, std::string(), Z_FINISH);
    deflateEnd(&z);
    std::string stream = head;
    for (uint32_t i = 1; i < mebibytes; ++i) stream += block;
    // For n zeros the checksum's low half stays 1 and its high half is n mod 65521. For 3 MiB,
    // 3145728 mod 65521 is 720, giving 720 << 16 | 1.
    const uint64_t length = uint64_t{mebibytes} << 20;
    const uint32_t adler = static_cast<uint32_t>(length % 65521) << 16 | 1;
    // Drops the four checksum bytes deflate wrote and appends the checksum for the full length,
    // high byte first.
    tail.resize(tail.size() - 4);
    for (int shift = 24; shift >= 0; shift -= 8) tail.push_back(static_cast<char>((adler >> shift) & 0xFF));
    return stream + tail;
}

// Runs a Lib file member in a child process whose address space may grow by 256 MiB at most; true
// when the member returned false there and the child ended normally (no exception, no crash).
template <typename Member>
bool RefusedWithLittleMemory(Member member) {
    const pid_t child = fork();
    if (child == 0) {
        // The first field of /proc/self/statm is the program's current size in pages. The limit
        // becomes that size plus 256 MiB.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (256u << 20);
        setrlimit(RLIMIT_AS, &limit);
        try {
            // The child exits 0 when the member returned false, 1 when it returned true and 2 when
            // it threw. _exit skips the child's copy of test teardown.
            _exit(member() ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    int status = -1;
    waitpid(child, &status, 0);
    // The parent accepts only a normal exit with status 0. A crash, a signal or a failed fork
    // (child -1) gives false.
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(LibCompressTest, AForgedLengthOrAFileTooLargeForTheMemoryLeftIsRefusedNotThrown) {
    std::mt19937 noise(7);
    // 5 MiB of random bytes barely compresses, so the packed file stays about 5 MiB.
    std::string plain(5u << 20, '\0');
    for (char& c : plain) c = static_cast<char>(noise());
    const std::string packed = Compressed(plain);
    const std::string big = folder.file("big.z"), out = folder.file("big");
    auto uncompress = [&] { return lib.FileUncompress(big, out); };
    auto compress = [&] { return lib.FileCompress(big, out, 6); };
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> member;
        const char* operation;
        const char* reason;  // logged with the refusal
        bool tried;
    };
    const char* const kOutOfMemory = "Not enough memory for the file";
    const Case cases[] = {
        // A forged length of nearly 4 GiB over 5 MiB that do not compress: refused for the length
        // the stream really yields, not for memory, since the stored length is never set aside.
        {"forged length", [&] { WriteFile(big, WithLength(0xFFFFFFF0u, packed.substr(4))); }, uncompress,
         "Lib.FileUncompress", "Length does not match the stored length", true},
        // An intact file whose 1 GiB does not fit the memory left.
        {"output too large for memory", [&] { WriteFile(big, WithLength(1u << 30, ZerosStream(1024))); }, uncompress,
         "Lib.FileUncompress", kOutOfMemory, kAllocatorFailsAllocations},
        // A source file of 512 MiB (sparse on disk) that cannot be read into the memory left.
        {"source too large for memory, uncompressed", [&] { std::filesystem::resize_file(big, 512u << 20); },
         uncompress, "Lib.FileUncompress", kOutOfMemory, kAllocatorFailsAllocations},
        {"source too large for memory, compressed", [&] { std::filesystem::resize_file(big, 512u << 20); }, compress,
         "Lib.FileCompress", kOutOfMemory, kAllocatorFailsAllocations},
    };
    for (const Case& c : cases) {
        // Cases marked not tried are skipped when AddressSanitizer would end the process on the
        // large allocation.
        if (!c.tried) continue;
        // Emptying big first means resize_file grows a fresh empty file to a sparse 512 MiB.
        WriteFile(big, "");
        c.make();
        // Removing the log means LogHas sees only the entries from this case.
        std::filesystem::remove(folder.file("data.log"));
        EXPECT_TRUE(RefusedWithLittleMemory(c.member)) << c.what;
        EXPECT_TRUE(LogHas(std::string("Error: (") + c.operation + ")")) << c.what;
        EXPECT_TRUE(LogHas(c.reason)) << c.what << "\n" << LogText();
        // A refused member must leave no output file behind.
        EXPECT_FALSE(std::filesystem::exists(out)) << c.what;
    }
    // The way the second file is made gives an intact file: a smaller one comes back whole.
    WriteFile(folder.file("zeros.z"), WithLength(3u << 20, ZerosStream(3)));
    // Three MiB of zeros from the same builder unpacks whole. So the 1 GiB refusal above comes
    // from memory, not from a damaged stream.
    ASSERT_TRUE(lib.FileUncompress(folder.file("zeros.z"), folder.file("zeros")));
    EXPECT_EQ(ReadFile(folder.file("zeros")), std::string(3u << 20, '\0'));
}

}  // namespace

/*
 * Covers the engine's free helpers, using the EngineTest fixture's shared state, controllable
 * clock and temporary folder. The helpers tested are the numeric conversions, the angle tables and
 * angle functions, overlap tests for boxes and circles, and the seeded random generator. The
 * clock-driven busy wait is tested too. So are small helpers for frame times, file names, colours
 * and file size. Tests that read the angle tables build them first, because the tables live in the
 * shared state.
 */
#include "core/EngineProcs.h"

#include <cmath>
#include <map>

#include "EngineFixture.h"
#include "core/Convert.h"
#include "core/EngineState.h"

namespace {

using plmtest::EngineTest;

TEST(Convert, ThreeConversions) {
    // Int rounds down, so -1.5 gives -2, and it saturates: 1e20 gives INT32_MAX. RoundHalfEven
    // sends halves to the even neighbour, 2.5 to 2 and 3.5 to 4. IntDiv truncates toward zero, so
    // -7 / 2 gives -3, and it gives 0 for a zero divisor. Mod keeps the dividend's sign, giving
    // -1, while ModPositive adds the divisor to give 2.
    EXPECT_EQ(plm::Int(-1.5), -2);
    EXPECT_EQ(plm::Int(1.99), 1);
    EXPECT_EQ(plm::RoundHalfEven(2.5), 2);
    EXPECT_EQ(plm::RoundHalfEven(3.5), 4);
    EXPECT_EQ(plm::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(plm::IntDiv(-7, 2), -3);
    EXPECT_EQ(plm::Mod(-7, 3), -1);
    EXPECT_EQ(plm::ModPositive(-7, 3), 2);
    EXPECT_EQ(plm::IntDiv(5, 0), 0);
    EXPECT_EQ(plm::Int(1e20), INT32_MAX);
}

TEST_F(EngineTest, AngleTablesAtTheirEdges) {
    plm::BuildAngleTables();
    auto& s = plm::State();
    const float pi = s.Pi;
    struct Row {
        int i;
        float rad;    // DegreeToRadTable
        float math;   // DegreeToMathTable
        int wrap;     // AngleWrapTable
    };
    // The tables repeat every 360 degrees: indices 0, 360 and 720 match, as do 359 and 719.
    for (Row r : {Row{0, 0, 90, 0}, Row{90, 270 * pi / 180, 0, 90}, Row{359, 1 * pi / 180, 91, 359},
                  Row{360, 0, 90, 0}, Row{719, 1 * pi / 180, 91, 359}, Row{720, 0, 90, 0}}) {
        EXPECT_NEAR(s.DegreeToRadTable[r.i], r.rad, 1e-6) << r.i;
        EXPECT_FLOAT_EQ(s.DegreeToMathTable[r.i], r.math) << r.i;
        EXPECT_EQ(s.AngleWrapTable[r.i], r.wrap) << r.i;
    }
    // Every math-table entry is a valid index of the radian table.
    for (float v : s.DegreeToMathTable) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 720);
    }
    // Eight 45-degree sectors centred on multiples of 45: 22 gives 0, 23 gives 1, 338 wraps to 0.
    std::map<int, int> dir = {{0, 0}, {22, 0}, {23, 1}, {45, 1}, {67, 1}, {68, 2}, {90, 2},
                              {180, 4}, {270, 6}, {337, 7}, {338, 0}, {359, 0}, {360, 0}};
    for (auto [a, code] : dir) EXPECT_EQ(s.AngleToDirectionTable[a], code) << a;
}

TEST_F(EngineTest, AngleBetweenPointsFollowsTheFormula) {
    struct Row {
        float x1, y1, x2, y2, want;
    };
    // Engine convention: 0/360 up, 90 right, 180 down, 270 left (y grows downwards).
    for (Row r : {Row{0, 0, 10, 0, 90}, Row{0, 0, 0, 10, 180}, Row{0, 0, -10, 0, 270}, Row{0, 0, 0, -10, 360},
                  Row{0, 0, 10, -10, 45}, Row{0, 0, 10, 10, 135}, Row{0, 0, -10, 10, 225}, Row{0, 0, -10, -10, 315},
                  Row{5, 5, 5, 5, 180},
                  // A hair off the axis (the noise of a direction vector) still gives the whole angle.
                  Row{0, 2.2e-7f, 800, 0, 90}, Row{0, -2.2e-7f, 800, 0, 90}, Row{2.2e-7f, 0, 0, 800, 180},
                  Row{-2.2e-7f, 0, 0, 800, 180}, Row{0, -2.2e-7f, -800, 0, 270}, Row{0, 2.2e-7f, -800, 0, 270},
                  Row{2.2e-7f, 0, 0, -800, 360}, Row{-2.2e-7f, 0, 0, -800, 360}}) {
        // Equal points give 180. Starts 2.2e-7 off an axis must still give the whole axis angle.
        EXPECT_FLOAT_EQ(plm::AngleBetweenPoints(r.x1, r.y1, r.x2, r.y2), r.want)
            << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2;
    }
}

TEST_F(EngineTest, DirectionFromAngleWritesRxRy) {
    plm::BuildAngleTables();
    auto& s = plm::State();
    // Up is angle 0 with y growing downwards, so length 2 leaves Rx 0 and Ry -2 in the state.
    plm::DirectionFromAngle(0, 2);
    EXPECT_NEAR(s.Rx, 0, 1e-5);
    EXPECT_NEAR(s.Ry, -2, 1e-5);
    plm::DirectionFromAngle(90, 2);
    EXPECT_NEAR(s.Rx, 2, 1e-5);
    EXPECT_NEAR(s.Ry, 0, 1e-5);
    plm::DirectionFromAngle(450, 1);  // wraps to 90
    EXPECT_NEAR(s.Rx, 1, 1e-5);
    plm::DirectionFromAngle(-30, 1);  // clamped to 0
    EXPECT_NEAR(s.Ry, -1, 1e-5);
    plm::DirectionFromAngle(1000, 1);  // clamped to 720 = 0
    EXPECT_NEAR(s.Ry, -1, 1e-5);
}

TEST(Overlap, BoxesCirclesAndDistance) {
    // Whole-pixel boxes: a 10-wide box at 0 covers 0..9, so a box at 9 touches and one at 10 does not.
    EXPECT_TRUE(plm::BoxesOverlap(0, 0, 10, 10, 9, 9, 5, 5));
    EXPECT_FALSE(plm::BoxesOverlap(0, 0, 10, 10, 10, 0, 5, 5));
    EXPECT_FALSE(plm::BoxesOverlap(0, 0, 10, 10, 0, 10, 5, 5));
    // The centres are 10 apart and the radii sum to 10, so the circles touch, which counts; at
    // 10.1 they are apart.
    EXPECT_TRUE(plm::CirclesOverlap(0, 0, 5, 10, 0, 5));   // touching counts
    EXPECT_FALSE(plm::CirclesOverlap(0, 0, 5, 10.1f, 0, 5));
    // A centre at -3 with radius 3 reaches x 0, the box's left edge, and counts. At -3.5 it stops
    // half a pixel short. A zero radius inside the box still counts.
    EXPECT_TRUE(plm::CircleOverlapsBox(-3, 5, 3, 0, 0, 10, 10));
    EXPECT_FALSE(plm::CircleOverlapsBox(-3.5f, 5, 3, 0, 0, 10, 10));
    EXPECT_TRUE(plm::CircleOverlapsBox(5, 5, 0, 0, 0, 10, 10));  // centre inside
    // A 3-4-5 triangle gives an exact distance of 5.
    EXPECT_FLOAT_EQ(plm::PointDistance(0, 0, 3, 4), 5);
}

TEST_F(EngineTest, RandomSequenceRangesWithAFixedSeed) {
    // Reseeding with 7 must repeat the first five draws bit for bit, hence EXPECT_EQ on floats.
    plm::RandomizeSeed(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(plm::RandomNumber());
    plm::RandomizeSeed(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plm::RandomNumber(), first[i]);

    int lo = 100, hi = -100;
    // Over 20000 draws, RandomNumber stays in [0, 1). RandomInRange includes both ends, so -3 and
    // 4 must each appear. Equal bounds always give that bound.
    for (int i = 0; i < 20000; ++i) {
        float r = plm::RandomNumber();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        int v = plm::RandomInRange(-3, 4);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        EXPECT_EQ(plm::RandomInRange(3, 3), 3);
    }
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 4);

    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += plm::RandomChance(25) ? 1 : 0;
    // 25 percent of 10000 is 2500. The binomial spread is about 43, so 250 either side leaves a
    // wide margin. Chance 0 must never hit and 100 must always hit.
    EXPECT_NEAR(hits, 2500, 250);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(plm::RandomChance(0));
        EXPECT_TRUE(plm::RandomChance(100));
    }
}

TEST_F(EngineTest, BusyWaitSpinsOnTheClock) {
    // With one step per read every Peek advances the clock. BusyWait(25) must move it at least 25.
    // Waits of 0 and -5 together may cost at most two reads.
    clock->SetStepPerRead(1);
    uint32_t before = clock->Peek();
    plm::BusyWait(25);
    EXPECT_GE(clock->Peek() - before, 25u);
    before = clock->Peek();
    plm::BusyWait(0);
    plm::BusyWait(-5);
    EXPECT_LE(clock->Peek() - before, 2u);
    // A clock about to wrap does not make the wait endless.
    clock->Set(0xFFFFFFF0u);
    plm::BusyWait(40);
    SUCCEED();

    // On a clock that moves only when told to, the wait moves it to the deadline, no further
    // (a loop that read it would never end); across the wrap too.
    clock->SetStepPerRead(0);
    for (uint32_t start : {1000u, 0xFFFFFFF0u}) {
        clock->Set(start);
        plm::BusyWait(25);
        EXPECT_EQ(clock->Peek(), start + 25u);
        plm::BusyWait(-5);
        EXPECT_EQ(clock->Peek(), start + 25u);
    }
}

TEST_F(EngineTest, SmallHelpers) {
    // 50 frames per second fills every slot with 1000 / 50 = 20. At 30, 33.3 is rounded to 33,
    // checked in the last slot.
    plm::FillFrameTimes(50);
    for (int v : plm::State().FrameTimes) EXPECT_EQ(v, 20);
    plm::FillFrameTimes(30);
    EXPECT_EQ(plm::State().FrameTimes[9], 33);

    // The name is whatever follows the last backslash. A path without one comes back whole, and an
    // empty path gives an empty name.
    EXPECT_EQ(plm::FileNameFromPath("C:\\games\\t1.png"), "t1.png");
    EXPECT_EQ(plm::FileNameFromPath("plain.txt"), "plain.txt");
    EXPECT_EQ(plm::FileNameFromPath(""), "");

    EXPECT_EQ(plm::MakeColorARGB(255, 255, 0, 128), 0xFFFF0080u);
    EXPECT_EQ(plm::MakeColorARGB(2.5f, 3.5f, 0, 0), 0x02040000u);  // halves to even
    EXPECT_EQ(plm::MakeColorARGB(300, -20, 0, 0), 0xFF000000u);    // limited to 0..255

    plmtest::WriteFile(folder.file("one.bin"), "x");
    plmtest::WriteFile(folder.file("two.bin"), "xy");
    // FileHasData needs more than one byte: one byte gives false and two give true. A missing path
    // gives false, and so does a folder.
    EXPECT_FALSE(plm::FileHasData(folder.file("one.bin")));
    EXPECT_TRUE(plm::FileHasData(folder.file("two.bin")));
    EXPECT_FALSE(plm::FileHasData(folder.file("missing.bin")));
    EXPECT_FALSE(plm::FileHasData(folder.path()));  // a folder is not a file
}

}  // namespace

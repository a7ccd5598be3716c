/*
 * Checks the angle helpers against fixed rows. These cover the tables that BuildAngleTables writes
 * into the shared engine state, AngleBetweenPoints on the axes, the diagonals and points a hair
 * off an axis, and DirectionFromAngle, whose result is read back from the state's Rx and Ry. The
 * tests that read a table or call DirectionFromAngle build the tables first.
 */
#include "core/AngleProcs.h"

#include <map>

#include "EngineFixture.h"
#include "core/EngineState.h"

namespace {

using plmtest::EngineTest;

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
    // The rows show each table repeating every 360 degrees: indices 0, 360 and 720 hold the same
    // values, as do 359 and 719. In the radian table, entry 90 holds 270 degrees in radians; in
    // the math table, entry 0 holds 90.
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
    // AngleToDirectionTable cuts the circle into eight 45-degree sectors centred on multiples of
    // 45. So 22 still gives 0 and 23 gives 1, 67 gives 1 and 68 gives 2, 337 gives 7 and 338 wraps
    // back to 0.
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
        // Equal points give 180. A start 2.2e-7 off the axis must still land on 90, 180, 270 or
        // 360 within EXPECT_FLOAT_EQ's few-ulp tolerance.
        EXPECT_FLOAT_EQ(plm::AngleBetweenPoints(r.x1, r.y1, r.x2, r.y2), r.want)
            << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2;
    }
}


// DirectionFromAngle returns nothing and writes its vector to s.Rx and s.Ry, so each check reads
// the state right after the call that set it.
TEST_F(EngineTest, DirectionFromAngleWritesRxRy) {
    plm::BuildAngleTables();
    auto& s = plm::State();
    // Angle 0 points up and y grows downwards, so length 2 gives Rx 0 and Ry -2.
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

}  // namespace

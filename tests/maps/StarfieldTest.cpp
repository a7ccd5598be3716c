// The star set: depth steps, movement and re-entry at the opposite side, the three drawing modes,
// spin, colours, the blend cache and the limits of Init.
#include <cmath>

#include "SceneryFixture.h"
#include "core/DrawProcs.h"
#include "maps/Starfield.h"

namespace {

using plm::State;
namespace pf = plm::platform;

// Each test shares one star set drawn from texture slot 2, and the table helpers below. Star
// numbers run from 1 to Total().
class StarfieldTest : public plmtest::SceneryTest {
protected:
    void SetUp() override {
        SceneryTest::SetUp();
        // The clock fixture advances one millisecond on each reading here. The first test sets the
        // step back to 0 so that it can count Init's waits exactly.
        clock->SetStepPerRead(1);  // Init waits a millisecond a star
        // The frames used below are 8 x 6 with a one-pixel gutter, starting at (1, 2). Four frames
        // end at x = 1 + 3 x 9 + 8 = 36 and y = 8, so they fit inside this 64 x 16 texture.
        tex = Load(2, 64, 16);
        // Only the delta-scaled moves read this value. For example, direction 2 at speed 0.03
        // moves 2 x 0.03 x 10 = 0.6 pixels.
        State().Delta = 10;
    }
    // 20 stars of 8 x 6 frames (4 frames from (1, 2)) over (0, 0)-(200, 100).
    void Init20(bool rgb = false, bool rotate = false) { stars.Init(2, 1, 2, 8, 6, 4, 1, 0, 0, 200, 100, rgb, rotate); }
    // Reads the engine's own record, so tests can set Frame, Rotation and Color directly, past the
    // setters.
    plm::StarRecord& Star(int i) { return State().Stars.StarTable(i); }
    // Puts every star but `keep` out of the way (speed 0 in the middle) and star `keep` at (x, y).
    void Only(int keep, float x, float y, float speed) {
        for (int i = 1; i <= stars.Total(); ++i) {
            stars.X(i, 100);
            stars.Y(i, 50);
            stars.Speed(i, 0);
        }
        stars.X(keep, x);
        stars.Y(keep, y);
        stars.Speed(keep, speed);
    }
    plm::Starfield stars;
    pf::SurfaceId tex = 0;
};

TEST_F(StarfieldTest, InitWaitsAMillisecondAStarOnAClockThatMovesOnlyWhenTold) {
    clock->SetStepPerRead(0);
    const uint32_t before = clock->Peek();
    Init20();
    // With the step at 0, only Init's own waits move the clock: 20 stars give exactly 20 ms.
    EXPECT_EQ(clock->Peek() - before, 20u);
}

TEST_F(StarfieldTest, InitSpreadsTheStarsOverTwentyDepthStepsInsideTheRoundedRectangle) {
    const uint32_t before = clock->Peek();
    // A Total20 of 10 gives 10 x 20 = 200 stars. The bounds round half to even: 10.5 gives 10,
    // 20.5 gives 20, 100.5 gives 100, and 51.5 gives 52.
    stars.Init(2, 0, 0, 8, 6, 4, 10, 10.5f, 20.5f, 100.5f, 51.5f, false, false);
    ASSERT_EQ(stars.Total(), 200);
    EXPECT_GE(clock->Peek() - before, 200u);  // a millisecond a star
    const plm::StarSet& s = State().Stars;
    EXPECT_EQ(s.StarXMin, 10);  // halves to even
    EXPECT_EQ(s.StarYMin, 20);
    EXPECT_EQ(s.StarXMax, 100);
    EXPECT_EQ(s.StarYMax, 52);
    for (int i = 1; i <= 200; ++i) {
        // The depth runs in twentieths across the set. Star 200 has depth 199 x 20 / 200 = 19.9,
        // which gives speed 0.0399 and scale 0.5 + 19.9 x 0.07625 = 2.017375, under the bounds
        // checked below.
        const double depth = (i - 1) * 20.0 / 200;
        EXPECT_NEAR(stars.Speed(i), depth * 0.001 + 0.02, 1e-5) << i;
        EXPECT_NEAR(stars.Scaled(i), depth * 0.07625 + 0.5, 1e-4) << i;
        EXPECT_GE(stars.X(i), 10);
        EXPECT_LE(stars.X(i), 100);
        EXPECT_GE(stars.Y(i), 20);
        EXPECT_LE(stars.Y(i), 52);
        EXPECT_GE(Star(i).Frame, 0);
        EXPECT_LE(Star(i).Frame, 3);
        EXPECT_EQ(Star(i).Color, 0xFFFFFFFFu);
        EXPECT_EQ(Star(i).Rotation, 0);
    }
    EXPECT_FLOAT_EQ(stars.Speed(1), 0.02f);
    EXPECT_FLOAT_EQ(stars.Scaled(1), 0.5f);
    EXPECT_LT(stars.Speed(200), 0.04f);
    EXPECT_LT(stars.Scaled(200), 2.025f);
}

TEST_F(StarfieldTest, InitCountsTotalsBelowOneAsOneAndRefusesATotalThatWouldOverflow) {
    // A Total20 of 0, and a negative one, both count as 1, so the set holds 20 stars.
    stars.Init(2, 0, 0, 8, 6, 4, 0, 0, 0, 10, 10, false, false);
    EXPECT_EQ(stars.Total(), 20);
    stars.Init(2, 0, 0, 8, 6, 4, -7, 0, 0, 10, 10, false, false);
    EXPECT_EQ(stars.Total(), 20);
    stars.X(3, 7.5f);
    // 20 x 2^31 / 10 overflows 32 bits and would wait for weeks: refused, the old set stays.
    stars.Init(2, 0, 0, 8, 6, 4, 214748364, 0, 0, 500, 500, false, false);
    stars.Init(2, 0, 0, 8, 6, 4, plm::kMaxStarTotal20 + 1, 0, 0, 500, 500, false, false);
    // Neither refused call replaces the set. Its total, star 3's moved x and the XMax of the
    // earlier 0..10 rectangle all stay as they were.
    EXPECT_EQ(stars.Total(), 20);
    EXPECT_EQ(stars.X(3), 7.5f);
    EXPECT_EQ(State().Stars.StarXMax, 10);
    auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(plmtest::Undated(log[1]), "Total20 passed to Starfield.Init above 3276.");
}

TEST_F(StarfieldTest, StarsLeavingTheRectangleComeBackExactlyAtTheOppositeSide) {
    Init20();
    struct Case {
        float x, y, xDir, yDir;
        bool wrapsX, wrapsY;
        float endX, endY;  // the side it comes back on; the other axis is random
    };
    // endX and endY are checked only on the axis that wraps. For example, 199 + 1000 x 0.02 = 219
    // lands at exactly 0, not 19.
    for (const Case& c : std::vector<Case>{
             {199, 50, 1000, 0, true, false, 0, 0},     // far past the right side: overshoot dropped
             {1, 50, -1000, 0, true, false, 200, 0},    // past the left
             {100, 99, 0, 1000, false, true, 0, 0},     // past the bottom
             {100, 1, 0, -1000, false, true, 0, 100},   // past the top
             {200, 100, 0, 0, false, false, 200, 100},  // on the corner: stays
             {0, 0, 0, 0, false, false, 0, 0},
         }) {
        // Reset for each case, since the previous case moved star 5.
        Only(5, c.x, c.y, 0.02f);
        stars.Render(c.xDir, c.yDir, false);
        if (c.wrapsX) {
            EXPECT_EQ(stars.X(5), c.endX) << c.x;
            EXPECT_GE(stars.Y(5), 0);
            EXPECT_LE(stars.Y(5), 100);
        } else if (c.wrapsY) {
            EXPECT_EQ(stars.Y(5), c.endY) << c.y;
            EXPECT_GE(stars.X(5), 0);
            EXPECT_LE(stars.X(5), 200);
        } else {
            EXPECT_EQ(stars.X(5), c.endX);
            EXPECT_EQ(stars.Y(5), c.endY);
        }
        EXPECT_EQ(stars.X(6), 100);  // the still stars stay
    }
}

TEST_F(StarfieldTest, MovementIsTheDirectionTimesTheStarsSpeedAndOptionallyDelta) {
    Init20();
    Only(4, 50, 50, 0.03f);
    stars.Render(2, -1, false);
    // The move without delta is 50 + 2 x 0.03 = 50.06 and 50 - 0.03 = 49.97.
    EXPECT_FLOAT_EQ(stars.X(4), 50.06f);
    EXPECT_FLOAT_EQ(stars.Y(4), 49.97f);
    // The delta-scaled move is 2 x 0.03 x 10 = 0.6 and -1 x 0.03 x 10 = -0.3, added to the
    // previous position.
    stars.RenderStretchDirection(2, -1, 0, 1, true);  // Delta 10
    EXPECT_FLOAT_EQ(stars.X(4), 50.66f);
    EXPECT_FLOAT_EQ(stars.Y(4), 49.67f);
}

TEST_F(StarfieldTest, PlainDrawingCentresEachStarWithItsOwnScaleAndRotation) {
    Init20();
    Only(3, 50.7f, 40.2f, 0);
    Star(3).Frame = 2;
    stars.Scaled(3, 1.5f);
    Star(3).Rotation = 90;
    device->ClearCalls();
    stars.Render(0, 0, false);
    auto d = Draws();
    ASSERT_EQ(d.size(), 20u);
    // Draws come out in star order, so index 2 is star 3.
    const plmtest::BatchDraw& s = d[2];
    EXPECT_EQ(s.texture, tex);
    EXPECT_EQ(s.src.left, 1 + 2 * 9);  // frames 8 wide with a one-pixel gutter
    // The right edge is left + 8 and the bottom is top + 6, for frame 2's cell in the strip.
    EXPECT_EQ(s.src.right, 27);
    EXPECT_EQ(s.src.top, 2);
    EXPECT_EQ(s.src.bottom, 8);
    EXPECT_EQ(s.scaling.x, 1.5f);
    EXPECT_EQ(s.scaling.y, 1.5f);
    EXPECT_EQ(s.centre.x, 6);        // (8 \ 2) x 1.5
    EXPECT_EQ(s.centre.y, 4.5f);     // (6 \ 2) x 1.5
    EXPECT_EQ(s.translation.x, 44);  // Int(50.7) - 12 \ 2
    EXPECT_EQ(s.translation.y, 36);  // Int(40.2) - 9 \ 2
    EXPECT_EQ(s.rotation, plm::DegreeToRad(90));
    EXPECT_EQ(s.color, 0xFFFFFFFFu);
}

TEST_F(StarfieldTest, StretchedDrawingTurnsEveryStarByTheAngleAndStretchesItsHeight) {
    Init20(false, true);
    Only(3, 50, 40, 0);
    stars.Scaled(3, 2);
    device->ClearCalls();
    stars.RenderStretchDirection(0, 0, 45, 3, false);
    auto d = Draws();
    ASSERT_EQ(d.size(), 20u);
    for (const auto& s : d) EXPECT_EQ(s.rotation, plm::DegreeToRad(45));  // the stars' own rotations unused
    EXPECT_EQ(d[2].scaling.x, 2);
    EXPECT_EQ(d[2].scaling.y, 6);
    EXPECT_EQ(d[2].centre.x, 8);        // (8 \ 2) x 2
    // The stretch multiplies only the height: 6 x 2 x 3 = 36 drawn, so the centre is 18 and the
    // top is 40 - 18 = 22.
    EXPECT_EQ(d[2].centre.y, 18);       // (6 \ 2) x 2 x 3
    EXPECT_EQ(d[2].translation.x, 42);  // 50 - 16 \ 2
    EXPECT_EQ(d[2].translation.y, 22);  // 40 - 36 \ 2
}

TEST_F(StarfieldTest, StretchAlongAnAngleMovesTheStarsThatWayAndLeavesTheVectorInRxRy) {
    Init20();
    Only(7, 100, 50, 0.025f);
    stars.RenderStretchAngle(0, 1, 2, false);
    // Angle 0 points up: the unit vector (0, -1) is left in Rx, Ry.
    EXPECT_NEAR(State().Rx, 0, 1e-6);
    EXPECT_FLOAT_EQ(State().Ry, -1);
    EXPECT_NEAR(stars.X(7), 100, 1e-5);
    EXPECT_FLOAT_EQ(stars.Y(7), 49.975f);      // up by its speed
    stars.RenderStretchAngle(90, 2, 2, true);  // right, 2 x speed x Delta
    EXPECT_FLOAT_EQ(State().Rx, 2);
    // Angle 90 at factor 2 with delta moves 2 x 0.025 x 10 = 0.5 to the right.
    EXPECT_NEAR(stars.X(7), 100.5, 1e-4);
    EXPECT_EQ(Draws().back().rotation, plm::DegreeToRad(90));
    // Angles outside the tables' 0..720 read them through the wrapping helpers.
    for (float a : {-90.0f, 1000.0f, 1e30f, NAN}) {
        device->ClearCalls();
        stars.RenderStretchAngle(a, 1, 1, false);
        stars.RenderStretchDirection(0, 0, a, 1, false);
        // Each of the two calls draws all 20 stars, even for NaN and huge angles.
        EXPECT_EQ(Draws().size(), 40u);
    }
}

TEST_F(StarfieldTest, PlainDrawingSpinsOnTheFrameTimeAndWrapsPast359) {
    Init20();
    Only(2, 50, 50, 0);
    State().Delta = 20;
    stars.Configure(2, 255, 0.5f);
    Star(2).Rotation = 350;
    // The spin is Configure's rate times Delta: 0.5 x 20 = 10 degrees per render.
    stars.Render(0, 0, false);  // 350 + 0.5 x 20 = 360, above 359
    EXPECT_EQ(Star(2).Rotation, 0);
    stars.Configure(2, 255, -0.5f);
    Star(2).Rotation = 5;
    stars.Render(0, 0, false);  // -5
    // Below 0 the rotation jumps to 359, not to 355. Likewise, past 359 it jumped to 0 above, not
    // to the remainder.
    EXPECT_EQ(Star(2).Rotation, 359);
    stars.RenderStretchDirection(0, 0, 0, 1, false);  // stretched drawing does not spin
    EXPECT_EQ(Star(2).Rotation, 359);
}

TEST_F(StarfieldTest, ConfigureAndAlphaRecolourWhiteOrWithANewRandomTint) {
    Init20();
    stars.Configure(4, 127.5f, 0);
    // The alpha 127.5 rounds to 128, which is 0x80 in the top byte of the colour.
    EXPECT_EQ(stars.Alpha(4), 128);
    EXPECT_EQ(Star(4).Color, 0x80FFFFFFu);
    stars.Alpha(4, 10);
    EXPECT_EQ(Star(4).Color, 0x0AFFFFFFu);

    Init20(true);
    // A tint keeps each of red, green and blue at 90 or above, and carries the given alpha in the
    // top byte.
    auto tinted = [](uint32_t c, uint32_t alpha) {
        for (int shift : {0, 8, 16}) {
            uint32_t v = (c >> shift) & 0xFF;
            if (v < 90) return false;
        }
        return (c >> 24) == alpha;
    };
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(tinted(Star(i).Color, 255)) << std::hex << Star(i).Color;
    stars.Alpha(4, 64);
    EXPECT_TRUE(tinted(Star(4).Color, 64));
    // Re-entry gives a new tint, keeping the alpha.
    const uint32_t before = Star(4).Color;
    // Speed 1 x 10 pushes the star from 199 to 209, past the right side, so it re-enters at 0 with
    // a fresh tint.
    Only(4, 199, 50, 1);
    stars.Render(10, 0, false);
    EXPECT_EQ(stars.X(4), 0);
    EXPECT_TRUE(tinted(Star(4).Color, 64));
    EXPECT_NE(Star(4).Color, before);
}

TEST_F(StarfieldTest, StarNumbersOutsideTheSetAreIgnored) {
    Init20();
    // Covers 0, negatives, one past Total and a huge index. Setters do nothing and getters read 0.
    for (int i : {0, -1, 21, 1 << 30}) {
        stars.X(i, 5);
        stars.Configure(i, 3, 1);
        stars.Alpha(i, 3);
        EXPECT_EQ(stars.X(i), 0);
        EXPECT_EQ(stars.Alpha(i), 0);
        EXPECT_EQ(stars.Speed(i), 0);
    }
    EXPECT_EQ(stars.Total(), 20);
}

TEST_F(StarfieldTest, BlendStatesGoToTheDeviceOnceAndAnEmptySlotDrawsNothingButMoves) {
    stars.Render(1, 0, false);  // before any Init: no stars, nothing drawn
    EXPECT_TRUE(Draws().empty());
    Init20();
    stars.SetRenderState(5, 2);
    stars.Render(0, 0, false);
    stars.Render(0, 0, false);
    // The second render sends no states: the cache already holds 5 and 2, so only one pair for
    // each of states 19 and 20 reaches the device.
    EXPECT_EQ(RenderStates(), (std::vector<std::pair<int64_t, int64_t>>{{19, 5}, {20, 2}}));
    EXPECT_EQ(Draws().size(), 40u);

    device->ClearCalls();
    // Clearing the cache would normally resend both states. That neither they nor any draw appear
    // shows the empty slot skips the whole drawing step.
    State().BlendSrcCache = State().BlendDestCache = -1;
    State().Stars.StarTexture = 3;  // empty slot
    Only(1, 50, 50, 0.5f);
    stars.Render(2, 0, false);
    EXPECT_TRUE(Draws().empty());
    EXPECT_TRUE(RenderStates().empty());
    // The star still moves 2 x 0.5 = 1 pixel with nothing drawn.
    EXPECT_EQ(stars.X(1), 51);
}

}  // namespace

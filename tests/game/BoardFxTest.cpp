// Backing plates, the board shake, the fireworks and the wipe in the headless game.
#include <set>
#include <utility>
#include <vector>

#include "FxFixture.h"
#include "common/Convert.h"
#include "core/EngineState.h"
#include "game/BoardFx.h"

namespace {

using plm::platform::Call;
using tessaly::E;
using tessaly::Game;
namespace media = tessaly::media;

// Put and At use the third argument 1, the same one FindCell takes in the wipe test; At reads back
// the whole part through plm::Int.
class BoardFxTest : public plmtest::FxTest {
protected:
    static void Put(int x, int y, int value) {
        E().Map()->Value(static_cast<float>(x), static_cast<float>(y), 1, static_cast<float>(value));
    }
    static int At(int x, int y) { return plm::Int(E().Map()->Value(static_cast<float>(x), static_cast<float>(y), 1)); }

    // A plate draw: its source and where its top-left corner lands.
    struct Plate {
        int srcX, srcY, w, h;
        float x, y;
        uint32_t alpha;
        // The defaulted comparison lets EXPECT_EQ compare whole plate lists, order included.
        bool operator==(const Plate&) const = default;
    };
    // Each recorded draw becomes a plate: width and height from its source rect, top-left corner
    // from translation floats 5 and 6, alpha from the colour's top byte.
    std::vector<Plate> Plates() const {
        std::vector<Plate> v;
        for (const Call& c : Draws())
            v.push_back({c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, c.floats[5],
                          c.floats[6], c.color >> 24});
        return v;
    }
    // The expected plate for a gem kind takes its source rect from media::BackingPlate.
    static Plate PlateOf(int kind, float x, float y, uint32_t alpha = 255) {
        const media::Rect r = media::BackingPlate(kind);
        return {r.x, r.y, r.w, r.h, x, y, alpha};
    }
};

TEST_F(BoardFxTest, BoardGemsOfKinds1To19GetAPlateCentredOnTheirCell) {
    Put(6, 2, tessaly::KindFirstValue(1));
    Put(17, 17, tessaly::KindFirstValue(19));
    // Adding 12 to the kind's first value still draws kind 7's plate.
    Put(10, 9, tessaly::KindFirstValue(7) + 12);  // a bomb in an animation frame
    // Checker and wall tiles in row 3 get no plate at all.
    Put(7, 3, media::kCheckerTile);
    Put(8, 3, media::kCheckerTile + 1);
    Put(9, 3, media::kWallTile);
    Put(9, 1, tessaly::KindFirstValue(2));   // the incoming row gets none
    Put(5, 10, tessaly::KindFirstValue(2));  // nor a cell beside the board
    E().Map()->ScreenX(22);
    E().Map()->ScreenY(-4);
    Frame(16, [] { tessaly::RenderCellMarks(); });
    // Row by row: cell (X, Y) centred at (32 X + 16 + 22, 32 Y + 16 - 4), the 48 x 48 plate 24 up and left.
    EXPECT_EQ(Plates(), (std::vector<Plate>{PlateOf(1, 6 * 32 + 14, 2 * 32 - 12), PlateOf(7, 10 * 32 + 14, 9 * 32 - 12),
                                            PlateOf(19, 17 * 32 + 14, 17 * 32 - 12)}));
}

TEST_F(BoardFxTest, FallingGemsGetAPlateAtTheirOwnAlpha) {
    plm::Sprite& s = *E().Sprite();
    // Each falling gem is an active 32 x 32 sprite whose ID1 holds the first value of its kind, as
    // on the board.
    auto falling = [&](int sprite, int kind, float x, float y, int id2) {
        s.Activate(sprite, x, y, 1, 0, 0, 0, 0, 32, 32, true, true);
        s.ID1(sprite, tessaly::KindFirstValue(kind));
        s.ID2(sprite, id2);
    };
    falling(21, 3, 200, 100, 0);
    // A half-faded gem passes its alpha 128 on to its plate.
    s.Alpha(21, 128);
    falling(22, 4, 300, 100, 1);   // a flying tile of a board-clear effect
    falling(23, 5, 300, 200, 0);
    s.Enabled(23, false);
    falling(24, 20, 300, 300, 0);  // a falling checker or wall tile has no plate to read
    falling(25, 21, 300, 400, 0);
    falling(20, 6, 300, 500, 0);   // a sparkle copy, outside the falling range
    falling(224, 18, 400.5f, 60, 0);
    Frame(16, [] { tessaly::RenderSpriteMarks(); });
    // Sprite x + half size 16 + screen offset 20 - 24 gives 212 for sprite 21; sprite 224's 400.5
    // gives 412.5 and its plate lands on 412. Only sprites 21 and 224 qualify.
    EXPECT_EQ(Plates(), (std::vector<Plate>{PlateOf(3, 200 + 16 + 20 - 24, 100 + 16 - 6 - 24, 128),
                                            PlateOf(18, 412, 60 + 16 - 6 - 24)}));
}

TEST_F(BoardFxTest, TheShakeJumpsAroundTheRestPositionAndEndsExactlyOnIt) {
    struct Case {
        float timer, delta;
        int shakenFrames;
    };
    // 100 ms at 30 ms a frame: three shaken frames, the fourth ends it. A negative timer still
    // runs one frame, then rests.
    for (const Case& c : {Case{100, 30, 3}, Case{-5, 16, 0}, Case{1000, 16, 62}}) {
        SCOPED_TRACE(c.timer);
        Game().Fx.ShakeTimer = c.timer;
        std::set<std::pair<int, int>> seen;
        // Each shaken frame must leave the board within 2 pixels of its rest position (20, -6)
        // with the timer still running.
        for (int f = 0; f < c.shakenFrames; ++f) {
            Frame(c.delta, [] { tessaly::ShakeBoard(); });
            const int x = E().Map()->ScreenX(), y = E().Map()->ScreenY();
            EXPECT_TRUE(x >= 18 && x <= 22 && y >= -8 && y <= -4) << x << "," << y;
            seen.insert({x, y});
            EXPECT_NE(Game().Fx.ShakeTimer, 0);
        }
        // At 16 ms a frame, 1000 ms lasts 62 shaken frames (62 x 16 = 992), enough to demand more
        // than ten distinct positions.
        if (c.shakenFrames > 50) {
            EXPECT_GT(seen.size(), 10u) << "the board jumps about";
        }
        // The frame that ends the shake zeroes the timer and puts the board back exactly on (20,
        // -6).
        Frame(c.delta, [] { tessaly::ShakeBoard(); });
        EXPECT_EQ(Game().Fx.ShakeTimer, 0);
        EXPECT_EQ(E().Map()->ScreenX(), 20);
        EXPECT_EQ(E().Map()->ScreenY(), -6);
        // With the timer at zero, ShakeBoard leaves a moved board where it is.
        E().Map()->ScreenX(3);
        Frame(c.delta, [] { tessaly::ShakeBoard(); });
        EXPECT_EQ(E().Map()->ScreenX(), 3) << "no shake, no move";
    }
}

TEST_F(BoardFxTest, FireworksBurstFromTheFirstFrameUntilTheirTimerEnds) {
    plm::ExplosionPool& pool = plm::State().Explosions;
    Game().Fx.FireworksTimer = 3000;
    Frame(16, [] { tessaly::RenderFireworks(); });
    EXPECT_EQ(pool.ExplosionCursor(2), 1) << "the first burst on the first frame, in group 2";
    EXPECT_EQ(pool.ExplosionCursor(1), 0);
    EXPECT_EQ(Game().Fx.FireworksSound, 1) << "sample 4 first";
    EXPECT_GE(Game().Fx.FireworksDelay, 0);
    EXPECT_LE(Game().Fx.FireworksDelay, 500);
    // The first record checked sits at ExplosionsToWrap + 1 and runs with source and destination
    // modes 5 and 2.
    const plm::ExplosionRecord& first = pool.ExplosionTable(pool.ExplosionsToWrap + 1);
    EXPECT_TRUE(first.Running);
    EXPECT_EQ(first.SourceMode, 5);
    EXPECT_EQ(first.DestinationMode, 2);

    int bursts = 1, frames = 1;
    int sound = Game().Fx.FireworksSound;
    // The 1000-frame cap keeps a timer that never ends from hanging the test.
    while (Game().Fx.FireworksTimer > 0 && frames < 1000) {
        const int before = pool.ExplosionCursor(2);
        Frame(16, [] { tessaly::RenderFireworks(); });
        ++frames;
        // A moved group-2 cursor marks a new burst, and each burst switches FireworksSound between
        // 0 and 1.
        if (pool.ExplosionCursor(2) != before) {
            ++bursts;
            EXPECT_EQ(Game().Fx.FireworksSound, 1 - sound) << "the two samples in turn";
            sound = Game().Fx.FireworksSound;
        }
    }
    EXPECT_EQ(frames, 188);  // 3000 ms of 16 ms frames: the timer falls below 1 on the 188th
    EXPECT_GE(bursts, 6);
    const int last = pool.ExplosionCursor(2);
    // A further 100 frames, 1600 ms, must start no burst.
    for (int f = 0; f < 100; ++f) Frame(16, [] { tessaly::RenderFireworks(); });
    EXPECT_EQ(pool.ExplosionCursor(2), last) << "no burst once the timer has ended";
}

TEST_F(BoardFxTest, TheWipeEmptiesTheBoardAndLaysItsWallsAndFloor) {
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 25; ++x) Put(x, y, 1 + (x + y) % 40);
    E().Map()->SetAnimating(8, 8, 0.01f, 1, 31, 0, 0, 1);
    // The animation must be set first, or its check after the wipe would prove nothing.
    ASSERT_TRUE(plm::State().Map.FindCell(1, 8, 8)->IsAnimating);
    tessaly::WipeBoard();
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 25; ++x) {
            // Walls stand in columns 5 and 18 from row 0 to 16, the floor joins them along row 18
            // in columns 6 to 17, and row 17 and all other cells are left empty.
            const bool wall = (x == 5 || x == 18) && y <= 16;
            const bool floor = y == 18 && x >= 6 && x <= 17;
            EXPECT_EQ(At(x, y), wall || floor ? media::kWallTile : 0) << x << "," << y;
        }
    // The wipe also stops cell (8, 8) animating.
    EXPECT_FALSE(plm::State().Map.FindCell(1, 8, 8)->IsAnimating);
}

}  // namespace

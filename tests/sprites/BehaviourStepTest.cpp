// The behaviour step: start delays, the turn-off routine ending the step, the order of the
// sub-steps, pausing and resuming, and the queries of the behaviour.
#include <gtest/gtest.h>

#include <vector>

#include "sprites/BehaviourFixture.h"
#include "sprites/SpriteStep.h"

namespace {

using plmtest::BehaviourTest;

// With Delta 10, each Render takes 10 from the delay; the Move set before the delay is held until
// it ends.
TEST_F(BehaviourTest, DelayWaitsOffThenStartsTheWaitingBehaviour) {
    On(1, 100, 100);
    engine.Move(1, 0.1f, 0, 0, 0, 800, 600, 0);
    engine.Delay(1, 25);
    EXPECT_FALSE(sprite.Enabled(1));
    EXPECT_EQ(engine.Delay(1), 25);
    // Sprite 1 lies in both ranges checked here, 1 to 3 and 1 to 1.
    EXPECT_TRUE(engine.IsAnyOfTheseDelaying(1, 3));
    EXPECT_TRUE(engine.IsAnyOfTheseOnOrDelaying(1, 1));
    Frames(2);  // 25 -> 15 -> 5
    EXPECT_FALSE(sprite.Enabled(1));
    EXPECT_EQ(engine.Delay(1), 5);
    // 5 - 10 drops below 1: the sprite turns on with Move's engine type 1, but the step that moves
    // it only runs in the next frame, where 0.1 x 10 adds 1 to X.
    Frames(1);  // below 1: on, the behaviour starts next frame
    EXPECT_TRUE(sprite.Enabled(1));
    EXPECT_EQ(engine.GetEngineType(1), 1);
    EXPECT_FLOAT_EQ(sprite.X(1), 100);
    Frames(1);
    EXPECT_FLOAT_EQ(sprite.X(1), 101);
    EXPECT_FALSE(engine.IsAnyOfTheseDelaying(1, 3));
}

// The delay is rounded after each subtraction, halves to even: from 1, Delta 0.5 leaves 0.5,
// rounding to 0, and starts the sprite; 0.4 leaves 0.6, rounding back to 1; 0.6 leaves 0.4,
// rounding to 0.
TEST_F(BehaviourTest, DelayRoundsEachFrameSoSmallDeltasNeverCountDown) {
    struct Case {
        float delta;
        bool startsInFirstFrame;
    };
    // 1 - 0.5 rounds to 0 (halves to even); 1 - 0.4 rounds back to 1, and so for any delay.
    for (Case c : {Case{0.5f, true}, Case{0.4f, false}, Case{0.6f, true}}) {
        On(1, 0, 0);
        engine.Delay(1, 1);
        SetDelta(c.delta);
        Frames(1);
        EXPECT_EQ(sprite.Enabled(1), c.startsInFirstFrame) << c.delta;
    }
    On(2, 0, 0);
    engine.Delay(2, 300);
    SetDelta(0.4f);
    // 300 - 0.4 = 299.6 rounds back to 300 in each of the 50 frames.
    Frames(50);
    EXPECT_EQ(engine.Delay(2), 300);
}

TEST_F(BehaviourTest, DelayZeroCancelsTheWaitButLeavesTheSpriteOff) {
    On(1, 0, 0);
    engine.Delay(1, 100);
    // Zero ends the wait without turning the sprite back on, so it stays off through the frames
    // below.
    engine.Delay(1, 0);
    EXPECT_EQ(engine.Delay(1), 0);
    Frames(20);
    EXPECT_FALSE(sprite.Enabled(1));
    engine.Delay(1, -5);  // below 0 counts as 0
    EXPECT_EQ(engine.Delay(1), 0);
}

TEST_F(BehaviourTest, OffSpriteRunsNothing) {
    On(1, 100, 100);
    engine.Move(1, 1, 0, 0, 0, 800, 600, 0);
    engine.SetScaling(1, 1, 0.01f, 0, 10, 0, 0, true);
    // A disabled sprite skips both the Move and the scaling, so X and scale stay as set.
    sprite.Enabled(1, false);
    Frames(5);
    EXPECT_FLOAT_EQ(sprite.X(1), 100);
    EXPECT_FLOAT_EQ(sprite.Scaled(1), 1);
}

TEST_F(BehaviourTest, TurnOffEndsTheStepBeforeTheEffects) {
    On(1, 100, 100);
    engine.Move(1, 0.1f, 0, 0, 0, 101.5f, 600, 0);
    engine.SetScaling(1, 1, 0.01f, 0, 10, 0, 0, true);
    engine.SetRotating(1, 0, 1, 0, 360, 0, 0, true);
    // The first step moves X from 100 to 101 and scales by 0.01 x 10, returning true since the
    // sprite carries on.
    EXPECT_TRUE(plm::StepSpriteBehaviour(1));
    EXPECT_FLOAT_EQ(Row(1).Scaled, 1.1f);
    EXPECT_FALSE(plm::StepSpriteBehaviour(1));  // X 102 is past 101.5
    EXPECT_FALSE(sprite.Enabled(1));
    EXPECT_EQ(engine.GetEngineType(1), 0);
    EXPECT_EQ(engine.Delay(1), 0);
    // In the turn-off step neither scaling nor rotation runs, so the scale stays 1.1 and the
    // rotation stays at the 1 x 10 degrees of the first step.
    EXPECT_FLOAT_EQ(Row(1).Scaled, 1.1f);  // the frame of the turn-off keeps the last effects
    EXPECT_FLOAT_EQ(Row(1).Rotate, 10);
}

TEST_F(BehaviourTest, TypesWithoutBehaviourStillRunTheirEffects) {
    // None of these engine types moves the sprite by XDir, but the rotation effect still adds 10
    // degrees in the frame.
    for (int32_t type : {0, 15, 16, 35, 47, -3}) {
        On(1, 50, 50);
        Row(1).EngineType = type;
        Row(1).XDir = 1;
        engine.SetRotating(1, 0, 1, 0, 360, 0, 0, true);
        Frames(1);
        EXPECT_FLOAT_EQ(sprite.X(1), 50) << type;
        EXPECT_FLOAT_EQ(Row(1).Rotate, 10) << type;
        EXPECT_TRUE(sprite.Enabled(1)) << type;
    }
}

TEST_F(BehaviourTest, ResumeRestoresWhatThePauseStored) {
    enum Call { Pong, Move, MoveTo, Wait, Run, Pause, Resume, TurnOff, Reuse };
    struct Case {
        const char* name;
        std::vector<Call> calls;
        int32_t type;  // EngineType after the calls
    };
    // A pause stores the type running then, a stopped one's 0 too; only a second pause straight
    // after the first keeps what the first stored. A reused sprite starts unpaused, and so does a
    // move that a start delay begins.
    const std::vector<Case> cases = {
        {"pause, resume", {Pong, Pause, Resume}, 2},
        {"pause twice, resume", {Pong, Pause, Pause, Resume}, 2},
        {"pause twice", {Pong, Pause, Pause}, 0},
        {"stopped after a resume, paused, resumed", {Pong, Pause, Resume, TurnOff, Pause, Resume}, 0},
        {"reused, moved, stopped, paused, resumed", {Pong, Pause, Reuse, Move, TurnOff, Pause, Resume}, 0},
        {"a new move between two pauses", {Pong, Pause, Move, Pause, Resume}, 1},
        {"a stopped new move between two pauses", {Pong, Pause, Move, TurnOff, Pause, Resume}, 0},
        {"stopped while paused, paused again", {Pong, Pause, TurnOff, Pause, Resume}, 0},
        {"resumed twice around a new move", {Pong, Pause, Resume, Move, Resume}, 2},
        {"never paused, resumed", {Pong, Resume}, 0},
        {"paused while waiting, started by the delay, arrived, paused, resumed", {MoveTo, Wait, Pause, Run, Pause, Resume}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh table with sprite 1 reactivated, so nothing carries over
        // from the case before.
        sprite.Init(10);
        On(1, 0, 0);
        for (Call call : c.calls) {
            switch (call) {
                // Pong leaves engine type 2 and Move type 1, the values the cases expect after a
                // resume.
                case Pong: engine.Pong(1, 0.1f, 0.1f, -100, -100, 100, 100, 0); break;
                case Move: engine.Move(1, 0.1f, 0, -100, -100, 100, 100, 0); break;
                case MoveTo: engine.MoveToXY(1, 30, 0, 0.1f); break;
                case Wait: engine.Delay(1, 20); break;
                // 60 frames at Delta 20 give 1200 ms: enough to finish the 20 ms delay and the
                // 30-pixel MoveToXY at 0.1 a millisecond; Delta is then put back to 10.
                case Run:
                    SetDelta(20);
                    Frames(60);
                    SetDelta(10);
                    break;
                case Pause: engine.PauseMovement(1); break;
                case Resume: engine.ResumeMovement(1); break;
                case TurnOff: engine.TurnOffMovement(1); break;
                case Reuse: On(1, 0, 0); break;
            }
        }
        EXPECT_EQ(engine.GetEngineType(1), c.type) << c.name;
        EXPECT_TRUE(sprite.Enabled(1)) << c.name;
    }
}

TEST_F(BehaviourTest, QueriesOfTheBehaviour) {
    On(1, 0, 0);
    engine.Move(1, 0.25f, -0.5f, -100, -100, 100, 100, 0);
    const plm::PLMXY v = engine.GetMoveDirection(1);
    EXPECT_FLOAT_EQ(v.X, 0.25f);
    EXPECT_FLOAT_EQ(v.Y, -0.5f);
    EXPECT_TRUE(engine.IsMoving(1));
    // Sprite 1, the only one on, is outside both of these pairs, and it is not delaying, so the
    // check over -5 to 500 is false too.
    EXPECT_FALSE(engine.IsAnyOfTheseOnOrDelaying(3, 2));
    EXPECT_FALSE(engine.IsAnyOfTheseOnOrDelaying(2, 10));
    EXPECT_FALSE(engine.IsAnyOfTheseDelaying(-5, 500));
    engine.SetMiscAddXY(0.5f, -1);
    EXPECT_FLOAT_EQ(plm::State().MiscAddX, 0.5f);
    EXPECT_FLOAT_EQ(plm::State().MiscAddY, -1);
    // A number outside the table is refused.
    engine.Move(99, 1, 1, 0, 0, 1, 1, 0);
    EXPECT_EQ(engine.GetEngineType(99), 0);
    EXPECT_FALSE(engine.IsMoving(0));
}

}  // namespace

#include "core/ClockProcs.h"

#include "EngineFixture.h"
#include "core/EngineState.h"

namespace {

using plmtest::EngineTest;

TEST_F(EngineTest, BusyWaitSpinsOnTheClock) {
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


TEST_F(EngineTest, FrameTimesFillTheRing) {
    plm::FillFrameTimes(50);
    for (int v : plm::State().FrameTimes) EXPECT_EQ(v, 20);
    plm::FillFrameTimes(30);
    EXPECT_EQ(plm::State().FrameTimes[9], 33);
}

}  // namespace

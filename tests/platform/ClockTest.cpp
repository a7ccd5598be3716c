// The real clock's wait: it ends on or after its deadline, reports the reading that showed it,
// and takes a deadline behind the clock (also across the 32-bit wrap) as passed.
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

TEST(SteadyClock, WaitUntilEndsOnItsDeadlineAndPastDeadlinesReturnAtOnce) {
    auto clock = plm::platform::CreateSteadyClock();
    for (uint32_t ahead : {0u, 1u, 3u, 12u}) {
        SCOPED_TRACE(ahead);
        const uint32_t deadline = clock->NowMs() + ahead;
        const uint32_t reading = clock->WaitUntil(deadline);
        EXPECT_GE(static_cast<int32_t>(reading - deadline), 0);
        EXPECT_GE(static_cast<int32_t>(clock->NowMs() - deadline), 0);
    }
    // Behind the clock, by a little or by nearly half the counter: no wait; the reading is now.
    for (uint32_t behind : {1u, 1000u, 0x7FFFFFF0u}) {
        SCOPED_TRACE(behind);
        const uint32_t now = clock->NowMs();
        const uint32_t reading = clock->WaitUntil(now - behind);
        EXPECT_LT(reading - now, 1000u);
    }
}

}  // namespace

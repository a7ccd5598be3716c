#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace plm::platform {

uint32_t Clock::WaitUntil(uint32_t deadline) {
    uint32_t now = NowMs();
    while (static_cast<int32_t>(deadline - now) > 0) now = NowMs();
    return now;
}

namespace {

// How long before its deadline a wait stops sleeping and reads the clock instead: a sleeping
// thread wakes a little late (timer slack, the scheduler), and the frame cap and the pacing wait
// should end on their millisecond as a loop on the clock would.
constexpr std::chrono::microseconds kSpinMargin{150};

class SteadyClock : public Clock {
public:
    uint32_t NowMs() override { return static_cast<uint32_t>(Ms(std::chrono::steady_clock::now())); }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    uint32_t WaitUntil(uint32_t deadline) override {
        using namespace std::chrono;
        const steady_clock::time_point start = steady_clock::now();
        const int64_t nowMs = Ms(start);
        const int32_t left = static_cast<int32_t>(deadline - static_cast<uint32_t>(nowMs));
        if (left <= 0) return static_cast<uint32_t>(nowMs);
        // The first instant NowMs() reads the deadline: it truncates to whole milliseconds.
        const steady_clock::time_point due{milliseconds(nowMs + left)};
        if (due - start > kSpinMargin) std::this_thread::sleep_until(due - kSpinMargin);
        while (steady_clock::now() < due) {
        }
        return NowMs();
    }

private:
    static int64_t Ms(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<Clock> CreateSteadyClock() { return std::make_shared<SteadyClock>(); }

}  // namespace plm::platform

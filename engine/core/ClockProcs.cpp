#include "core/ClockProcs.h"

#include "common/Convert.h"
#include "core/EngineState.h"

namespace plm {

uint32_t GetTickMs() { return State().Clock->NowMs(); }

void BusyWait(int32_t ms) {
    if (ms <= 0) return;
    // The deadline wraps with the clock, and the clock compares it modulo 2^32: a clock that wraps
    // never makes the wait endless.
    State().Clock->WaitUntil(GetTickMs() + static_cast<uint32_t>(ms));
}

void FillFrameTimes(int32_t fps) {
    EngineState& s = State();
    int32_t v = (fps > 0) ? Int(1000.0 / fps) : 0;
    s.FrameTimes.fill(v);
}

}  // namespace plm

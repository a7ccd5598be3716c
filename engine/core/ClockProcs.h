#pragma once
// The engine's millisecond clock, a wait on it, and the frame-time ring Delta is smoothed over.
#include <cstdint>

namespace plm {

// The millisecond clock, and a wait on it until ms have passed (0 or less returns at once): the
// clock's WaitUntil, which sleeps most of it on the real clock.
uint32_t GetTickMs();
void BusyWait(int32_t ms);

// Every entry of the ten-entry frame-time ring = Int(1000 / fps).
void FillFrameTimes(int32_t fps);

}  // namespace plm

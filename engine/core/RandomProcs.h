#pragma once
// The engine's one uniform random sequence, kept in the engine state so that a seed replays it.
#include <cstdint>

namespace plm {

// Values in [0, 1).
float RandomNumber();
// Reseeds the sequence; 0 seeds from the clock.
void RandomizeSeed(int32_t seed);
bool RandomChance(float percent);
int32_t RandomInRange(int32_t low, int32_t high);

}  // namespace plm

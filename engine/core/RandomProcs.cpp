#include "core/RandomProcs.h"

#include "common/Convert.h"
#include "core/ClockProcs.h"
#include "core/EngineState.h"

namespace plm {

namespace {
// splitmix64: small, fast, and every seed gives a good sequence.
uint64_t NextRandom() {
    uint64_t& z0 = State().RandomState;
    z0 += 0x9E3779B97F4A7C15ull;
    uint64_t z = z0;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

float RandomNumber() {
    // 24 random bits scaled by 2^-24: every value is exactly representable and below 1.
    return static_cast<float>(NextRandom() >> 40) * (1.0f / 16777216.0f);
}

void RandomizeSeed(int32_t seed) {
    uint64_t v = (seed == 0) ? static_cast<uint64_t>(GetTickMs()) ^ 0xA5A5A5A5ull : static_cast<uint32_t>(seed);
    State().RandomState = v * 0x9E3779B97F4A7C15ull;
}

bool RandomChance(float percent) { return RandomNumber() * 100.0f < percent; }

int32_t RandomInRange(int32_t low, int32_t high) {
    // The width in double: the full 32-bit range is 2^32 wide. The draw never passes high, so
    // adding low back cannot overflow either.
    return Int((static_cast<double>(high) - static_cast<double>(low) + 1.0) * RandomNumber()) + low;
}

}  // namespace plm

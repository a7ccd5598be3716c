/*
 * Packs four float components into one ARGB word, each rounded half to even and clamped to 0..255.
 */
#include "core/ColorProcs.h"

#include <algorithm>

#include "common/Convert.h"

namespace plm {

uint32_t MakeColorARGB(float a, float r, float g, float b) {
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(RoundHalfEven(v), 0, 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace plm

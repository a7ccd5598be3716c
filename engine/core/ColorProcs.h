#pragma once
// The engine's one colour packer: every packed ARGB colour the engine makes from components
// comes from here.
#include <cstdint>

namespace plm {

// Packed ARGB from components 0..255; each rounded (halves to even) and limited to 0..255, so a
// component outside the range gives 0 or 255 rather than bleeding into the next channel.
uint32_t MakeColorARGB(float a, float r, float g, float b);

}  // namespace plm

#pragma once
// Internal to the rasteriser: the span loops of each instruction set, each set in a file of its
// own. The vector loops carry their instruction sets by function attribute, so the library stays
// baseline x86-64 and the processor's widest set is picked at run time (PixelPath). Every loop
// draws the pixels of the scalar one, bit for bit.
#include <type_traits>

#include "platform/software/SpanArithmetic.h"

namespace plm::platform::raster {

// The loop for a span, tex 0 none, 1 point, 2 bilinear. ScalarSpan covers every case; the others
// answer null for a case they do not take. SSE2: textured spans of one diffuse colour, not
// wrapping, in the replace, alpha and additive blends. AVX2 and AVX-512: the same, unclamped.
SpanFn ScalarSpan(int tex, Addressing addr, bool gouraud, BlendKind k);
SpanFn Sse2Span(int tex, Addressing addr, BlendKind k);
SpanFn Avx2Span(int tex, BlendKind k);
SpanFn Avx512Span(int tex, BlendKind k);

// make(blend) with blend kind k as a compile-time constant (blend's type's value), for a loop
// specialised by its blend; without Generic the generic blend answers null.
template <bool Generic = true, class Make>
SpanFn ByBlend(BlendKind k, Make make) {
    switch (k) {
        case kReplace: return make(std::integral_constant<int, kReplace>{});
        case kAlpha: return make(std::integral_constant<int, kAlpha>{});
        case kAddAlpha: return make(std::integral_constant<int, kAddAlpha>{});
        case kAdd: return make(std::integral_constant<int, kAdd>{});
        default:
            if constexpr (Generic) return make(std::integral_constant<int, kGeneric>{});
            else return nullptr;
    }
}

// make(filter, blend) with the texture filter (1 point, 2 bilinear) and blend kind k as
// compile-time constants, for the vector loops: null without a texture or for the generic blend.
template <class Make>
SpanFn ByFilterAndBlend(int tex, BlendKind k, Make make) {
    if (tex == 0) return nullptr;
    return ByBlend<false>(k, [&](auto blend) -> SpanFn {
        return tex == 1 ? make(std::integral_constant<int, 1>{}, blend) : make(std::integral_constant<int, 2>{}, blend);
    });
}

}  // namespace plm::platform::raster

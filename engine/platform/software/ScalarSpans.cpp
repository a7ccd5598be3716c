/*
 * Fills one horizontal span of pixels with a polygon's shading, one pixel at a time. Each pixel
 * samples the texture (none, nearest or bilinear), combines it with a flat or Gouraud colour,
 * blends it into the destination and then steps u, v and the colour deltas. Template parameters
 * fix every choice at compile time. ScalarSpan turns the runtime choices into one of these
 * instantiations through a chain of ScalarFor overloads.
 */
#include <algorithm>

#include "platform/software/SpanArithmetic.h"
#include "platform/software/Spans.h"

namespace plm::platform::raster {

namespace {

// ---- The shading context of one polygon.

[[gnu::always_inline]] inline int32_t WrapIndex(int32_t i, int32_t n) {
    int32_t m = i % n;
    return m < 0 ? m + n : m;
}

template <int Tex, int Addr>
[[gnu::always_inline]] inline uint32_t Sample(const Shade& s, int32_t u, int32_t v) {
    if constexpr (Tex == 0) {
        return 0xFFFFFFFF;
    } else if constexpr (Tex == 1) {
        int32_t x = u >> 16, y = v >> 16;
        if constexpr (Addr == kWrap) {
            x = WrapIndex(x, s.tw), y = WrapIndex(y, s.th);
        } else if constexpr (Addr == kClamp) {
            x = std::clamp(x, s.minX, s.maxX), y = std::clamp(y, s.minY, s.maxY);
        }
        return s.tex[size_t(y) * size_t(s.tw) + size_t(x)];
    } else {
        int32_t x0 = u >> 16, y0 = v >> 16;
        uint32_t fx = (uint32_t(u) >> 8) & 0xFF, fy = (uint32_t(v) >> 8) & 0xFF;
        int32_t x1 = x0 + 1, y1 = y0 + 1;
        if constexpr (Addr == kWrap) {
            x0 = WrapIndex(x0, s.tw), x1 = WrapIndex(x1, s.tw), y0 = WrapIndex(y0, s.th), y1 = WrapIndex(y1, s.th);
        } else if constexpr (Addr == kClamp) {
            x0 = std::clamp(x0, s.minX, s.maxX), x1 = std::clamp(x1, s.minX, s.maxX);
            y0 = std::clamp(y0, s.minY, s.maxY), y1 = std::clamp(y1, s.minY, s.maxY);
        }
        const uint32_t* r0 = s.tex + size_t(y0) * size_t(s.tw);
        const uint32_t* r1 = s.tex + size_t(y1) * size_t(s.tw);
        // Down the columns first, then across: the vector loops do the same arithmetic.
        return Lerp(Lerp(r0[x0], r1[x0], fy), Lerp(r0[x1], r1[x1], fy), fx);
    }
}

// White diffuse is returned unchanged before any arithmetic. Otherwise the RGB and the alpha are
// each taken from the modulated value or from the texel, as colorMod and alphaMod choose.
[[gnu::always_inline]] inline uint32_t Combine(const Shade& s, uint32_t texel, uint32_t diffuse) {
    if (diffuse == 0xFFFFFFFF) return texel;
    uint32_t m = Modulate(texel, diffuse);
    if (s.colorMod && s.alphaMod) return m;
    uint32_t rgb = s.colorMod ? m : texel;
    uint32_t a = s.alphaMod ? m : texel;
    return (rgb & 0x00FFFFFF) | (a & 0xFF000000);
}

// Turns a 16.16 colour channel into a byte and clamps any overshoot from interpolation. For
// example, 0x0100_8000 gives 256, which is clamped to 255, and any negative value gives 0.
[[gnu::always_inline]] inline uint32_t Channel(int32_t fixed) { return uint32_t(std::clamp(fixed >> 16, 0, 255)); }

template <int Tex, int Addr, bool Gouraud, int Blend>
void ShadeSpan(const Shade& s, const SpanArgs& a) {
    uint32_t* dst = a.dst;
    int32_t u = a.u, v = a.v;
    int32_t ca = a.c[0], cr = a.c[1], cg = a.c[2], cb = a.c[3];
    for (int32_t i = 0; i < a.count; ++i) {
        uint32_t diffuse = Gouraud ? Pack(Channel(ca), Channel(cr), Channel(cg), Channel(cb)) : s.color;
        uint32_t src = Combine(s, Sample<Tex, Addr>(s, u, v), diffuse);
        // A fully transparent source leaves an alpha-blended pixel exactly as it was.
        if (!(Blend == kAlpha || Blend == kAddAlpha) || (src >> 24))
            dst[i] = BlendPixel<Blend>(s, src, dst[i]) | s.alphaOr;
        // Without a texture, u and v are never read, so they are not stepped.
        if constexpr (Tex != 0) u += a.du, v += a.dv;
        if constexpr (Gouraud) ca += a.dc[0], cr += a.dc[1], cg += a.dc[2], cb += a.dc[3];
    }
}

// ByBlend hands the lambda a type that carries the blend kind as a constant, which selects the
// matching ShadeSpan instantiation.
template <int Tex, int Addr, bool Gouraud>
SpanFn ScalarFor(BlendKind k) {
    return ByBlend(k, [](auto blend) -> SpanFn { return ShadeSpan<Tex, Addr, Gouraud, decltype(blend)::value>; });
}

template <int Tex, int Addr>
SpanFn ScalarFor(bool gouraud, BlendKind k) {
    return gouraud ? ScalarFor<Tex, Addr, true>(k) : ScalarFor<Tex, Addr, false>(k);
}

template <int Tex>
SpanFn ScalarFor(Addressing addr, bool gouraud, BlendKind k) {
    switch (addr) {
        case kFree: return ScalarFor<Tex, kFree>(gouraud, k);
        case kClamp: return ScalarFor<Tex, kClamp>(gouraud, k);
        // Any addressing other than kFree or kClamp is treated as wrap.
        default: return ScalarFor<Tex, kWrap>(gouraud, k);
    }
}

}  // namespace

// Untextured spans never sample, so the addressing is ignored and fixed to kFree. Any tex other
// than 0 or 1 selects bilinear.
SpanFn ScalarSpan(int tex, Addressing addr, bool gouraud, BlendKind k) {
    if (tex == 0) return ScalarFor<0, kFree>(gouraud, k);
    if (tex == 1) return ScalarFor<1>(addr, gouraud, k);
    return ScalarFor<2>(addr, gouraud, k);
}

}  // namespace plm::platform::raster

#pragma once
// Internal to the rasteriser: the channel arithmetic every span loop and the blend of text share,
// and the names of the cases the span loops are specialised for.
#include <algorithm>
#include <cstdint>

#include "platform/software/Rasterizer.h"

namespace plm::platform::raster {

// ---- Channel arithmetic. A factor f of 0..255 weighs W(f) = f + f/128 of 256, so 255 is exactly
// one and 0 exactly none, and W(f) + W(255 - f) = 256: an alpha blend never drifts. Every blend
// sums its two weighted terms before the one shift, so the fast paths equal the generic one.

constexpr uint32_t W(uint32_t f) { return f + (f >> 7); }

constexpr uint32_t Ch(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

constexpr uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// Linear interpolation of two colours, f of 0..256, two channels a multiply.
[[gnu::always_inline]] inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t nf = 256 - f;
    uint32_t rb = (((a & 0xFF00FF) * nf + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    uint32_t ag = (((a >> 8) & 0xFF00FF) * nf + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

// a x b / 255 rounded to nearest, exactly, so white modulates to the other colour unchanged.
[[gnu::always_inline]] inline uint32_t Mul255(uint32_t a, uint32_t b) {
    uint32_t m = a * b + 128;
    return (m + (m >> 8)) >> 8;
}

// Channel-wise product of two colours (texture modulated by the diffuse colour).
[[gnu::always_inline]] inline uint32_t Modulate(uint32_t t, uint32_t d) {
    return Pack(Mul255(Ch(t, 24), Ch(d, 24)), Mul255(Ch(t, 16), Ch(d, 16)), Mul255(Ch(t, 8), Ch(d, 8)),
                Mul255(Ch(t, 0), Ch(d, 0)));
}

// Two 16-bit lanes of at most 510 each, saturated to 255.
[[gnu::always_inline]] inline uint32_t Saturate2(uint32_t lanes) {
    uint32_t over = lanes & 0x01000100;
    return (lanes | (over - (over >> 8))) & 0x00FF00FF;
}

// The four factors of one blend factor for a source and destination colour, each 0..255.
inline void Factor(int32_t f, uint32_t s, uint32_t d, uint32_t out[4]) {
    uint32_t sa = Ch(s, 24), da = Ch(d, 24);
    switch (f) {
        case 1: out[0] = out[1] = out[2] = out[3] = 0; return;
        case 3: out[0] = sa, out[1] = Ch(s, 16), out[2] = Ch(s, 8), out[3] = Ch(s, 0); return;
        case 4: out[0] = 255 - sa, out[1] = 255 - Ch(s, 16), out[2] = 255 - Ch(s, 8), out[3] = 255 - Ch(s, 0); return;
        case 5: out[0] = out[1] = out[2] = out[3] = sa; return;
        case 6: out[0] = out[1] = out[2] = out[3] = 255 - sa; return;
        case 7: out[0] = out[1] = out[2] = out[3] = da; return;
        case 8: out[0] = out[1] = out[2] = out[3] = 255 - da; return;
        case 9: out[0] = da, out[1] = Ch(d, 16), out[2] = Ch(d, 8), out[3] = Ch(d, 0); return;
        case 10: out[0] = 255 - da, out[1] = 255 - Ch(d, 16), out[2] = 255 - Ch(d, 8), out[3] = 255 - Ch(d, 0); return;
        case 11: out[1] = out[2] = out[3] = std::min(sa, 255 - da), out[0] = 255; return;
        default: out[0] = out[1] = out[2] = out[3] = 255; return;  // one
    }
}

enum BlendKind { kReplace, kAlpha, kAddAlpha, kAdd, kGeneric };

// Texel addressing: kFree when the caller knows every tap is inside the clamp box, kClamp to
// clamp each tap into it, kWrap to repeat the whole texture.
enum Addressing { kFree, kClamp, kWrap };

template <int Blend>
[[gnu::always_inline]] inline uint32_t BlendPixel(const Shade& s, uint32_t src, uint32_t dst) {
    if constexpr (Blend == kReplace) {
        return src;
    } else if constexpr (Blend == kAlpha) {
        uint32_t w = W(src >> 24), nw = 256 - w;
        uint32_t rb = (((src & 0xFF00FF) * w + (dst & 0xFF00FF) * nw) >> 8) & 0xFF00FF;
        uint32_t ag = (((src >> 8) & 0xFF00FF) * w + ((dst >> 8) & 0xFF00FF) * nw) & 0xFF00FF00;
        return rb | ag;
    } else if constexpr (Blend == kAddAlpha || Blend == kAdd) {
        uint32_t w = Blend == kAdd ? 256 : W(src >> 24);
        uint32_t rb = (((src & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        uint32_t ag = ((((src >> 8) & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        return Saturate2(rb + (dst & 0xFF00FF)) | (Saturate2(ag + ((dst >> 8) & 0xFF00FF)) << 8);
    } else {
        uint32_t fs[4], fd[4];
        Factor(s.src, src, dst, fs);
        Factor(s.dst, src, dst, fd);
        uint32_t out = 0;
        for (int i = 0; i < 4; ++i) {
            int shift = 24 - 8 * i;
            uint32_t c = (Ch(src, shift) * W(fs[i]) + Ch(dst, shift) * W(fd[i])) >> 8;
            out |= std::min(c, 255u) << shift;
        }
        return out;
    }
}

}  // namespace plm::platform::raster

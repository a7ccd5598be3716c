#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <algorithm>

#include "platform/software/SpanArithmetic.h"
#include "platform/software/Spans.h"

namespace plm::platform::raster {

namespace {

// The same cases with AVX-512 (F, BW and VL), sixteen pixels at a time with the AVX2 loop's
// arithmetic, a span's last pixels through masked gathers, loads and stores. Some intrinsics are
// written in their masked form, all lanes on: GCC 12's plain ones trip a false warning of an
// uninitialised variable.

// LerpAvx2 with AVX-512.
template <int Scale>
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i LerpAvx512(__m512i a, __m512i b, __m512i fs) {
    __m512i d = _mm512_sub_epi16(b, a);
    d = Scale == 1 ? _mm512_add_epi16(d, d) : _mm512_slli_epi16(d, Scale);
    return _mm512_add_epi16(a, _mm512_mulhi_epi16(d, fs));
}

// a + ((b - a) f >> 8) + f from a and bUp = b + 256 (a of 0..767, bUp - a of 0..511) and f8 = 256 f.
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i LerpUpAvx512(__m512i a, __m512i bUp, __m512i f8) {
    return _mm512_add_epi16(a, _mm512_mulhi_epu16(_mm512_sub_epi16(bUp, a), f8));
}

// x in each 128-bit lane.
[[gnu::target("avx512f"), gnu::always_inline]] inline __m512i BroadcastAvx512(__m128i x) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, x);
}

// What every sixteen pixels of a span share.
struct SpanConstantsAvx512 {
    __m512i even, odd;        // a pixel's even bytes in place; its odd bytes moved down to them
    __m512i fraction;         // bits 8..15 of a 16.16 coordinate, times 256, in both 16-bit lanes
    __m512i alpha;            // the alpha lane of the odd bytes in both lanes
    __m512i alphaLane;        // that lane alone
    __m512i pairLow, pairHigh;  // the first and second texel of sixteen 64-bit pairs
    __m512i rowStep;          // (x, y) to y tw + x
    __m512i modEven, modOdd;  // the diffuse colour as the channels are laid out
    __m512i alphaOr;
};

// A pixel's even bytes, and its odd bytes, as 16-bit lanes raised by up (a multiple of 256).
[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i EvenAvx512(__m512i t, __m512i up,
                                                                                const SpanConstantsAvx512& c) {
    return _mm512_ternarylogic_epi32(t, c.even, up, 0xEA);  // (t & even) | up
}

[[gnu::target("avx512f,avx512bw"), gnu::always_inline]] inline __m512i OddAvx512(__m512i t, __m512i up,
                                                                               const SpanConstantsAvx512& c) {
    return _mm512_mask_shuffle_epi8(up, 0x5555555555555555ull, t, c.odd);
}

// Where the sixteen pixels of a span along a texel row (Along) find their taps: the texels from
// `first` on, `count` of them (at most seventeen), starting at `texels`, and the row below.
struct AlongRow {
    const int* texels = nullptr;
    int32_t first = 0, count = 0;
};

// The pixels of mask k among sixteen of a span from pixel i on.
template <int Tex, int Blend, bool Modulate, bool Along>
[[gnu::target("avx512f,avx512bw,avx512vl"), gnu::always_inline]] inline void ShadeSixteenAvx512(
    const int* tex, int32_t tw, uint32_t* dst, __m512i u, __m512i v, __mmask16 k, const SpanConstantsAvx512& c,
    AlongRow along) {
    const __m512i zero = _mm512_setzero_si512();
    // y tw + x in one multiply-add of 16-bit halves, as in the AVX2 loop.
    __m512i xy = _mm512_mask_blend_epi16(0xAAAAAAAAu, _mm512_maskz_srli_epi32(0xFFFF, u, 16), v);
    __m512i index = _mm512_madd_epi16(xy, c.rowStep);
    __m512i even, odd;  // the filtered texel's channels
    if constexpr (Tex == 1) {
        __m512i t = _mm512_mask_i32gather_epi32(zero, k, index, tex, 4);
        even = _mm512_and_si512(t, c.even), odd = _mm512_shuffle_epi8(t, c.odd);
    } else {
        __m512i t00, t10, t01, t11;
        if constexpr (Along) {
            // Each row's texels in two masked loads that read only those the taps need, each
            // pixel's two taps picked from them by a permute.
            int32_t n = along.count;
            __mmask16 lo = n >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << n) - 1), hi = n > 16 ? 1 : 0;
            __m512i x = _mm512_sub_epi32(_mm512_maskz_srli_epi32(0xFFFF, u, 16), _mm512_set1_epi32(along.first));
            __m512i x1 = _mm512_add_epi32(x, _mm512_set1_epi32(1));
            const int* row0 = along.texels;
            const int* row1 = row0 + tw;
            __m512i a0 = _mm512_maskz_loadu_epi32(lo, row0), b0 = _mm512_maskz_loadu_epi32(hi, row0 + 16);
            __m512i a1 = _mm512_maskz_loadu_epi32(lo, row1), b1 = _mm512_maskz_loadu_epi32(hi, row1 + 16);
            t00 = _mm512_permutex2var_epi32(a0, x, b0), t10 = _mm512_permutex2var_epi32(a0, x1, b0);
            t01 = _mm512_permutex2var_epi32(a1, x, b1), t11 = _mm512_permutex2var_epi32(a1, x1, b1);
        } else {
        // Each row's two taps side by side in one 64-bit gather; then the first and the second
        // texels of the sixteen pairs apart, in pixel order.
        __m256i first = _mm512_maskz_extracti64x4_epi64(0xFF, index, 0);
        __m256i second = _mm512_maskz_extracti64x4_epi64(0xFF, index, 1);
        const void* row0 = tex;
        const void* row1 = tex + tw;
        __mmask8 ka = __mmask8(k), kb = __mmask8(k >> 8);
        __m512i r0a = _mm512_mask_i32gather_epi64(zero, ka, first, row0, 4);
        __m512i r0b = _mm512_mask_i32gather_epi64(zero, kb, second, row0, 4);
        __m512i r1a = _mm512_mask_i32gather_epi64(zero, ka, first, row1, 4);
        __m512i r1b = _mm512_mask_i32gather_epi64(zero, kb, second, row1, 4);
        t00 = _mm512_permutex2var_epi32(r0a, c.pairLow, r0b), t10 = _mm512_permutex2var_epi32(r0a, c.pairHigh, r0b);
        t01 = _mm512_permutex2var_epi32(r1a, c.pairLow, r1b), t11 = _mm512_permutex2var_epi32(r1a, c.pairHigh, r1b);
        }
        // Down the columns first, then across, as the scalar code does, each lerp one unsigned high
        // multiply: a + (b - a + 256) f / 256 is a + f + ((b - a) f >> 8). The 256 rides in on the
        // taps, each lerp's second split 256 above its first; the f each first-row lerp adds cancels
        // in the difference across, and fx + fy comes off at the end.
        const __m512i up1 = _mm512_set1_epi16(256), up2 = _mm512_set1_epi16(512);
        __m512i wy = _mm512_shuffle_epi8(v, c.fraction), wx = _mm512_shuffle_epi8(u, c.fraction);
        __m512i e0 = LerpUpAvx512(_mm512_and_si512(t00, c.even), EvenAvx512(t01, up1, c), wy);
        __m512i e1 = LerpUpAvx512(EvenAvx512(t10, up1, c), EvenAvx512(t11, up2, c), wy);
        __m512i o0 = LerpUpAvx512(_mm512_shuffle_epi8(t00, c.odd), OddAvx512(t01, up1, c), wy);
        __m512i o1 = LerpUpAvx512(OddAvx512(t10, up1, c), OddAvx512(t11, up2, c), wy);
        __m512i both = _mm512_srli_epi16(_mm512_avg_epu16(wx, wy), 7);  // fx + fy
        even = _mm512_sub_epi16(LerpUpAvx512(e0, e1, wx), both);
        odd = _mm512_sub_epi16(LerpUpAvx512(o0, o1, wx), both);
    }
    if constexpr (Modulate) {
        const __m512i c128 = _mm512_set1_epi16(128), c257 = _mm512_set1_epi16(257);
        even = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(even, c.modEven), c128), c257);
        odd = _mm512_mulhi_epu16(_mm512_add_epi16(_mm512_mullo_epi16(odd, c.modOdd), c128), c257);
    }
    // A fully transparent source leaves an alpha-blended pixel exactly as it was: not written.
    if constexpr (Blend == kAlpha || Blend == kAddAlpha) k = _mm512_mask_test_epi32_mask(k, odd, c.alphaLane);
    if constexpr (Blend != kReplace) {
        __m512i d = _mm512_maskz_loadu_epi32(k, dst);
        __m512i dEven = _mm512_and_si512(d, c.even), dOdd = _mm512_shuffle_epi8(d, c.odd);
        if constexpr (Blend == kAdd) {
            const __m512i c255 = _mm512_set1_epi16(255);
            even = _mm512_min_epu16(_mm512_add_epi16(even, dEven), c255);
            odd = _mm512_min_epu16(_mm512_add_epi16(odd, dOdd), c255);
        } else {
            // W(a) = a + a / 128 of each pixel's alpha, over its four channels.
            __m512i a = _mm512_shuffle_epi8(odd, c.alpha);
            __m512i w = _mm512_add_epi16(a, _mm512_srli_epi16(a, 7));
            if constexpr (Blend == kAlpha) {
                w = _mm512_slli_epi16(w, 6);
                even = LerpAvx512<2>(dEven, even, w), odd = LerpAvx512<2>(dOdd, odd, w);
            } else {
                const __m512i c255 = _mm512_set1_epi16(255);
                w = _mm512_slli_epi16(w, 7);
                even = _mm512_min_epu16(_mm512_add_epi16(_mm512_mulhi_epu16(_mm512_add_epi16(even, even), w), dEven), c255);
                odd = _mm512_min_epu16(_mm512_add_epi16(_mm512_mulhi_epu16(_mm512_add_epi16(odd, odd), w), dOdd), c255);
            }
        }
    }
    __m512i out = _mm512_ternarylogic_epi32(even, _mm512_bslli_epi128(odd, 1), c.alphaOr, 0xFE);
    _mm512_mask_storeu_epi32(dst, k, out);
}

template <int Tex, int Blend, bool Modulate>
[[gnu::target("avx512f,avx512bw,avx512vl")]] void ShadeRunAvx512(const int* tex, int32_t tw, uint32_t* dst,
                                                                  int32_t count, int32_t u0, int32_t v0, int32_t du,
                                                                  int32_t dv, const SpanConstantsAvx512& c) {
    const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Pixel i's coordinates are u + i du in wrapping 32-bit arithmetic, as in the scalar loop.
    __m512i u = _mm512_add_epi32(_mm512_set1_epi32(u0), _mm512_mullo_epi32(lane, _mm512_set1_epi32(du)));
    __m512i v = _mm512_add_epi32(_mm512_set1_epi32(v0), _mm512_mullo_epi32(lane, _mm512_set1_epi32(dv)));
    const __m512i du16 = _mm512_set1_epi32(int32_t(uint32_t(du) * 16u)), dv16 = _mm512_set1_epi32(int32_t(uint32_t(dv) * 16u));
    // Along a texel row, a texel a pixel at most (unturned sprites drawn at their size or larger):
    // sixteen pixels' taps lie in seventeen texels of each of two rows, read whole instead of
    // gathered (a point-sampled span gathers as fast).
    if constexpr (Tex == 2) {
        if (dv == 0 && du >= 0 && du <= 0x10000) {
            const int* row = tex + size_t(v0 >> 16) * size_t(tw);
            for (int32_t i = 0; i < count; i += 16) {
                int32_t n = std::min(count - i, 16);
                __mmask16 k = __mmask16((1u << n) - 1);
                // The first and last pixel's texel, in the same wrapping arithmetic as the lanes.
                int32_t first = int32_t(uint32_t(u0) + uint32_t(i) * uint32_t(du)) >> 16;
                int32_t last = int32_t(uint32_t(u0) + uint32_t(i + n - 1) * uint32_t(du)) >> 16;
                ShadeSixteenAvx512<Tex, Blend, Modulate, true>(tex, tw, dst + i, u, v, k, c,
                                                                 {row + first, first, last - first + 2});
                u = _mm512_add_epi32(u, du16);
            }
            return;
        }
    }
    for (int32_t i = 0; i < count; i += 16) {
        __mmask16 k = count - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (count - i)) - 1);
        ShadeSixteenAvx512<Tex, Blend, Modulate, false>(tex, tw, dst + i, u, v, k, c, {});
        u = _mm512_add_epi32(u, du16), v = _mm512_add_epi32(v, dv16);
    }
}

template <int Tex, int Blend>
[[gnu::target("avx512f,avx512bw,avx512vl")]] void ShadeSpanAvx512(const Shade& s, const SpanArgs& a) {
    uint32_t modColor = s.color;
    if (!s.colorMod) modColor |= 0x00FFFFFF;
    if (!s.alphaMod) modColor |= 0xFF000000;
    SpanConstantsAvx512 c;
    c.even = _mm512_set1_epi32(0x00FF00FF);
    c.odd = BroadcastAvx512(_mm_setr_epi8(1, -1, 3, -1, 5, -1, 7, -1, 9, -1, 11, -1, 13, -1, 15, -1));
    c.fraction = BroadcastAvx512(_mm_setr_epi8(-1, 1, -1, 1, -1, 5, -1, 5, -1, 9, -1, 9, -1, 13, -1, 13));
    c.alphaLane = _mm512_set1_epi32(int(0xFFFF0000u));
    c.alpha = BroadcastAvx512(_mm_setr_epi8(2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15));
    c.pairLow = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    c.pairHigh = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
    c.rowStep = _mm512_set1_epi32(int32_t(uint32_t(s.tw) << 16 | 1u));
    c.modEven = _mm512_set1_epi32(int32_t(modColor & 0x00FF00FF));
    c.modOdd = _mm512_set1_epi32(int32_t((modColor >> 8) & 0x00FF00FF));
    c.alphaOr = _mm512_set1_epi32(int32_t(s.alphaOr));
    const int* tex = reinterpret_cast<const int*>(s.tex);
    if (modColor != 0xFFFFFFFF)
        ShadeRunAvx512<Tex, Blend, true>(tex, s.tw, a.dst, a.count, a.u, a.v, a.du, a.dv, c);
    else
        ShadeRunAvx512<Tex, Blend, false>(tex, s.tw, a.dst, a.count, a.u, a.v, a.du, a.dv, c);
}

}  // namespace

SpanFn Avx512Span(int tex, BlendKind k) {
    return ByFilterAndBlend(tex, k, [](auto filter, auto blend) -> SpanFn {
        return ShadeSpanAvx512<decltype(filter)::value, decltype(blend)::value>;
    });
}

}  // namespace plm::platform::raster
#endif

#include "platform/software/Rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/software/SpanArithmetic.h"
#include "platform/software/Spans.h"

namespace plm::platform::raster {

namespace {

BlendKind KindOf(const State& s) {
    if (!s.blend || (s.srcBlend == 2 && s.destBlend == 1)) return kReplace;
    if (s.srcBlend == 5 && s.destBlend == 6) return kAlpha;
    if (s.srcBlend == 5 && s.destBlend == 2) return kAddAlpha;
    if (s.srcBlend == 2 && s.destBlend == 2) return kAdd;
    return kGeneric;
}

// tex: 0 none, 1 point, 2 linear. The widest loop the path allows that covers the case: the
// vector loops take textured spans of one diffuse colour, AVX2 and AVX-512 only the unclamped.
SpanFn PickSpan(int tex, Addressing addr, bool gouraud, BlendKind k, PixelPath path) {
    SpanFn fn = nullptr;
    bool vector = tex != 0 && !gouraud;
#if defined(__x86_64__) || defined(__i386__)
    if (vector && addr == kFree && path >= PixelPath::Avx2)
        fn = path == PixelPath::Avx512 ? Avx512Span(tex, k) : Avx2Span(tex, k);
#endif
#if defined(__SSE2__)
    if (!fn && vector && addr != kWrap && path != PixelPath::Scalar) fn = Sse2Span(tex, addr, k);
#endif
    return fn ? fn : ScalarSpan(tex, addr, gouraud, k);
}

// Narrows [first, last] to the x with a * x + k >= 0. Exact: a floating-point division only
// estimates the crossing, integer tests settle it (usually at once). |a| times the magnitude of
// first and last must stay well inside 64 bits, which the callers' clip ranges ensure.
// inverse is 1 / a, worked out once per polygon; it only feeds the estimate.
[[gnu::always_inline]] inline void NarrowTo(int64_t a, double inverse, int64_t k, int64_t& first, int64_t& last) {
    if (first > last) return;
    if (a == 0) {
        if (k < 0) last = first - 1;
        return;
    }
    // Truncation is estimate enough (and inline, where ceil and floor are library calls).
    double root = -double(k) * inverse;
    if (a > 0) {
        int64_t x = root <= double(first) ? first : root > double(last) ? last + 1 : int64_t(root);
        while (x <= last && a * x + k < 0) ++x;
        while (x > first && a * (x - 1) + k >= 0) --x;
        first = x;
    } else {
        int64_t x = root >= double(last) ? last : root < double(first) ? first - 1 : int64_t(root);
        while (x >= first && a * x + k < 0) --x;
        while (x < last && a * (x + 1) + k >= 0) ++x;
        last = x;
    }
}

// Narrows [first, last] to the pixels i whose coordinate c + dc * i lies in [lo, hi].
void KeepInside(int64_t c, int64_t dc, double inverse, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
    NarrowTo(dc, inverse, c - lo, first, last);
    NarrowTo(-dc, -inverse, hi - c, first, last);
}

double Inverse(int64_t a) { return a ? 1.0 / double(a) : 0.0; }

// Whether every texture tap of the span lies in the polygon's guarded copy: the taps move in a
// straight line along the span, so its two ends settle it.
[[gnu::always_inline]] inline bool InsideGuard(const Polygon& p, const SpanArgs& a) {
    int64_t u0 = a.u, v0 = a.v, u1 = u0 + int64_t(a.du) * (a.count - 1), v1 = v0 + int64_t(a.dv) * (a.count - 1);
    return std::min(u0, u1) >= p.guardLowX && std::max(u0, u1) < p.guardHighX && std::min(v0, v1) >= p.guardLowY &&
           std::max(v0, v1) < p.guardHighY;
}

// Shades a span in up to three pieces: the middle run whose every texture tap lies inside the
// clamp box goes through the unclamped function, the ends (where a turned sprite's edge pixels
// reach past its source rectangle) through the clamping one.
void ShadeSplit(const Shade& s, int tex, SpanFn free, SpanFn bounded, const SpanArgs& a, double inverseDu,
                double inverseDv) {
    int64_t reach = tex == 2 ? 1 : 0;  // bilinear also reads the next texel
    int64_t first = 0, last = a.count - 1;
    KeepInside(a.u, a.du, inverseDu, int64_t(s.minX) << 16, ((int64_t(s.maxX) - reach + 1) << 16) - 1, first, last);
    KeepInside(a.v, a.dv, inverseDv, int64_t(s.minY) << 16, ((int64_t(s.maxY) - reach + 1) << 16) - 1, first, last);
    if (first > last) {
        bounded(s, a);
        return;
    }
    auto piece = [&](SpanFn fn, int64_t from, int64_t to) {
        if (from >= to) return;
        SpanArgs p = a;
        p.dst = a.dst + from;
        p.count = int32_t(to - from);
        p.u = int32_t(a.u + a.du * from), p.v = int32_t(a.v + a.dv * from);
        for (int c = 0; c < 4; ++c) p.c[c] = int32_t(a.c[c] + int64_t(a.dc[c]) * from);
        fn(s, p);
    };
    piece(bounded, 0, first);
    piece(free, first, last + 1);
    piece(bounded, last + 1, a.count);
}

Shade MakeShade(const Target& t, const State& st) {
    Shade s;
    const Texture& tx = st.texture;
    if (tx.pixels && tx.width > 0 && tx.height > 0) {
        s.tex = tx.pixels;
        s.tw = tx.width, s.th = tx.height;
        s.minX = std::clamp(tx.minX, 0, tx.width - 1), s.maxX = std::clamp(tx.maxX, s.minX, tx.width - 1);
        s.minY = std::clamp(tx.minY, 0, tx.height - 1), s.maxY = std::clamp(tx.maxY, s.minY, tx.height - 1);
        if (!tx.wrap && tx.guard > 0 && s.minX >= tx.guard && s.minY >= tx.guard && s.maxX + tx.guard < tx.width &&
            s.maxY + tx.guard < tx.height)
            s.guard = tx.guard;
    }
    s.colorMod = st.colorModulate;
    s.alphaMod = st.alphaModulate;
    s.src = st.srcBlend;
    s.dst = st.destBlend;
    s.alphaOr = t.hasAlpha ? 0 : 0xFF000000u;
    return s;
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

constexpr double kMaxCoord = 1 << 20;  // pixels; keeps every edge product inside 64 bits

bool Usable(float x) { return std::isfinite(x) && std::fabs(x) < kMaxCoord; }

Plane MakePlane(const double* px, const double* py, const double* a) {
    double x1 = px[1] - px[0], y1 = py[1] - py[0], x2 = px[2] - px[0], y2 = py[2] - py[0];
    double det = x1 * y2 - x2 * y1;
    double a1 = a[1] - a[0], a2 = a[2] - a[0];
    Plane p;
    p.base = a[0];
    if (det != 0) {
        p.dx = (a1 * y2 - a2 * y1) / det;
        p.dy = (a2 * x1 - a1 * x2) / det;
    }
    return p;
}

// Nearest whole number, halves away from zero, inline (std::lround is a library call). The
// callers keep v far inside the 64-bit range.
inline int64_t Round(double v) { return int64_t(v + (v >= 0 ? 0.5 : -0.5)); }

inline int32_t ToFixed(double v) { return int32_t(Round(std::clamp(v, -32767.0, 32767.0) * 65536.0)); }

}  // namespace

PixelPath BestPixelPath() {
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
        return PixelPath::Avx512;
    return __builtin_cpu_supports("avx2") ? PixelPath::Avx2 : PixelPath::Sse2;
#elif defined(__SSE2__)
    return PixelPath::Sse2;
#else
    return PixelPath::Scalar;
#endif
}

uint32_t AlphaBlend(uint32_t src, uint32_t dst) { return BlendPixel<kAlpha>(Shade{}, src, dst); }

// The edges of a polygon walked down its rows together (see Polygon::Edge): an edge's bound on
// row y is the floor quotient q of the numerator n0 + y step over d; from row to row q and its
// remainder move by the step's quotient and remainder, exact integer steps with no division.
// Every sloped edge steps on every row and bounds the span only on the rows it spans, with no
// branch: a remainder's carry follows the edge's slope, which no branch predictor guesses.
// Lefts and Rights, when not 0, are the polygon's counts of edges on each side, known at
// compile time so that the walk's state stays in registers. With Every set each edge bounds
// every row, which draws the same span on a strictly convex polygon: there a row's span lies
// between two edges reaching it, and any other edge's line meets the polygon only along that
// edge, so it holds every pixel of the row strictly inside; and its flat edges lie along its
// first or last row, which the set-up leaves out when they empty it.
template <int Lefts, int Rights, bool Every>
class EdgeWalk {
public:
    EdgeWalk(const Polygon& p, int64_t y) : p_(p) {
        for (int i = 0; i < Sloped(); ++i) {
            const Polygon::Edge& e = p.edges[i];
            int64_t n = e.n0 + y * e.step;
            // The quotient estimated in floating point, then settled by whole steps (one or two, a
            // few dozen at most for numerators near the coordinate limit).
            int64_t q = int64_t(double(n) * e.inverse), r = n - q * e.d;
            while (r < 0) --q, r += e.d;
            while (r >= e.d) ++q, r -= e.d;
            q_[i] = q, r_[i] = r;
        }
        // A flat edge lies along at most one row, which is all inside or all outside.
        for (int i = Sloped(); i < p.n; ++i)
            if (p.edges[i].flatEmpty && p.edges[i].rowFirst <= p.edges[i].rowLast)
                (empty_[0] == kNoRow ? empty_[0] : empty_[1]) = p.edges[i].rowFirst;
    }

    // Narrows [xmin, xmax] to the edges' inside on row y, then moves to the next row.
    [[gnu::always_inline]] void Row(int64_t y, int64_t& xmin, int64_t& xmax) {
        const Polygon::Edge* e = p_.edges;
        for (int i = 0; i < Sloped(); ++i) {
            bool on = Every || ((y >= e[i].rowFirst) & (y <= e[i].rowLast));
            if (i < LeftCount())
                xmin = on ? std::max(xmin, q_[i]) : xmin;
            else
                xmax = on ? std::min(xmax, q_[i]) : xmax;
            int64_t q = q_[i] + e[i].dq, r = r_[i] + e[i].dr;
            int64_t carry = r >= e[i].d;
            q_[i] = q + carry, r_[i] = r - (e[i].d & -carry);
        }
        if constexpr (!Every) xmax = ((y == empty_[0]) | (y == empty_[1])) ? xmin - 1 : xmax;
    }

private:
    static constexpr int64_t kNoRow = INT64_MIN;
    int LeftCount() const { return Lefts ? Lefts : p_.lefts; }
    int Sloped() const { return Lefts ? Lefts + Rights : p_.lefts + p_.rights; }

    const Polygon& p_;
    int64_t q_[4] = {}, r_[4] = {};
    int64_t empty_[2] = {kNoRow, kNoRow};
};

// The 16.16 texture coordinates of a row's first pixel, less the guarded copy's origin, for a
// polygon whose rows need no tests (Polygon::guarded): the arithmetic of the general row code,
// which for coordinates inside 16.16 needs no clamp, on both coordinates at once.
class GuardedStart {
public:
#if defined(__SSE2__)
    GuardedStart(const Polygon& p, double half) : p_(p), half_(_mm_set1_pd(half)) {}

    [[gnu::always_inline]] void At(int64_t x, int64_t y, SpanArgs& a) const {
        __m128d t = _mm_add_pd(base_, _mm_mul_pd(dx_, _mm_sub_pd(_mm_set1_pd(double(x) + 0.5), x0_)));
        t = _mm_sub_pd(_mm_add_pd(t, _mm_mul_pd(dy_, _mm_sub_pd(_mm_set1_pd(double(y) + 0.5), y0_))), half_);
        __m128d w = _mm_mul_pd(t, _mm_set1_pd(65536.0));
        // Halves away from zero, as Round: w plus a half of w's sign, truncated.
        __m128d h = _mm_or_pd(_mm_and_pd(w, _mm_set1_pd(-0.0)), _mm_set1_pd(0.5));
        __m128i fixed = _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(w, h)), origin_);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&a.u), fixed);
    }

private:
    const Polygon& p_;
    const __m128d half_, base_ = _mm_setr_pd(p_.pu.base, p_.pv.base);
    const __m128d dx_ = _mm_setr_pd(p_.pu.dx, p_.pv.dx), dy_ = _mm_setr_pd(p_.pu.dy, p_.pv.dy);
    const __m128d x0_ = _mm_set1_pd(p_.x0), y0_ = _mm_set1_pd(p_.y0);
    const __m128i origin_ = _mm_setr_epi32(int32_t(uint32_t(p_.originX) << 16), int32_t(uint32_t(p_.originY) << 16), 0, 0);
#else
    GuardedStart(const Polygon& p, double half) : p_(p), half_(half) {}

    void At(int64_t x, int64_t y, SpanArgs& a) const {
        double sx = double(x) + 0.5, sy = double(y) + 0.5;
        double u = p_.pu.At(sx, sy, p_.x0, p_.y0) - half_, v = p_.pv.At(sx, sy, p_.x0, p_.y0) - half_;
        a.u = int32_t(uint32_t(ToFixed(u)) - (uint32_t(p_.originX) << 16));
        a.v = int32_t(uint32_t(ToFixed(v)) - (uint32_t(p_.originY) << 16));
    }

private:
    const Polygon& p_;
    double half_;
#endif
};

bool SetUpPolygon(const Target& t, const State& st, const Vertex* vin, int n, Polygon& p) {
    if (n < 3 || n > 4 || !t.pixels) return false;
    int clipL = std::max(0, t.clipLeft), clipT = std::max(0, t.clipTop);
    int clipR = std::min(t.width, t.clipRight), clipB = std::min(t.height, t.clipBottom);
    if (clipL >= clipR || clipT >= clipB) return false;
    for (int i = 0; i < n; ++i)
        if (!Usable(vin[i].x) || !Usable(vin[i].y) || !std::isfinite(vin[i].u) || !std::isfinite(vin[i].v)) return false;

    int64_t X[4], Y[4];
    for (int i = 0; i < n; ++i) X[i] = Round(double(vin[i].x) * 256.0), Y[i] = Round(double(vin[i].y) * 256.0);
    int64_t area2 = 0;
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        area2 += X[i] * Y[j] - X[j] * Y[i];
    }
    if (area2 == 0) return false;
    // Positive area is clockwise on the y-down screen.
    if ((st.cullMode == 2 && area2 > 0) || (st.cullMode == 3 && area2 < 0)) return false;
    int order[4] = {0, 1, 2, 3};
    if (area2 < 0) std::reverse(order, order + n);

    // Edge i runs from vertex order[i] to order[i+1]; inside is A x + B y + C > 0, and = 0 too on
    // a top or left edge. All in 1/256 pixel.
    int64_t minY = Y[0], maxY = Y[0], minX = X[0], maxX = X[0];
    bool convex = true;  // strictly: every corner turns the same way
    // The row loop takes the edges by side: from the left (Y falling along the edge), from the
    // right, then the flat ones.
    int slot[4], lefts = 0, rights = 0;
    for (int i = 0; i < n; ++i) {
        int64_t ea = Y[order[i]] - Y[order[(i + 1) % n]];
        lefts += ea > 0, rights += ea < 0;
    }
    for (int i = 0, left = 0, right = lefts, flat = lefts + rights; i < n; ++i) {
        int64_t ea = Y[order[i]] - Y[order[(i + 1) % n]];
        slot[i] = ea > 0 ? left++ : ea < 0 ? right++ : flat++;
    }
    p.n = n, p.lefts = lefts, p.rights = rights;
    for (int i = 0; i < n; ++i) {
        int a = order[i], b = order[(i + 1) % n], c = order[(i + 2) % n];
        convex &= (X[b] - X[a]) * (Y[c] - Y[b]) - (Y[b] - Y[a]) * (X[c] - X[b]) > 0;
        minX = std::min(minX, X[i]), maxX = std::max(maxX, X[i]);
        int64_t ea = Y[a] - Y[b], eb = X[b] - X[a], ec = -(ea * X[a] + eb * Y[a]);
        bool topLeft = ea > 0 || (ea == 0 && eb > 0);
        int64_t bias = topLeft ? 0 : 1;
        int64_t yLo = std::min(Y[a], Y[b]), yHi = std::max(Y[a], Y[b]);
        minY = std::min(minY, Y[i]), maxY = std::max(maxY, Y[i]);
        // Pixel x of row y is inside when A x + K(y) >= 0, A = 256 a and K(y) = b (256 y + 128) +
        // c + 128 a - bias: from the left (A > 0) x >= ceil(-K / A) = floor((-K + A - 1) / A),
        // from the right (A < 0) x <= floor(K / -A).
        Polygon::Edge& e = p.edges[slot[i]];
        e = Polygon::Edge{};
        e.rowFirst = int32_t(std::clamp<int64_t>(-FloorDiv(-(yLo - 128), 256), INT32_MIN, INT32_MAX));
        e.rowLast = int32_t(std::clamp<int64_t>(FloorDiv(yHi - 128, 256), INT32_MIN, INT32_MAX));
        int64_t k0 = eb * 128 + ec + ea * 128 - bias;
        if (ea == 0) {
            // Along a row: the one row through it exactly (if any) is all inside or all outside.
            e.side = 0;
            e.flatEmpty = eb * yLo + ec - bias < 0;
            continue;
        }
        e.d = std::abs(ea) * 256;
        e.side = ea > 0 ? 1 : -1;
        e.n0 = ea > 0 ? -k0 + e.d - 1 : k0;
        e.step = ea > 0 ? -256 * eb : 256 * eb;
        e.dq = FloorDiv(e.step, e.d), e.dr = e.step - e.dq * e.d;
        e.inverse = 1.0 / double(e.d);
    }
    // Exactly the rows whose centre lies within the polygon's height. On such a row a convex
    // polygon's span is bounded by the edges that reach the row; every other edge holds the whole
    // span strictly inside, so the row loop tests only the edges whose height includes the row.
    int64_t rowFirst = std::max<int64_t>(clipT, -FloorDiv(-(minY - 128), 256));
    int64_t rowLast = std::min<int64_t>(clipB - 1, FloorDiv(maxY - 128, 256));
    // A flat edge that leaves its row outside empties it; at the top or the bottom (where a
    // convex polygon has its flat edges) the row is left out at once.
    for (int i = lefts + rights; i < n; ++i) {
        const Polygon::Edge& e = p.edges[i];
        if (!e.flatEmpty || e.rowFirst > e.rowLast) continue;
        if (e.rowFirst == rowFirst) ++rowFirst;
        else if (e.rowFirst == rowLast) --rowLast;
    }
    if (rowFirst > rowLast) return false;
    p.rowFirst = int32_t(rowFirst), p.rowLast = int32_t(rowLast);
    p.clipL = clipL, p.clipR = clipR;
    p.pixels = t.pixels, p.stride = t.width;

    // Attribute planes from the three vertices spanning the largest area.
    double px[4], py[4];
    for (int i = 0; i < n; ++i) px[i] = double(X[i]) / 256.0, py[i] = double(Y[i]) / 256.0;
    int tri[3] = {0, 1, 2};
    if (n == 4) {
        auto det = [&](int a, int b, int c) {
            return std::fabs((px[b] - px[a]) * (py[c] - py[a]) - (px[c] - px[a]) * (py[b] - py[a]));
        };
        if (det(0, 2, 3) > det(0, 1, 2)) tri[1] = 2, tri[2] = 3;
    }
    double tx[3], ty[3];
    for (int i = 0; i < 3; ++i) tx[i] = px[tri[i]], ty[i] = py[tri[i]];
    p.x0 = tx[0], p.y0 = ty[0];
    auto plane = [&](auto get) {
        double a[3] = {get(vin[tri[0]]), get(vin[tri[1]]), get(vin[tri[2]])};
        return MakePlane(tx, ty, a);
    };

    Shade& s = p.shade;
    s = MakeShade(t, st);
    p.gouraud = false;
    for (int i = 1; i < n; ++i) p.gouraud |= vin[i].color != vin[0].color;
    s.color = vin[0].color;
    if (p.gouraud)
        for (int c = 0; c < 4; ++c) {
            int shift = 24 - 8 * c;
            p.pc[c] = plane([shift](const Vertex& v) { return double(Ch(v.color, shift)); });
        }

    p.tex = 0;
    if (s.tex) {
        p.pu = plane([](const Vertex& v) { return double(v.u); });
        p.pv = plane([](const Vertex& v) { return double(v.v); });
        double texelsPerPixel = std::fabs(p.pu.dx * p.pv.dy - p.pu.dy * p.pv.dx);
        p.tex = (texelsPerPixel <= 1.0 ? st.magLinear : st.minLinear) ? 2 : 1;
    }
    p.wrap = st.texture.wrap && s.tex;
    p.bounded = PickSpan(p.tex, p.wrap ? kWrap : kClamp, p.gouraud, KindOf(st), st.path);
    p.free = PickSpan(p.tex, kFree, p.gouraud, KindOf(st), st.path);
    p.du = p.tex ? ToFixed(p.pu.dx) : 0, p.dv = p.tex ? ToFixed(p.pv.dx) : 0;
    p.inverseDu = Inverse(p.du), p.inverseDv = Inverse(p.dv);
    p.originX = st.texture.originX, p.originY = st.texture.originY;
    if (s.guard) {
        int64_t reach = p.tex == 2 ? 1 : 0;  // bilinear also reads the next texel
        p.guardLowX = int64_t(s.minX - s.guard) << 16, p.guardHighX = (int64_t(s.maxX + s.guard) - reach + 1) << 16;
        p.guardLowY = int64_t(s.minY - s.guard) << 16, p.guardHighY = (int64_t(s.maxY + s.guard) - reach + 1) << 16;
    }
    p.guarded = false;
    if (p.tex && !p.wrap && s.guard && !p.gouraud && convex) {
        // A row's span lies between two edges, so between the corners: its first and last taps
        // lie within the corners' range of coordinates, give or take the rounding to 16.16 (half
        // a unit, and half a unit more for each step of the rounded du and dv along the widest
        // row) and a little more for the floating-point arithmetic.
        double half = p.tex == 2 ? 0.5 : 0.0;
        double margin = (double(maxX - minX) / 256.0 * 0.5 + 8.0) / 65536.0;
        auto fits = [&](const Plane& plane, int32_t origin, int64_t low, int64_t high) {
            double lo = plane.At(px[0], py[0], p.x0, p.y0), hi = lo;
            for (int i = 1; i < n; ++i) {
                double c = plane.At(px[i], py[i], p.x0, p.y0);
                lo = std::min(lo, c), hi = std::max(hi, c);
            }
            lo -= half + margin, hi += margin - half;
            // The row code also skips rows reaching a pixel past them beyond 16.16's range.
            double far = std::max(std::fabs(lo), std::fabs(hi)) + std::fabs(plane.dx) + 1;
            return far < 32000 && (lo - origin) * 65536.0 >= double(low) && (hi - origin) * 65536.0 < double(high);
        };
        p.guarded = fits(p.pu, p.originX, p.guardLowX, p.guardHighX) && fits(p.pv, p.originY, p.guardLowY, p.guardHighY);
    }
    return true;
}

namespace {

// Each row first to last of a polygon that holds a span, its destination and count in args,
// handed to shade(args, x, y) with the span's first pixel x.
template <class Walk, class ShadeRow>
[[gnu::always_inline]] inline void EachSpan(const Polygon& p, Walk walk, int64_t first, int64_t last, SpanArgs& args,
                                            ShadeRow shade) {
    for (int64_t y = first; y <= last; ++y) {
        int64_t xmin = p.clipL, xmax = p.clipR - 1;
        walk.Row(y, xmin, xmax);
        if (xmin > xmax) continue;
        args.dst = p.pixels + size_t(y) * size_t(p.stride) + size_t(xmin);
        args.count = int32_t(xmax - xmin + 1);
        shade(args, xmin, y);
    }
}

// The rows first to last of a polygon, walked with Lefts and Rights edges on each side (0: as
// many as the polygon has).
template <int Lefts, int Rights>
void WalkRows(const Polygon& p, int64_t first, int64_t last) {
    const Shade& s = p.shade;
    double half = p.tex == 2 ? 0.5 : 0.0;  // bilinear taps sit half a texel before the sample point
    SpanArgs args{};
    args.du = p.du, args.dv = p.dv;
    if (p.guarded) {
        GuardedStart start(p, half);
        EachSpan(p, EdgeWalk<Lefts, Rights, true>(p, first), first, last, args, [&](SpanArgs& a, int64_t x, int64_t y) {
            start.At(x, y, a);
            p.free(s, a);
        });
        return;
    }
    EachSpan(p, EdgeWalk<Lefts, Rights, false>(p, first), first, last, args, [&](SpanArgs& a, int64_t x, int64_t y) {
        double sx = double(x) + 0.5, sy = double(y) + 0.5;
        if (p.tex) {
            double u = p.pu.At(sx, sy, p.x0, p.y0) - half, v = p.pv.At(sx, sy, p.x0, p.y0) - half;
            if (p.wrap) u -= std::floor(u / s.tw) * s.tw, v -= std::floor(v / s.th) * s.th;
            double uEnd = u + p.pu.dx * a.count, vEnd = v + p.pv.dx * a.count;
            if (std::fabs(uEnd) > 32000 || std::fabs(vEnd) > 32000 || std::fabs(u) > 32000 || std::fabs(v) > 32000)
                return;  // beyond 16.16 range: only a wildly stretched wrap gets here
            // Whole texels off the fixed-point coordinates move them into a guarded copy exactly.
            a.u = int32_t(uint32_t(ToFixed(u)) - (uint32_t(p.originX) << 16));
            a.v = int32_t(uint32_t(ToFixed(v)) - (uint32_t(p.originY) << 16));
        }
        if (p.gouraud)
            for (int c = 0; c < 4; ++c) {
                a.c[c] = int32_t(Round(std::clamp(p.pc[c].At(sx, sy, p.x0, p.y0), -1.0, 256.0) * 65536.0));
                a.dc[c] = int32_t(Round(std::clamp(p.pc[c].dx, -32767.0, 32767.0) * 65536.0));
            }
        if (p.tex && !p.wrap && s.guard && InsideGuard(p, a))
            p.free(s, a);
        else if (p.tex && !p.wrap)
            ShadeSplit(s, p.tex, p.free, p.bounded, a, p.inverseDu, p.inverseDv);
        else
            (p.tex ? p.bounded : p.free)(s, a);
    });
}

}  // namespace

void DrawPolygonRows(const Polygon& p, int32_t top, int32_t bottom) {
    int64_t first = std::max(p.rowFirst, top), last = std::min(p.rowLast, bottom - 1);
    if (first > last) return;
    // A turned rectangle has two edges on each side, an upright one one.
    if (p.lefts == 2 && p.rights == 2) return WalkRows<2, 2>(p, first, last);
    if (p.lefts == 1 && p.rights == 1) return WalkRows<1, 1>(p, first, last);
    if (p.lefts == 1 && p.rights == 2) return WalkRows<1, 2>(p, first, last);
    if (p.lefts == 2 && p.rights == 1) return WalkRows<2, 1>(p, first, last);
    WalkRows<0, 0>(p, first, last);
}

void DrawPolygon(const Target& t, const State& st, const Vertex* vin, int n) {
    Polygon p;
    if (SetUpPolygon(t, st, vin, n, p)) DrawPolygonRows(p, p.rowFirst, p.rowLast + 1);
}

void DrawLine(const Target& t, const State& st, const Vertex& a, const Vertex& b) {
    if (!t.pixels || !Usable(a.x) || !Usable(a.y) || !Usable(b.x) || !Usable(b.y)) return;
    int clipL = std::max(0, t.clipLeft), clipT = std::max(0, t.clipTop);
    int clipR = std::min(t.width, t.clipRight), clipB = std::min(t.height, t.clipBottom);
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    Shade s = MakeShade(t, st);
    int tex = s.tex ? (st.magLinear ? 2 : 1) : 0;
    bool wrap = st.texture.wrap && s.tex;
    SpanFn fn = PickSpan(tex, wrap ? kWrap : kClamp, true, KindOf(st), st.path);
    double half = tex == 2 ? 0.5 : 0.0;
    bool xMajor = std::fabs(dx) >= std::fabs(dy);
    double from = xMajor ? a.x : a.y, to = xMajor ? b.x : b.y, len = to - from;
    // Pixel centres from the start up to, not including, the end.
    int64_t first, last, step;
    if (len > 0)
        first = int64_t(std::ceil(from - 0.5)), last = int64_t(std::ceil(to - 0.5)) - 1, step = 1;
    else
        first = int64_t(std::floor(from - 0.5)), last = int64_t(std::floor(to - 0.5)) + 1, step = -1;
    // Only the part along the major axis inside the clip box is walked.
    int64_t lo = xMajor ? clipL : clipT, hi = (xMajor ? clipR : clipB) - 1;
    if (step > 0)
        first = std::max(first, lo), last = std::min(last, hi);
    else
        first = std::min(first, hi), last = std::max(last, lo);
    for (int64_t i = first; step > 0 ? i <= last : i >= last; i += step) {
        double f = (double(i) + 0.5 - from) / len;
        double minor = xMajor ? a.y + f * dy : a.x + f * dx;
        int64_t px = xMajor ? i : int64_t(std::floor(minor));
        int64_t py = xMajor ? int64_t(std::floor(minor)) : i;
        if (px < clipL || px >= clipR || py < clipT || py >= clipB) continue;
        SpanArgs args{};
        args.dst = t.pixels + size_t(py) * size_t(t.width) + size_t(px);
        args.count = 1;
        if (tex) {
            double u = a.u + f * (double(b.u) - a.u) - half, v = a.v + f * (double(b.v) - a.v) - half;
            if (wrap) u -= std::floor(u / s.tw) * s.tw, v -= std::floor(v / s.th) * s.th;
            args.u = ToFixed(u), args.v = ToFixed(v);
        }
        for (int c = 0; c < 4; ++c) {
            int shift = 24 - 8 * c;
            double ca = Ch(a.color, shift), cb = Ch(b.color, shift);
            args.c[c] = int32_t(Round((ca + f * (cb - ca)) * 65536.0));
        }
        fn(s, args);
    }
}

void DrawTexelBlock(const Target& t, const State& st, int32_t x, int32_t y, int32_t w, int32_t h, int32_t tx,
                    int32_t ty, uint32_t color) {
    if (!t.pixels || w <= 0 || h <= 0) return;
    // Clip to the target's clip box, moving the texel origin along.
    int32_t l = std::max({x, t.clipLeft, 0}), top = std::max({y, t.clipTop, 0});
    int32_t r = std::min({x + w, t.clipRight, t.width}), b = std::min({y + h, t.clipBottom, t.height});
    if (l >= r || top >= b) return;
    tx += l - x, ty += top - y;
    Shade s = MakeShade(t, st);
    s.color = color;
    SpanFn fn = PickSpan(s.tex ? 1 : 0, kFree, false, KindOf(st), st.path);
    for (int32_t row = top; row < b; ++row) {
        SpanArgs args{};
        args.dst = t.pixels + size_t(row) * size_t(t.width) + size_t(l);
        args.count = r - l;
        args.u = tx << 16;
        args.v = (ty + row - top) << 16;
        args.du = 1 << 16;
        fn(s, args);
    }
}

}  // namespace plm::platform::raster

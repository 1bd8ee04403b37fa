/*
 * Copies, stretches and transforms 32-bit pixels with alpha in the top byte, blending them in
 * software. Copying and stretching clip to the target first and then hand whole rows to one
 * blending routine, which picks a plain copy, a blend or a tinted blend. With SSE2 the rows go
 * four pixels at a time and the remainder singly, with equal results. Transforming instead writes
 * a fresh raster for the caller to place. Stretching keeps its column table, row buffer and
 * overwrite switch in the object, so calls on one blitter must not overlap.
 */
#include "platform/render/soft_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// t / 255 rounded down, exact for every t up to 255 * 255.
inline std::uint32_t div255(std::uint32_t t) {
    // The factor over 2^23 is a hair above 1 / 255. 65025 gives 255 and 65024 gives 254, and the
    // largest product still fits in 32 bits.
    return (t * 0x8081u) >> 23;
}

// Blends a straight source pixel over the target pixel the way SDL's blend blitter does:
// alpha 255 replaces, alpha 0 leaves, others mix red and blue in one multiply.
inline void over(std::uint32_t& d, std::uint32_t s) {
    const std::uint32_t alpha = s >> 24;
    if (alpha == 0) return;
    if (alpha == 255) {
        d = s;
        return;
    }
    const std::uint32_t t = d;
    std::uint32_t d1 = t & 0xFF00FFu;
    // The difference may wrap below zero, but the sum wraps back and the mask drops the bits
    // between the two channels. Blue 0 at alpha 128 over blue 255 gives 127.
    d1 = (d1 + (((s & 0xFF00FFu) - d1) * alpha >> 8)) & 0xFF00FFu;
    std::uint32_t d2 = t & 0xFF00u;
    d2 = (d2 + (((s & 0xFF00u) - d2) * alpha >> 8)) & 0xFF00u;
    // Shifting by 8 divides by 256, not 255, so alpha 128 over an opaque pixel gives 128 + 126 =
    // 254. Code that reads a target's alpha afterwards cannot count on 255.
    const std::uint32_t da = alpha + ((t >> 24) * (alpha ^ 0xFFu) >> 8);
    d = d1 | d2 | (da << 24);
}

// A source pixel with a colour and alpha applied, blended over the target as SDL's general
// blitter does (every step rounded down, as it rounds).
inline void overModulated(std::uint32_t& d, std::uint32_t s, ColourMod m) {
    // The applied alpha scales the pixel's own: 200 with 128 gives 100. It is worked out first
    // because it decides whether anything is drawn at all.
    std::uint32_t sa = div255((s >> 24) * m.a);
    if (sa == 0) return;
    std::uint32_t sr = div255(((s >> 16) & 0xFF) * m.r);
    std::uint32_t sg = div255(((s >> 8) & 0xFF) * m.g);
    std::uint32_t sb = div255((s & 0xFF) * m.b);
    if (sa == 255) {
        d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
        return;
    }
    // Source colours are premultiplied here and rounded on their own before the target's share is
    // added. Merging both products into one division would round differently and part from the
    // SSE2 rows.
    sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
    const std::uint32_t keep = 255 - sa, t = d;
    const std::uint32_t dr = sr + div255(keep * ((t >> 16) & 0xFF));
    const std::uint32_t dg = sg + div255(keep * ((t >> 8) & 0xFF));
    const std::uint32_t db = sb + div255(keep * (t & 0xFF));
    const std::uint32_t da = sa + div255(keep * (t >> 24));
    d = (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// Four pixels at a time, in 16-bit lanes, with the same arithmetic as the one-pixel forms.

// x / 255 rounded down, for x up to 255 * 255, in each 16-bit lane.
inline __m128i div255x8(__m128i x) {
    // The high half of the product is already a shift by 16; 7 more make the 23 of div255(). The
    // factor has its top bit set, so the multiply has to be the unsigned one.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Each pixel's alpha lane copied over its four lanes (two pixels in 16-bit lanes).
inline __m128i alphas(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)),
                               _MM_SHUFFLE(3, 3, 3, 3));
}

// over() for two pixels in 16-bit lanes: colour d + (s - d) * a / 256 as
// (d * (256 - a) + s * a) / 256, alpha a + da * (255 - a) / 256 as (da * (255 - a) + 256 a) / 256.
inline __m128i overHalf(__m128i s16, __m128i d16) {
    const __m128i a = alphas(s16);
    const __m128i dWeight =
        _mm_sub_epi16(_mm_setr_epi16(256, 256, 256, 255, 256, 256, 256, 255), a);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    // The source's alpha lane is replaced by 256, so that multiplying by a yields the 256 a term.
    // The sums peak at 255 * 256 = 65280, which still fits an unsigned 16-bit lane.
    const __m128i sv =
        _mm_or_si128(_mm_and_si128(s16, colourLanes), _mm_setr_epi16(0, 0, 0, 256, 0, 0, 0, 256));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, dWeight), _mm_mullo_epi16(sv, a)), 8);
}

void overRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    int i = 0;
    // Rows start at any column, hence the unaligned loads and stores.
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_srli_epi32(sp, 24);
        const __m128i full = _mm_cmpeq_epi32(a, opaque), clear = _mm_cmpeq_epi32(a, zero);
        const int fullMask = _mm_movemask_epi8(full);
        // Groups that are wholly opaque or wholly clear are settled without blending; the clear
        // ones do not even read the target.
        if (fullMask == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = overHalf(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = overHalf(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        // Alpha 255 replaces, alpha 0 leaves the target as it is.
        out = _mm_or_si128(_mm_and_si128(full, sp), _mm_andnot_si128(full, out));
        // The masks are needed because the formula is not exact at either end: at alpha 255 a
        // source of 255 over 0 would give 254, and at alpha 0 a target alpha of 255 would drop to
        // 254.
        out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    for (; i < n; ++i) over(d[i], s[i]);
}

// overModulated() for two pixels in 16-bit lanes; `mod` holds the colour and alpha to apply,
// in the pixels' lane order.
inline __m128i modulatedHalf(__m128i s16, __m128i d16, __m128i mod) {
    const __m128i m = div255x8(_mm_mullo_epi16(s16, mod));
    const __m128i a = alphas(m);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i pre = div255x8(_mm_mullo_epi16(m, a));
    // Colour lanes take the premultiplied value, but the alpha lane takes the alpha itself, which
    // must not be multiplied by itself.
    const __m128i src =
        _mm_or_si128(_mm_and_si128(colourLanes, pre), _mm_andnot_si128(colourLanes, a));
    // Unlike overHalf(), this needs no masks: dividing by 255 is exact at both ends, so alpha 0
    // returns the target and alpha 255 the source.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(src, div255x8(_mm_mullo_epi16(d16, keep)));
}

void modulatedRow(std::uint32_t* d, const std::uint32_t* s, int n, ColourMod m) {
    const __m128i zero = _mm_setzero_si128();
    // Blue comes first because it is the lowest byte of a pixel, and unpacking puts the lowest
    // byte in the first lane.
    const __m128i mod = _mm_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        // Only a shortcut: blending four clear pixels would give back the target unchanged.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xFFFF) continue;
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            modulatedHalf(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mod);
        const __m128i hi =
            modulatedHalf(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), mod);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) overModulated(d[i], s[i], m);
}
#else
void overRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) over(d[i], s[i]);
}
void modulatedRow(std::uint32_t* d, const std::uint32_t* s, int n, ColourMod m) {
    for (int i = 0; i < n; ++i) overModulated(d[i], s[i], m);
}
#endif

void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, bool opaque, ColourMod m) {
    // Callers may pass empty pieces. A negative count must not reach memcpy, where the cast would
    // make it huge.
    if (n <= 0) return;
    // The opaque flag counts only without a tint or alpha; with either, even an opaque picture has
    // to be worked out pixel by pixel.
    if (!m.tinted() && m.a == 255) {
        if (opaque) {
            std::memcpy(d, s, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
        } else {
            overRow(d, s, n);
        }
    } else {
        modulatedRow(d, s, n, m);
    }
}

// Mixes two pixels channel by channel, f of 256 parts of b.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // f may be anything from 0 to 256, and both ends return one pixel exactly. A channel's
    // products reach at most 255 * 256, so they do not run into the channel 16 bits above.
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    // Alpha and green are shifted down before the multiply, which leaves the result already in
    // place: it needs a mask but no shift.
    const std::uint32_t ag =
        ((((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f)) & 0xFF00FF00u;
    return rb | ag;
}

}  // namespace

bool allOpaque(const std::uint32_t* px, std::size_t n) {
    // A zero bit in one pixel's alpha survives the whole chain of ANDs, while the colour bits are
    // dropped from the start. No pixels at all count as opaque.
    std::uint32_t all = 0xFF000000u;
    for (std::size_t i = 0; i < n; ++i) all &= px[i];
    return all == 0xFF000000u;
}

// Keeps the longest opaque run of each row, with x1 one past its end; of equal runs the first
// stays. A row of ten with opaque pixels 1 to 2 and 4 to 8 yields 4 to 9. True means that each run
// spans the full width, which also holds when there are no rows.
bool findOpaqueRuns(const std::uint32_t* px, int w, int h, std::vector<OpaqueRun>& runs) {
    runs.assign(static_cast<std::size_t>(std::max(0, h)), OpaqueRun{});
    bool all = true;
    auto opaque = [](std::uint32_t p) { return (p >> 24) == 255; };
#if defined(__SSE2__)
    // Which of four pixels are opaque, a bit of 16 a byte.
    const __m128i full = _mm_set1_epi32(255);
    auto opaqueMask = [&](const std::uint32_t* p) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(v, 24), full));
    };
#endif
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px + static_cast<std::size_t>(y) * w;
        OpaqueRun best;
        for (int x = 0; x < w;) {
#if defined(__SSE2__)
            while (x + 4 <= w && opaqueMask(row + x) == 0) x += 4;
#endif
            while (x < w && !opaque(row[x])) ++x;
            if (x >= w) break;
            const int begin = x;
#if defined(__SSE2__)
            while (x + 4 <= w && opaqueMask(row + x) == 0xFFFF) x += 4;
#endif
            while (x < w && opaque(row[x])) ++x;
            if (x - begin > best.x1 - best.x0) best = {begin, x};
        }
        runs[static_cast<std::size_t>(y)] = best;
        if (best.x0 != 0 || best.x1 != w) all = false;
    }
    return all;
}

void SoftBlitter::copy(Pixels& dst, const ClipBox& clip, const ImageView& src, int x, int y,
                       ColourMod mod) {
    if (!src || mod.a == 0) return;
    // Target columns that lie in the clip, the picture and the target at once. A picture 20 wide
    // at x = -5 shows in columns 0 to 14 and is read from its column 5 on.
    const int x0 = std::max({clip.x0, x, 0}), x1 = std::min({clip.x1, x + src.w, dst.width});
    const int y0 = std::max({clip.y0, y, 0}), y1 = std::min({clip.y1, y + src.h, dst.height});
    if (x1 <= x0 || y1 <= y0) return;
    const bool plain = !mod.tinted() && mod.a == 255;
    for (int ty = y0; ty < y1; ++ty) {
        const std::uint32_t* s = src.px + static_cast<std::size_t>(ty - y) * src.w;
        std::uint32_t* d = dst.row(ty);
        // A run may only be copied when the pixels go in unchanged. A wholly opaque picture does
        // not need this, as blendRow copies its rows anyway.
        if (plain && src.runs && !src.opaque) {
            // Blend the edges, copy the opaque middle as it is.
            const OpaqueRun& run = src.runs[ty - y];
            // The run is moved to target columns and cut to the visible part. The lower limit r0
            // keeps r1 from falling before it, so a run out of sight gets no width and the row is
            // blended as a whole.
            const int r0 = std::clamp(run.x0 + x, x0, x1), r1 = std::clamp(run.x1 + x, r0, x1);
            if (r1 > r0) {
                blendRow(d + x0, s + (x0 - x), r0 - x0, false, mod);
                std::memcpy(d + r0, s + (r0 - x), sizeof(std::uint32_t) * std::size_t(r1 - r0));
                blendRow(d + r1, s + (r1 - x), x1 - r1, false, mod);
                continue;
            }
        }
        blendRow(d + x0, s + (x0 - x), x1 - x0, src.opaque, mod);
    }
}

void SoftBlitter::stretch(Pixels& dst, const ClipBox& clip, const ImageView& src, int sx, int sy,
                          int sw, int sh, int dx, int dy, int dw, int dh, bool linear,
                          ColourMod mod) {
    if (!src || mod.a == 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // The source rectangle is held inside the picture, so the taps below cannot read outside it.
    // What remains is still spread over the full target size.
    sx = std::clamp(sx, 0, src.w - 1), sy = std::clamp(sy, 0, src.h - 1);
    sw = std::min(sw, src.w - sx), sh = std::min(sh, src.h - sy);
    const int x0 = std::max({clip.x0, dx, 0}), x1 = std::min({clip.x1, dx + dw, dst.width});
    const int y0 = std::max({clip.y0, dy, 0}), y1 = std::min({clip.y1, dy + dh, dst.height});
    if (x1 <= x0 || y1 <= y0) return;
    const int n = x1 - x0;
    const double kx = double(sw) / dw, ky = double(sh) / dh;
    // Where each target column reads from, worked out once for all rows.
    columns_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Measured from dx, not from the clipped x0, so clipping does not shift the picture. Two
        // texels over four columns give u = 0.25, 0.75, 1.25 and 1.75, so nearest picks 0, 0, 1,
        // 1.
        const double u = (x0 + i - dx + 0.5) * kx;
        Tap& t = columns_[static_cast<std::size_t>(i)];
        if (!linear) {
            t.i0 = t.i1 = sx + std::min(sw - 1, static_cast<int>(u));
            t.f = 0;
            continue;
        }
        // Texel centres lie at halves, hence the 0.5. In the same example c is 0, 0.25, 0.75 and
        // 1, giving weights of 0, 64, 192 and 0; the clamp holds the edge texels instead of
        // reading past them.
        const double c = std::clamp(u - 0.5, 0.0, double(sw - 1));
        const int k = static_cast<int>(c);
        t.i0 = sx + k;
        t.i1 = sx + std::min(k + 1, sw - 1);
        t.f = static_cast<std::uint32_t>((c - k) * 256);
    }
    row_.resize(static_cast<std::size_t>(n));
    for (int ty = y0; ty < y1; ++ty) {
        const double v = (ty - dy + 0.5) * ky;
        int r0, r1;
        std::uint32_t fy = 0;
        if (!linear) {
            r0 = r1 = sy + std::min(sh - 1, static_cast<int>(v));
        } else {
            const double c = std::clamp(v - 0.5, 0.0, double(sh - 1));
            const int k = static_cast<int>(c);
            r0 = sy + k, r1 = sy + std::min(k + 1, sh - 1);
            fy = static_cast<std::uint32_t>((c - k) * 256);
        }
        const std::uint32_t* a = src.px + static_cast<std::size_t>(r0) * src.w;
        const std::uint32_t* b = src.px + static_cast<std::size_t>(r1) * src.w;
        std::uint32_t* out = row_.data();
        if (!linear) {
            for (int i = 0; i < n; ++i) out[i] = a[columns_[static_cast<std::size_t>(i)].i0];
        } else {
            for (int i = 0; i < n; ++i) {
                const Tap& t = columns_[static_cast<std::size_t>(i)];
                const std::uint32_t top = mix(a[t.i0], a[t.i1], t.f);
                // With no weight on the lower row its mix is skipped, which changes nothing since
                // mix() with 0 returns its first pixel.
                out[i] = fy ? mix(top, mix(b[t.i0], b[t.i1], t.f), fy) : top;
            }
        }
        // When resizing, the pixels are stored with their own alpha. Blending would mix them with
        // whatever the output holds.
        if (into_) {
            std::memcpy(dst.row(ty) + x0, out, sizeof(std::uint32_t) * static_cast<std::size_t>(n));
        } else {
            blendRow(dst.row(ty) + x0, out, n, src.opaque, mod);
        }
    }
}

void SoftBlitter::resized(const ImageView& src, int dw, int dh, bool linear, Pixels& out) {
    out.reset(dw, dh);
    // Has to be cleared again after the call, or later stretches would overwrite their target
    // instead of blending.
    into_ = &out;
    stretch(out, {0, 0, dw, dh}, src, 0, 0, src.w, src.h, 0, 0, dw, dh, linear, ColourMod{});
    into_ = nullptr;
}

// The output is the bounding box of the transformed picture plus a margin, with (ox, oy) as its
// top left corner. On the early returns the output stays empty.
void SoftBlitter::transform(const ImageView& src, const Matrix& toTarget, bool linear, Pixels& out,
                            int& ox, int& oy) {
    out.reset(0, 0);
    ox = oy = 0;
    if (!src) return;
    // The translation is left out, so ox and oy are relative to the place where the picture's own
    // origin lands, and the same pixels can be used at different positions.
    const Matrix m{toTarget.a, toTarget.b, toTarget.c, toTarget.d, 0, 0};
    const Rect box = m.applyRect({0, 0, double(src.w), double(src.h)});
    if (box.empty() || !std::isfinite(box.w) || !std::isfinite(box.h) || box.w > 8192 ||
        box.h > 8192)
        return;
    ox = static_cast<int>(std::floor(box.x)) - 1;
    oy = static_cast<int>(std::floor(box.y)) - 1;
    const int w = static_cast<int>(std::ceil(box.right())) + 1 - ox;
    const int h = static_cast<int>(std::ceil(box.bottom())) + 1 - oy;
    const Matrix inv = m.inverted();
    // An inverse of all zeros is taken to mean that the matrix has none, so there is no way back
    // from a target pixel to a texel.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;
    out.reset(w, h);
    auto texel = [&](int x, int y) -> std::uint32_t {
        return src.px[static_cast<std::size_t>(y) * src.w + x];
    };
    // Target pixels per texel across each pair of edges: how far a pixel's centre lies inside
    // the picture, in target pixels, decides how much of it the picture covers.
    const double perU = 1 / std::max(1e-12, std::hypot(inv.a, inv.c));
    const double perV = 1 / std::max(1e-12, std::hypot(inv.b, inv.d));
    // Half a target pixel in texels, the distance outside the edge at which cover reaches zero.
    const double padU = 0.5 / perU, padV = 0.5 / perV;
    // The columns of a row where a linear function f0 + x df lies within (lo, hi), widened by
    // a pixel: outside them nothing of the picture shows.
    auto span = [](double f0, double df, double lo, double hi, double& xa, double& xb) {
        // The function does not change along the row, so the row is either wholly in or wholly
        // out. The reversed range marks it as out, and a second call can only narrow it further.
        if (std::fabs(df) < 1e-12) {
            if (!(f0 > lo && f0 < hi)) xa = 1, xb = 0;
            return;
        }
        double a = (lo - f0) / df, b = (hi - f0) / df;
        // A mirrored or turned picture can run backwards along the row, which swaps the two
        // crossings.
        if (a > b) std::swap(a, b);
        xa = std::max(xa, a - 1), xb = std::min(xb, b + 1);
    };
    for (int y = 0; y < h; ++y) {
        std::uint32_t* row = out.row(y);
        const double py = oy + y + 0.5;
        double xa = 0, xb = w;
        const double px0 = ox + 0.5;
        span(inv.a * px0 + inv.c * py, inv.a, -padU, src.w + padU, xa, xb);
        span(inv.b * px0 + inv.d * py, inv.b, -padV, src.h + padV, xa, xb);
        if (!(xb > xa)) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(xa)));
        const int x1 = std::min(w, static_cast<int>(std::ceil(xb)));
        for (int x = x0; x < x1; ++x) {
            const double px = ox + x + 0.5;
            // The source point under this pixel's centre, in texel units.
            const double u = inv.a * px + inv.c * py, v = inv.b * px + inv.d * py;
            const double inside =
                std::min(std::min(u, src.w - u) * perU, std::min(v, src.h - v) * perV);
            const double cover = std::clamp(inside + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            if (!linear) {
                // Without smoothing, edges stay hard: a pixel is drawn whole if its centre lies in
                // the picture and left out otherwise. The clamps hold a centre exactly on the far
                // edge to the last texel.
                if (cover < 0.5) continue;
                row[x] = texel(std::clamp(static_cast<int>(std::floor(u)), 0, src.w - 1),
                               std::clamp(static_cast<int>(std::floor(v)), 0, src.h - 1));
                continue;
            }
            // Bilinear between the nearest texel centres (held at the edges), with
            // premultiplied weights so that clear texels lend no colour.
            const double fu = std::clamp(u - 0.5, 0.0, src.w - 1.0);
            const double fv = std::clamp(v - 0.5, 0.0, src.h - 1.0);
            const int i = static_cast<int>(fu), j = static_cast<int>(fv);
            const int i1 = std::min(i + 1, src.w - 1), j1 = std::min(j + 1, src.h - 1);
            const float wx = static_cast<float>(fu - i), wy = static_cast<float>(fv - j);
            const std::uint32_t t[4] = {texel(i, j), texel(i1, j), texel(i, j1), texel(i1, j1)};
            if (((t[0] & t[1] & t[2] & t[3]) >> 24) == 255) {
                // All four opaque (most of a picture): a plain mix, in whole 256ths.
                const auto fx = static_cast<std::uint32_t>(wx * 256 + 0.5f);
                const auto fy = static_cast<std::uint32_t>(wy * 256 + 0.5f);
                const std::uint32_t p = mix(mix(t[0], t[1], fx), mix(t[2], t[3], fx), fy);
                // The texels are opaque, so the alpha comes from the edge cover alone.
                const auto a = static_cast<std::uint32_t>(255 * cover + 0.5);
                row[x] = (a << 24) | (p & 0xFFFFFFu);
                continue;
            }
            const float wt[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            float sa = 0, sr = 0, sg = 0, sb = 0;
            for (int k = 0; k < 4; ++k) {
                const float a = static_cast<float>(t[k] >> 24) * wt[k];
                sa += a;
                sr += a * static_cast<float>((t[k] >> 16) & 0xFF);
                sg += a * static_cast<float>((t[k] >> 8) & 0xFF);
                sb += a * static_cast<float>(t[k] & 0xFF);
            }
            // Too little alpha to show, and dividing by it would blow up the colours.
            if (sa < 0.5f) continue;
            // The sums hold colour times alpha, so dividing by the alpha sum gives straight
            // colour. Halfway between opaque red 255 and a clear black texel, sa is 127.5 and red
            // stays 255, where a plain mix would darken it to about 128.
            const float perAlpha = 1.0f / sa;
            auto byte = [](float c) {
                return static_cast<std::uint32_t>(std::min(255.0f, c + 0.5f));
            };
            row[x] = (byte(sa * static_cast<float>(cover)) << 24) | (byte(sr * perAlpha) << 16) |
                     (byte(sg * perAlpha) << 8) | byte(sb * perAlpha);
        }
    }
}

}  // namespace plat

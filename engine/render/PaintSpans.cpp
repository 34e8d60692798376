#include "engine/render/PaintSpans.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core/VectorClones.h"
#include "engine/render/PaintAffine.h"
#include "engine/render/Raster.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if ENGINE_WIDE_VERSIONS
#include <immintrin.h>
#endif

namespace engine::paint {
namespace {

uint32_t Fixed256(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
}

template <Shade S>
inline uint32_t ShadeTexel(uint32_t p, const Tint& t) {
    if constexpr (S == Shade::Plain) {
        return p;
    } else {
        uint32_t a = ((p >> 24) * t.a) >> 8;
        if constexpr (S == Shade::Silhouette) {
            return (a << 24) | (((a * t.r) >> 8) << 16) | (((a * t.g) >> 8) << 8) | ((a * t.b) >> 8);
        } else {
            uint32_t r = (((p >> 16) & 0xFF) * t.r) >> 8;
            uint32_t g = (((p >> 8) & 0xFF) * t.g) >> 8;
            uint32_t b = ((p & 0xFF) * t.b) >> 8;
            return (a << 24) | (std::min(r, a) << 16) | (std::min(g, a) << 8) | std::min(b, a);
        }
    }
}

// The straight loops below are made twice where the compiler can: for the plain x86-64 set and
// for AVX2 (the same integer arithmetic, so the same pixels either way).

// n texels shaded and laid over dst, in blocks of 16: a block with nothing to show (the gaps
// of glyph runs, the empty rows above and below letters) is passed over whole.
template <Shade S>
inline void BlendRowOf(uint32_t* __restrict dst, const uint32_t* __restrict src, int n, const Tint& t) {
    constexpr int kBlock = 16;
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        uint32_t any = 0;
        for (int k = 0; k < kBlock; ++k) any |= src[i + k];
        if (any == 0) continue;
        for (int k = 0; k < kBlock; ++k) dst[i + k] = Over(dst[i + k], ShadeTexel<S>(src[i + k], t));
    }
    for (; i < n; ++i) dst[i] = Over(dst[i], ShadeTexel<S>(src[i], t));
}

ENGINE_VECTOR_CLONES void BlendPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                     const Tint& t) {
    BlendRowOf<Shade::Plain>(dst, src, n, t);
}
ENGINE_VECTOR_CLONES void BlendTinted(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                      const Tint& t) {
    BlendRowOf<Shade::Tinted>(dst, src, n, t);
}
ENGINE_VECTOR_CLONES void BlendSilhouette(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                          const Tint& t) {
    BlendRowOf<Shade::Silhouette>(dst, src, n, t);
}

template <Shade S>
inline void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    const int done = BlendTexelsRun<S>(dst, src, n, t);
    dst += done, src += done, n -= done;
    if constexpr (S == Shade::Plain)
        BlendPlain(dst, src, n, t);
    else if constexpr (S == Shade::Tinted)
        BlendTinted(dst, src, n, t);
    else
        BlendSilhouette(dst, src, n, t);
}

// (256 − w) · p + w · q per channel, w in 0..256.
inline uint32_t Lerp2(uint32_t p, uint32_t q, uint32_t w) {
    uint32_t iw = 256 - w;
    uint32_t rb = (((p & 0xFF00FF) * iw + (q & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    uint32_t ag = ((((p >> 8) & 0xFF00FF) * iw + ((q >> 8) & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    return rb | (ag << 8);
}

// Texels are fetched a chunk at a time into a small buffer, then shaded and blended in one
// straight loop.
constexpr int kChunk = 256;

// Lays out texels that cover their pixels fully: copied when nothing shows through, else blended.
template <Shade S>
inline void Emit(uint32_t* out, const uint32_t* texels, int n, const Tint& t, bool opaque) {
    if (S == Shade::Plain && opaque)
        std::memcpy(out, texels, static_cast<size_t>(n) * sizeof(uint32_t));
    else
        BlendRow<S>(out, texels, n, t);
}

// True when start + i·step (16.16 fixed point) keeps one whole part for every i < n, so
// stepping never moves to another texel.
inline bool StaysOnOne(int64_t start, int64_t step, int n) {
    int64_t frac = start & 0xFFFF, end = frac + step * (n - 1);
    return end >= 0 && end < 65536;
}

// True when the whole parts of start + i·step run first, first + 1, ... for every i < n.
inline bool StepsOneByOne(int64_t start, int64_t step, int n) {
    return StaysOnOne(start, step - 65536, n);
}

// One row of textured pixels: u, w are the texel coordinates of the first pixel's centre.
template <Shade S>
void NearestSpan(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                 const Tint& t) {
    if (!s.reference && StepsOneByOne(u, du, n) && StaysOnOne(w, dw, n)) {
        // One texel a pixel along a raster row: the texels are that row's own, in order.
        int iy = std::clamp(static_cast<int>(w >> 16), s.cy0, s.cy1);
        int64_t first = u >> 16;
        if (first >= s.cx0 && first + n - 1 <= s.cx1) {
            // Only the part of the row with ink in it: clear texels leave the screen as it is.
            int ink0 = 0, ink1 = 0;
            s.raster->RowInk(iy, ink0, ink1);
            int64_t from = std::max<int64_t>(first, ink0), to = std::min<int64_t>(first + n, ink1);
            if (from < to) {
                const uint32_t* row = s.pixels + static_cast<size_t>(iy) * s.stride;
                Emit<S>(out + (from - first), row + from, static_cast<int>(to - from), t,
                        s.raster->RowOpaque(iy));
            }
            return;
        }
    }
    uint32_t texels[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        int m = std::min(kChunk, n - done);
        for (int i = 0; i < m; ++i, u += du, w += dw) {
            int ix = std::clamp(static_cast<int>(u >> 16), s.cx0, s.cx1);
            int iy = std::clamp(static_cast<int>(w >> 16), s.cy0, s.cy1);
            texels[i] = s.pixels[static_cast<size_t>(iy) * s.stride + ix];
        }
        Emit<S>(out + done, texels, m, t, s.opaque);
    }
}

// One bilinear texel: the four around it mixed by wx along a row, then by wy between the rows.
// Clear quads mix to 0 like any other: no test needed.
inline uint32_t Mix4(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t wx, uint32_t wy) {
    return Lerp2(Lerp2(a, b, wx), Lerp2(c, d, wx), wy);
}

// The four texels around each pixel and the weights between them, gathered one pixel at a
// time; the mixing then runs as a straight loop over these (which the compiler vectorises,
// where a loop doing both would stay one pixel at a time).
struct Quads {
    uint32_t a[kChunk], b[kChunk], c[kChunk], d[kChunk];  // top left, top right, bottom left, bottom right
    uint32_t wx[kChunk], wy[kChunk];
};

ENGINE_VECTOR_CLONES void MixQuads(const Quads& q, int i0, int i1, uint32_t* __restrict out) {
    for (int i = i0; i < i1; ++i) out[i] = Mix4(q.a[i], q.b[i], q.c[i], q.d[i], q.wx[i], q.wy[i]);
}

// Along a row of an upright picture, pixels [i0, i1) of a chunk: two fixed texel rows, one weight
// between them; each pixel's column clamped.
ENGINE_VECTOR_CLONES void GatherUpright(const uint32_t* __restrict r0, const uint32_t* __restrict r1,
                                        int64_t u, int64_t du, int64_t lx, int64_t hx, int cx1, uint32_t wy,
                                        int i0, int i1, Quads& __restrict q) {
    for (int i = i0; i < i1; ++i) {
        int64_t fu = std::clamp(u + du * i - 32768, lx, hx);
        int ix = static_cast<int>(fu >> 16), ix1 = std::min(ix + 1, cx1);
        q.a[i] = r0[ix], q.b[i] = r0[ix1], q.c[i] = r1[ix], q.d[i] = r1[ix1];
        q.wx[i] = static_cast<uint32_t>((fu >> 8) & 0xFF);
        q.wy[i] = wy;
    }
}

inline void MixUpright(const uint32_t* r0, const uint32_t* r1, int64_t u, int64_t du, int64_t lx, int64_t hx,
                       int cx1, uint32_t wy, int i0, int i1, Quads& q, uint32_t* out) {
    if (i0 >= i1) return;
    GatherUpright(r0, r1, u, du, lx, hx, cx1, wy, i0, i1, q);
    MixQuads(q, i0, i1, out);
}

// The same when each pixel steps one texel on (du is one texel) and no column is clamped: the
// texels are the rows' own, in order, and wx is one weight for the whole run.
ENGINE_VECTOR_CLONES void MixUprightOneByOne(const uint32_t* __restrict r0, const uint32_t* __restrict r1,
                                             uint32_t wx, uint32_t wy, int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) out[i] = Mix4(r0[i], r0[i + 1], r1[i], r1[i + 1], wx, wy);
}

// Any other affine mapping (a turned or sheared picture): the four texels found pixel by pixel.
ENGINE_VECTOR_CLONES void GatherAny(const uint32_t* __restrict pixels, int stride, int64_t u, int64_t w,
                                    int64_t du, int64_t dw, int64_t lx, int64_t hx, int64_t ly, int64_t hy,
                                    int cx1, int cy1, int n, Quads& __restrict q) {
    for (int i = 0; i < n; ++i) {
        int64_t fu = std::clamp(u + du * i - 32768, lx, hx), fw = std::clamp(w + dw * i - 32768, ly, hy);
        int ix = static_cast<int>(fu >> 16), iy = static_cast<int>(fw >> 16);
        int ix1 = std::min(ix + 1, cx1), iy1 = std::min(iy + 1, cy1);
        const uint32_t* p0 = pixels + static_cast<size_t>(iy) * stride;
        const uint32_t* p1 = pixels + static_cast<size_t>(iy1) * stride;
        q.a[i] = p0[ix], q.b[i] = p0[ix1], q.c[i] = p1[ix], q.d[i] = p1[ix1];
        q.wx[i] = static_cast<uint32_t>((fu >> 8) & 0xFF);
        q.wy[i] = static_cast<uint32_t>((fw >> 8) & 0xFF);
    }
}

// n pixels of one shaded colour laid over dst: nothing for a clear one, a fill for an opaque one
// (source over gives exactly these, so the result is the blend's).
ENGINE_VECTOR_CLONES void OverConstant(uint32_t* __restrict dst, int n, uint32_t c) {
    for (int i = 0; i < n; ++i) dst[i] = Over(dst[i], c);
}
inline void EmitConstant(uint32_t* out, int n, uint32_t c) {
    if (c == 0) return;
    if ((c >> 24) == 255) {
        std::fill(out, out + n, c);
        return;
    }
    const int done = OverConstantRun(out, n, c);
    OverConstant(out + done, n - done, c);
}

inline bool AllEqual(const uint32_t* p, int a, int b) {
    for (int x = a + 1; x <= b; ++x)
        if (p[x] != p[a]) return false;
    return true;
}

// Pixels of a row where no column is clamped and a column's neighbour is the next one: the
// general loop's texels without its clamps, in 32-bit steps the compiler gathers in vectors.
ENGINE_VECTOR_CLONES void MixUprightRun(const uint32_t* __restrict r0, const uint32_t* __restrict r1,
                                        int32_t f, int32_t df, uint32_t wy, int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) {
        int32_t fu = f + df * i;
        int ix = fu >> 16;
        out[i] = Mix4(r0[ix], r0[ix + 1], r1[ix], r1[ix + 1], static_cast<uint32_t>((fu >> 8) & 0xFF), wy);
    }
}

// The same for any mapping, both coordinates inside.
ENGINE_VECTOR_CLONES void MixAnyRun(const uint32_t* __restrict pixels, int stride, int32_t fu0, int32_t fw0,
                                    int32_t du, int32_t dw, int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) {
        int32_t fu = fu0 + du * i, fw = fw0 + dw * i;
        int at = (fw >> 16) * stride + (fu >> 16);
        out[i] = Mix4(pixels[at], pixels[at + 1], pixels[at + stride], pixels[at + stride + 1],
                      static_cast<uint32_t>((fu >> 8) & 0xFF), static_cast<uint32_t>((fw >> 8) & 0xFF));
    }
}

// One row of an upright picture (dw == 0): the same two texel rows and weight for every pixel.
// Shortcuts that give the general loop's pixels exactly: a row whose sampled texels are all one
// colour (a nine-slice's stretched middle) is that colour's blend; a row stepping one texel a
// pixel mixes the rows' own texels in order with one weight.
template <Shade S>
void BilinearUpright(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, const Sampler& s,
                     const Tint& t) {
    const int64_t lx = int64_t{s.cx0} << 16, hx = int64_t{s.cx1} << 16;
    int64_t fw = std::clamp(w - 32768, int64_t{s.cy0} << 16, int64_t{s.cy1} << 16);
    int iy = static_cast<int>(fw >> 16), iy1 = std::min(iy + 1, s.cy1);
    uint32_t wy = static_cast<uint32_t>((fw >> 8) & 0xFF);
    const uint32_t* r0 = s.pixels + static_cast<size_t>(iy) * s.stride;
    const uint32_t* r1 = s.pixels + static_cast<size_t>(iy1) * s.stride;
    if (!s.reference) {
        // The columns the row samples: a pixel's column and the one after it (clamped).
        int64_t f0 = u - 32768, fn = u + du * (n - 1) - 32768;
        int a = static_cast<int>(std::clamp(std::min(f0, fn), lx, hx) >> 16);
        int b = std::min(static_cast<int>(std::clamp(std::max(f0, fn), lx, hx) >> 16) + 1, s.cx1);
        if (b - a + 1 <= n && AllEqual(r0, a, b) && AllEqual(r1, a, b)) {
            EmitConstant(out, n, ShadeTexel<S>(Lerp2(r0[a], r1[a], wy), t));
            return;
        }
    }
    Quads q;
    uint32_t texels[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        int m = std::min(kChunk, n - done);
        int i0 = m, i1 = m;  // the run [i0, i1) with no column clamped, each column's neighbour inside
        if (!s.reference) RunInside(u - 32768, du, lx, (int64_t{s.cx1} << 16) - 1, m, i0, i1);
        MixUpright(r0, r1, u, du, lx, hx, s.cx1, wy, 0, i0, q, texels);
        if (i0 < i1) {
            int64_t f = u + du * i0 - 32768;
            if (du == 65536) {  // one texel a pixel: the rows' own texels in order, one weight
                int ix = static_cast<int>(f >> 16);
                MixUprightOneByOne(r0 + ix, r1 + ix, static_cast<uint32_t>((f >> 8) & 0xFF), wy, i1 - i0,
                                   texels + i0);
            } else {
                MixUprightRun(r0, r1, static_cast<int32_t>(f), static_cast<int32_t>(du), wy, i1 - i0,
                              texels + i0);
            }
        }
        MixUpright(r0, r1, u, du, lx, hx, s.cx1, wy, i1, m, q, texels);
        u += du * m;
        Emit<S>(out + done, texels, m, t, s.opaque);
    }
}

// Pixels [0, n) of a turned row by the general loop, a chunk at a time.
template <Shade S>
void BilinearAnyGeneral(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                        const Tint& t) {
    const int64_t lx = int64_t{s.cx0} << 16, hx = int64_t{s.cx1} << 16;
    const int64_t ly = int64_t{s.cy0} << 16, hy = int64_t{s.cy1} << 16;
    Quads q;
    uint32_t texels[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        int m = std::min(kChunk, n - done);
        GatherAny(s.pixels, s.stride, u, w, du, dw, lx, hx, ly, hy, s.cx1, s.cy1, m, q);
        MixQuads(q, 0, m, texels);
        u += du * m;
        w += dw * m;
        Emit<S>(out + done, texels, m, t, s.opaque);
    }
}

// A few pixels of a turned row, one at a time, as the general loop samples, mixes, shades and
// lays them (Emit lays each pixel on its own: the same result).
template <Shade S>
void BilinearAnyFew(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                    const Tint& t) {
    const int64_t lx = int64_t{s.cx0} << 16, hx = int64_t{s.cx1} << 16;
    const int64_t ly = int64_t{s.cy0} << 16, hy = int64_t{s.cy1} << 16;
    for (int i = 0; i < n; ++i) {
        int64_t fu = std::clamp(u + du * i - 32768, lx, hx), fw = std::clamp(w + dw * i - 32768, ly, hy);
        int ix = static_cast<int>(fu >> 16), iy = static_cast<int>(fw >> 16);
        int ix1 = std::min(ix + 1, s.cx1), iy1 = std::min(iy + 1, s.cy1);
        const uint32_t* p0 = s.pixels + static_cast<size_t>(iy) * s.stride;
        const uint32_t* p1 = s.pixels + static_cast<size_t>(iy1) * s.stride;
        const uint32_t mixed = Mix4(p0[ix], p0[ix1], p1[ix], p1[ix1], static_cast<uint32_t>((fu >> 8) & 0xFF),
                                    static_cast<uint32_t>((fw >> 8) & 0xFF));
        out[i] = Over(out[i], ShadeTexel<S>(mixed, t));
    }
}

// The pixels [0, n) of a turned row by the general loop: a few one by one, more in chunks.
template <Shade S>
void BilinearAnyPart(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                     const Tint& t) {
    constexpr int kFew = 16;
    if (n <= kFew)
        BilinearAnyFew<S>(out, n, u, w, du, dw, s, t);
    else
        BilinearAnyGeneral<S>(out, n, u, w, du, dw, s, t);
}

template <Shade S>
void TurnedRow(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, int i0, int i1,
               const Sampler& s, const Tint& t) {
    if (i0 >= i1) {
        BilinearAnyPart<S>(out, n, u, w, du, dw, s, t);
        return;
    }
    BilinearAnyPart<S>(out, i0, u, w, du, dw, s, t);
    const auto fu = static_cast<int32_t>(u + du * i0 - 32768), fw = static_cast<int32_t>(w + dw * i0 - 32768);
    const auto du32 = static_cast<int32_t>(du), dw32 = static_cast<int32_t>(dw);
    const int run = i1 - i0;
    int done = AffineRun<S>(out + i0, s.pixels, s.stride, fu, fw, du32, dw32, run, t);
    if (done > 0) {
        // The vector loop's last few pixels.
        BilinearAnyFew<S>(out + i0 + done, run - done, u + du * (i0 + done), w + dw * (i0 + done), du, dw, s,
                          t);
        done = run;
    }
    // With no vector code, all of it in straight loops the compiler vectorises.
    uint32_t texels[kChunk];
    while (done < run) {
        int m = std::min(kChunk, run - done);
        MixAnyRun(s.pixels, s.stride, fu + du32 * done, fw + dw32 * done, du32, dw32, m, texels);
        Emit<S>(out + i0 + done, texels, m, t, s.opaque);
        done += m;
    }
    BilinearAnyPart<S>(out + i1, n - i1, u + du * i1, w + dw * i1, du, dw, s, t);
}

// Pixels [i0, i1) of one texel row mixed along: each pixel's column clamped, as the general loop
// finds them.
inline void MixAlongClamped(const uint32_t* row, int64_t u, int64_t du, int64_t lx, int64_t hx, int cx1,
                            int i0, int i1, uint32_t* out) {
    for (int i = i0; i < i1; ++i) {
        int64_t fu = std::clamp(u + du * i - 32768, lx, hx);
        int ix = static_cast<int>(fu >> 16), ix1 = std::min(ix + 1, cx1);
        out[i] = Lerp2(row[ix], row[ix1], static_cast<uint32_t>((fu >> 8) & 0xFF));
    }
}

// The same where no column is clamped and each column's neighbour is the next one: the columns
// and weights from a plan's tables, ix[i] a pixel's first column and w[8i..8i+7] its weights in
// 16-bit lanes, 256 − wx four times (the first texel's channels), then wx four times. With SSE2 two
// pixels at a time: each pixel's two texels read as one 64-bit pair, their channels weighed, the two
// halves summed and shifted down, as Lerp2 does per channel (no sum passes 255 · 256, so none wraps).
ENGINE_PLAIN_VERSION void MixAlongTable(const uint32_t* __restrict row, const int32_t* __restrict ix,
                                        const uint16_t* __restrict w, int n, uint32_t* __restrict out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 2 <= n; i += 2) {
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ix[i]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ix[i + 1]));
        const __m128i a =
            _mm_mullo_epi16(_mm_unpacklo_epi8(p0, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8 * ptrdiff_t{i})));
        const __m128i b =
            _mm_mullo_epi16(_mm_unpacklo_epi8(p1, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + 8 * ptrdiff_t{i} + 8)));
        const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        const __m128i mixed = _mm_srli_epi16(sum, 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(mixed, mixed));
    }
#endif
    for (; i < n; ++i) out[i] = Lerp2(row[ix[i]], row[ix[i] + 1], w[8 * ptrdiff_t{i} + 4]);
}

#if ENGINE_WIDE_VERSIONS
// With AVX2 four pixels at a time, the same arithmetic: two pixels' pairs in each 256-bit vector.
ENGINE_WIDE_VERSION void MixAlongTable(const uint32_t* __restrict row, const int32_t* __restrict ix,
                                       const uint16_t* __restrict w, int n, uint32_t* __restrict out) {
    auto pair = [&](int k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + ix[k])); };
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // Lanes of a: pixel i's first texel, its second, then pixel i + 1's two; b likewise.
        const __m256i a =
            _mm256_mullo_epi16(_mm256_cvtepu8_epi16(_mm_unpacklo_epi64(pair(i), pair(i + 1))),
                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 8 * ptrdiff_t{i})));
        const __m256i b = _mm256_mullo_epi16(
            _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(pair(i + 2), pair(i + 3))),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 8 * ptrdiff_t{i} + 16)));
        // Per 128-bit half: pixels i and i + 2, then i + 1 and i + 3.
        const __m256i sum =
            _mm256_srli_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b)), 8);
        const __m256i mixed = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(sum, sum), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(mixed));
    }
    for (; i < n; ++i) out[i] = Lerp2(row[ix[i]], row[ix[i] + 1], w[8 * ptrdiff_t{i} + 4]);
}
#endif

// The same a texel a pixel: the row's own texels in order, one weight.
ENGINE_VECTOR_CLONES void MixAlongOneByOne(const uint32_t* __restrict row, uint32_t wx, int n,
                                           uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) out[i] = Lerp2(row[i], row[i + 1], wx);
}

// Two rows mixed along, mixed between by one weight, shaded and laid over dst: in one pass, what
// MixBetween then Emit would lay (source over a clear texel leaves the pixel as it is).
template <Shade S>
inline void BlendBetweenOf(const uint32_t* __restrict a, const uint32_t* __restrict b, uint32_t w, int n,
                           const Tint& t, uint32_t* __restrict dst) {
    for (int i = 0; i < n; ++i) dst[i] = Over(dst[i], ShadeTexel<S>(Lerp2(a[i], b[i], w), t));
}
ENGINE_VECTOR_CLONES void BlendBetweenPlain(const uint32_t* __restrict a, const uint32_t* __restrict b,
                                            uint32_t w, int n, const Tint& t, uint32_t* __restrict dst) {
    BlendBetweenOf<Shade::Plain>(a, b, w, n, t, dst);
}
ENGINE_VECTOR_CLONES void BlendBetweenTinted(const uint32_t* __restrict a, const uint32_t* __restrict b,
                                             uint32_t w, int n, const Tint& t, uint32_t* __restrict dst) {
    BlendBetweenOf<Shade::Tinted>(a, b, w, n, t, dst);
}
ENGINE_VECTOR_CLONES void BlendBetweenSilhouette(const uint32_t* __restrict a, const uint32_t* __restrict b,
                                                 uint32_t w, int n, const Tint& t, uint32_t* __restrict dst) {
    BlendBetweenOf<Shade::Silhouette>(a, b, w, n, t, dst);
}
template <Shade S>
inline void BlendBetween(const uint32_t* a, const uint32_t* b, uint32_t w, int n, const Tint& t,
                         uint32_t* dst) {
    const int done = BlendBetweenRun<S>(a, b, w, n, t, dst);
    a += done, b += done, dst += done, n -= done;
    if constexpr (S == Shade::Plain)
        BlendBetweenPlain(a, b, w, n, t, dst);
    else if constexpr (S == Shade::Tinted)
        BlendBetweenTinted(a, b, w, n, t, dst);
    else
        BlendBetweenSilhouette(a, b, w, n, t, dst);
}

// Two rows mixed along, mixed between by one weight.
ENGINE_VECTOR_CLONES void MixBetween(const uint32_t* __restrict a, const uint32_t* __restrict b, uint32_t w,
                                     int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) out[i] = Lerp2(a[i], b[i], w);
}

template <Shade S>
void BilinearSpan(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                  const Tint& t) {
    if (dw == 0) {
        BilinearUpright<S>(out, n, u, w, du, s, t);
        return;
    }
    if (s.reference) {
        BilinearAnyGeneral<S>(out, n, u, w, du, dw, s, t);
        return;
    }
    RunBound alongU, alongW;
    UnclampedBounds(s, du, dw, alongU, alongW);
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    alongU.Within(u - 32768, w - 32768, n, i0, i1);
    alongW.Within(u - 32768, w - 32768, n, j0, j1);
    i0 = std::max(i0, j0), i1 = std::max(std::min(i1, j1), i0);
    TurnedRow<S>(out, n, u, w, du, dw, i0, i1, s, t);
}

}  // namespace

Tint MakeTint(Color c, PaintMode mode) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    if (mode == PaintMode::Silhouette) return {Fixed256(c.r), Fixed256(c.g), Fixed256(c.b), Fixed256(a)};
    return {Fixed256(c.r * a), Fixed256(c.g * a), Fixed256(c.b * a), Fixed256(a)};
}

uint32_t ApplyTint(uint32_t p, const Tint& t, PaintMode mode) {
    return mode == PaintMode::Silhouette ? ShadeTexel<Shade::Silhouette>(p, t)
                                         : ShadeTexel<Shade::Tinted>(p, t);
}

void LayColour(uint32_t* dst, int n, uint32_t c) {
    EmitConstant(dst, n, c);
}

TurnedRowFn PickTurnedRow(Shade shade) {
    switch (shade) {
        case Shade::Plain:
            return &TurnedRow<Shade::Plain>;
        case Shade::Tinted:
            return &TurnedRow<Shade::Tinted>;
        case Shade::Silhouette:
            break;
    }
    return &TurnedRow<Shade::Silhouette>;
}

SpanFn PickSpan(bool nearest, Shade shade) {
    switch (shade) {
        case Shade::Plain:
            return nearest ? &NearestSpan<Shade::Plain> : &BilinearSpan<Shade::Plain>;
        case Shade::Tinted:
            return nearest ? &NearestSpan<Shade::Tinted> : &BilinearSpan<Shade::Tinted>;
        case Shade::Silhouette:
            break;
    }
    return nearest ? &NearestSpan<Shade::Silhouette> : &BilinearSpan<Shade::Silhouette>;
}

}  // namespace engine::paint

namespace engine::paint {

void UprightRows::Plan(const Sampler& s, Shade shade, int64_t u, int64_t du, int n) {
    _s = &s;
    _shade = shade;
    _u = u;
    _du = du;
    _n = n;
    const int64_t lx = int64_t{s.cx0} << 16, hx = int64_t{s.cx1} << 16;
    _run0 = _run1 = n;
    RunInside(u - 32768, du, lx, hx - 1, n, _run0, _run1);
    if (du != 65536) {
        // The run's columns and weights, the same in every texel row.
        const size_t run = static_cast<size_t>(_run1 - _run0);
        if (_ix.size() < run) _ix.resize(run), _w.resize(8 * run);
        for (int i = _run0; i < _run1; ++i) {
            const int64_t fu = u + du * i - 32768;
            const size_t k = static_cast<size_t>(i - _run0);
            const auto wx = static_cast<uint16_t>((fu >> 8) & 0xFF);
            _ix[k] = static_cast<int32_t>(fu >> 16);
            for (size_t c = 0; c < 4; ++c)
                _w[8 * k + c] = static_cast<uint16_t>(256 - wx), _w[8 * k + 4 + c] = wx;
        }
    }
    // The texel columns the row samples: a pixel's column and the one after it (clamped).
    int64_t f0 = u - 32768, fn = u + du * (n - 1) - 32768;
    _col0 = static_cast<int>(std::clamp(std::min(f0, fn), lx, hx) >> 16);
    _col1 = std::min(static_cast<int>(std::clamp(std::max(f0, fn), lx, hx) >> 16) + 1, s.cx1);
    for (Mixed& m : _rows) {
        m.row = -1;
        if (m.texels.size() < static_cast<size_t>(n)) m.texels.resize(static_cast<size_t>(n));
    }
}

void UprightRows::_MixAlong(const uint32_t* row, int i0, int i1, uint32_t* out) const {
    const int64_t lx = int64_t{_s->cx0} << 16, hx = int64_t{_s->cx1} << 16;
    const int a = std::clamp(_run0, i0, i1), b = std::clamp(_run1, a, i1);
    MixAlongClamped(row, _u, _du, lx, hx, _s->cx1, i0, a, out);
    if (a < b) {
        const int64_t f = _u + _du * a - 32768;
        if (_du == 65536)
            MixAlongOneByOne(row + (f >> 16), static_cast<uint32_t>((f >> 8) & 0xFF), b - a, out + a);
        else
            MixAlongTable(row, _ix.data() + (a - _run0), _w.data() + 8 * ptrdiff_t{a - _run0}, b - a,
                          out + a);
    }
    MixAlongClamped(row, _u, _du, lx, hx, _s->cx1, b, i1, out);
}

UprightRows::Mixed& UprightRows::_MixedRow(int iy, const Mixed* keep) {
    for (Mixed& m : _rows)
        if (m.row == iy) return m;
    Mixed& m = &_rows[0] == keep ? _rows[1] : _rows[0];
    m.row = iy;
    m.lo = m.hi = 0;
    const uint32_t* row = _s->pixels + static_cast<size_t>(iy) * _s->stride;
    // A row whose sampled texels are all one colour mixes to that colour in every column.
    m.uniform = _col1 - _col0 + 1 <= _n && AllEqual(row, _col0, _col1);
    m.value = row[_col0];
    return m;
}

const uint32_t* UprightRows::_Texels(Mixed& m, int from, int to) {
    if (m.uniform) {
        if (m.lo >= m.hi) std::fill(m.texels.data(), m.texels.data() + _n, m.value), m.lo = 0, m.hi = _n;
        return m.texels.data();
    }
    const uint32_t* row = _s->pixels + static_cast<size_t>(m.row) * _s->stride;
    if (m.lo >= m.hi) {
        _MixAlong(row, from, to, m.texels.data());
        m.lo = from, m.hi = to;
        return m.texels.data();
    }
    // Only the columns not mixed yet; the gap between, if any, too.
    if (from < m.lo) _MixAlong(row, from, m.lo, m.texels.data()), m.lo = from;
    if (to > m.hi) _MixAlong(row, m.hi, to, m.texels.data()), m.hi = to;
    return m.texels.data();
}

template <Shade S>
void UprightRows::_Draw(uint32_t* out, int from, int to, int64_t w, const Tint& t) {
    const Sampler& s = *_s;
    int64_t fw = std::clamp(w - 32768, int64_t{s.cy0} << 16, int64_t{s.cy1} << 16);
    int iy = static_cast<int>(fw >> 16), iy1 = std::min(iy + 1, s.cy1);
    uint32_t wy = static_cast<uint32_t>((fw >> 8) & 0xFF);
    const Mixed* hold = nullptr;  // the second row's, when kept already
    for (const Mixed& m : _rows)
        if (m.row == iy1) hold = &m;
    Mixed& a = _MixedRow(iy, hold);
    // A weight of 0 or one row twice mixes to the first row's texels exactly.
    if (iy1 == iy || wy == 0) {
        if (a.uniform)
            EmitConstant(out + from, to - from, ShadeTexel<S>(a.value, t));
        else
            Emit<S>(out + from, _Texels(a, from, to) + from, to - from, t, s.opaque);
        return;
    }
    Mixed& b = _MixedRow(iy1, &a);
    if (a.uniform && b.uniform) {
        EmitConstant(out + from, to - from, ShadeTexel<S>(Lerp2(a.value, b.value, wy), t));
        return;
    }
    const uint32_t* ta = _Texels(a, from, to);
    const uint32_t* tb = _Texels(b, from, to);
    if (S == Shade::Plain && s.opaque) {
        MixBetween(ta + from, tb + from, wy, to - from, out + from);  // what Emit's copy would lay
        return;
    }
    BlendBetween<S>(ta + from, tb + from, wy, to - from, t, out + from);
}

void UprightRows::Draw(uint32_t* out, int from, int to, int64_t w, const Tint& t) {
    if (from >= to) return;
    switch (_shade) {
        case Shade::Plain:
            return _Draw<Shade::Plain>(out, from, to, w, t);
        case Shade::Tinted:
            return _Draw<Shade::Tinted>(out, from, to, w, t);
        case Shade::Silhouette:
            return _Draw<Shade::Silhouette>(out, from, to, w, t);
    }
}

}  // namespace engine::paint

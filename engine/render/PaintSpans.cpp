#include "engine/render/PaintSpans.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/VectorClones.h"
#include "engine/render/Raster.h"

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
    if (StepsOneByOne(u, du, n) && StaysOnOne(w, dw, n)) {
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

// The four texels around each pixel and the weights between them, gathered one pixel at a
// time; the mixing then runs as straight loops over these.
struct Quads {
    uint32_t a[kChunk], b[kChunk], c[kChunk], d[kChunk];  // top left, top right, bottom left, bottom right
    uint32_t wx[kChunk], wy[kChunk];
};

// Clear quads mix to 0 like any other: no test needed.
ENGINE_VECTOR_CLONES void MixQuads(const Quads& q, int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i)
        out[i] = Lerp2(Lerp2(q.a[i], q.b[i], q.wx[i]), Lerp2(q.c[i], q.d[i], q.wx[i]), q.wy[i]);
}

// The quads along a row of an upright picture: two fixed texel rows, one weight between them.
ENGINE_VECTOR_CLONES void GatherUpright(const uint32_t* __restrict r0, const uint32_t* __restrict r1,
                                        int64_t u, int64_t du, int64_t lx, int64_t hx, int cx1, uint32_t wy,
                                        int n, Quads& __restrict q) {
    for (int i = 0; i < n; ++i) {
        int64_t fu = std::clamp(u + du * i - 32768, lx, hx);
        int ix = static_cast<int>(fu >> 16), ix1 = std::min(ix + 1, cx1);
        q.a[i] = r0[ix], q.b[i] = r0[ix1], q.c[i] = r1[ix], q.d[i] = r1[ix1];
        q.wx[i] = static_cast<uint32_t>((fu >> 8) & 0xFF);
        q.wy[i] = wy;
    }
}

template <Shade S>
void BilinearSpan(uint32_t* out, int n, int64_t u, int64_t w, int64_t du, int64_t dw, const Sampler& s,
                  const Tint& t) {
    const int64_t lx = int64_t{s.cx0} << 16, hx = int64_t{s.cx1} << 16;
    const int64_t ly = int64_t{s.cy0} << 16, hy = int64_t{s.cy1} << 16;
    Quads q;
    uint32_t texels[kChunk];
    if (dw == 0) {
        // Along a row of an upright picture: the same two texel rows and weight for every pixel.
        int64_t fw = std::clamp(w - 32768, ly, hy);
        int iy = static_cast<int>(fw >> 16), iy1 = std::min(iy + 1, s.cy1);
        uint32_t wy = static_cast<uint32_t>((fw >> 8) & 0xFF);
        const uint32_t* r0 = s.pixels + static_cast<size_t>(iy) * s.stride;
        const uint32_t* r1 = s.pixels + static_cast<size_t>(iy1) * s.stride;
        for (int done = 0; done < n; done += kChunk) {
            int m = std::min(kChunk, n - done);
            GatherUpright(r0, r1, u, du, lx, hx, s.cx1, wy, m, q);
            u += du * m;
            MixQuads(q, m, texels);
            Emit<S>(out + done, texels, m, t, s.opaque);
        }
        return;
    }
    for (int done = 0; done < n; done += kChunk) {
        int m = std::min(kChunk, n - done);
        for (int i = 0; i < m; ++i, u += du, w += dw) {
            int64_t fu = std::clamp(u - 32768, lx, hx), fw = std::clamp(w - 32768, ly, hy);
            int ix = static_cast<int>(fu >> 16), iy = static_cast<int>(fw >> 16);
            int ix1 = std::min(ix + 1, s.cx1), iy1 = std::min(iy + 1, s.cy1);
            const uint32_t* r0 = s.pixels + static_cast<size_t>(iy) * s.stride;
            const uint32_t* r1 = s.pixels + static_cast<size_t>(iy1) * s.stride;
            q.a[i] = r0[ix], q.b[i] = r0[ix1], q.c[i] = r1[ix], q.d[i] = r1[ix1];
            q.wx[i] = static_cast<uint32_t>((fu >> 8) & 0xFF);
            q.wy[i] = static_cast<uint32_t>((fw >> 8) & 0xFF);
        }
        MixQuads(q, m, texels);
        Emit<S>(out + done, texels, m, t, s.opaque);
    }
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

#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Raster.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Tint factors in 0..256 fixed point: colour channels already multiplied by alpha.
struct Tint {
    uint32_t r, g, b, a;
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

uint32_t Fixed256(float v) {
    return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
}

Tint MakeTint(Color c, PaintMode mode) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    if (mode == PaintMode::Silhouette) return {Fixed256(c.r), Fixed256(c.g), Fixed256(c.b), Fixed256(a)};
    return {Fixed256(c.r * a), Fixed256(c.g * a), Fixed256(c.b * a), Fixed256(a)};
}

// How texels are coloured on their way to the screen; fixed for a whole drawing, so the
// inner loops are made once per kind and test nothing per pixel.
enum class Shade { Plain, Tinted, Silhouette };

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

uint32_t ApplyTint(uint32_t p, const Tint& t, PaintMode mode) {
    return mode == PaintMode::Silhouette ? ShadeTexel<Shade::Silhouette>(p, t)
                                         : ShadeTexel<Shade::Tinted>(p, t);
}

// Source over with no branch. The divide by 255 is exact, so a clear source leaves dst as it
// was and an opaque one replaces it: no pixel needs a test of its own.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t inv = 255 - (src >> 24);
    uint32_t rb = (dst & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((dst >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = ((ag + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    return src + (rb | (ag << 8));
}

// The straight loops below are made twice where the compiler can: for the plain x86-64 set and
// for AVX2, picked once at load by what the processor has (the same integer arithmetic, so the
// same pixels either way).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define CATCARDS_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define CATCARDS_VECTOR_CLONES
#endif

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

CATCARDS_VECTOR_CLONES void BlendPlain(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                       const Tint& t) {
    BlendRowOf<Shade::Plain>(dst, src, n, t);
}
CATCARDS_VECTOR_CLONES void BlendTinted(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
                                        const Tint& t) {
    BlendRowOf<Shade::Tinted>(dst, src, n, t);
}
CATCARDS_VECTOR_CLONES void BlendSilhouette(uint32_t* __restrict dst, const uint32_t* __restrict src, int n,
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

// Screen-to-texel mapping: texel = origin + du·(x − px) + dv·(y − py), in raster pixels.
struct UvMap {
    float px, py, u0, v0, dudx, dvdx, dudy, dvdy;
};

bool SolveUvMap(const PaintVertex* v, int count, float sx, float sy, UvMap& out) {
    // The triangle fan with the largest area gives the best-conditioned solve.
    int best = -1;
    float bestArea = 0.0f;
    for (int i = 1; i + 1 < count; ++i) {
        Vec2 e1 = v[i].position - v[0].position, e2 = v[i + 1].position - v[0].position;
        float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
        if (area > bestArea) bestArea = area, best = i;
    }
    if (best < 0 || bestArea < 1e-8f) return false;
    Vec2 e1 = v[best].position - v[0].position, e2 = v[best + 1].position - v[0].position;
    Vec2 f1 = v[best].uv - v[0].uv, f2 = v[best + 1].uv - v[0].uv;
    float det = e1.x * e2.y - e1.y * e2.x;
    // [f1 f2] · inverse([e1 e2])
    float i00 = e2.y / det, i01 = -e2.x / det, i10 = -e1.y / det, i11 = e1.x / det;
    out.px = v[0].position.x;
    out.py = v[0].position.y;
    out.u0 = v[0].uv.x * sx;
    out.v0 = v[0].uv.y * sy;
    out.dudx = (f1.x * i00 + f2.x * i10) * sx;
    out.dudy = (f1.x * i01 + f2.x * i11) * sx;
    out.dvdx = (f1.y * i00 + f2.y * i10) * sy;
    out.dvdy = (f1.y * i01 + f2.y * i11) * sy;
    return true;
}

bool Near(float v, float target) {
    return std::fabs(v - target) < 1e-3f;
}

// Texel coordinates in 16.16 fixed point; far-off values are held where they cannot overflow.
inline int64_t ToFixed(float v) {
    return static_cast<int64_t>(std::clamp(v, -1e7f, 1e7f) * 65536.0f);
}

struct Sampler {
    const uint32_t* pixels;
    int stride;
    int cx0, cx1, cy0, cy1;  // sampling limits, texel indices
    const Raster* raster;
    bool opaque;  // every texel is opaque
};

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
CATCARDS_VECTOR_CLONES void MixQuads(const Quads& q, int n, uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i)
        out[i] = Lerp2(Lerp2(q.a[i], q.b[i], q.wx[i]), Lerp2(q.c[i], q.d[i], q.wx[i]), q.wy[i]);
}

// The quads along a row of an upright picture: two fixed texel rows, one weight between them.
CATCARDS_VECTOR_CLONES void GatherUpright(const uint32_t* __restrict r0, const uint32_t* __restrict r1,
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

using SpanFn = void (*)(uint32_t*, int, int64_t, int64_t, int64_t, int64_t, const Sampler&, const Tint&);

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

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

uint32_t BlendOver(uint32_t dst, uint32_t src) {
    return Over(dst, src);
}

uint32_t PremultipliedArgb(Color c) {
    Tint t = MakeTint(c, PaintMode::Normal);
    return ApplyTint(0xFFFFFFFFu, t, PaintMode::Normal);
}

Painter::Painter(uint32_t* pixels, int width, int height, int pitchPixels)
    : _pixels(pixels), _width(width), _height(height), _pitch(pitchPixels) {
    _clips.push_back({0, 0, width, height});
}

PixelBox Painter::BoxOf(const Rect& r) {
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    return {lo(r.xMin()), lo(r.yMin()), lo(r.xMax()), lo(r.yMax())};
}

void Painter::PushClip(const PixelBox& box) {
    _clips.push_back(_clips.back().Intersect(box));
}

void Painter::PopClip() {
    if (_clips.size() > 1) _clips.pop_back();
}

void Painter::Clear(Color c) {
    uint32_t value = PremultipliedArgb(c.WithAlpha(1.0f));
    PixelBox b = clip();
    if (b == PixelBox{0, 0, _width, _height}) {
        // The whole block: often drawn over at once by an opaque full-screen picture.
        _heldClear = value;
        _clearHeld = true;
        return;
    }
    Flush();
    for (int y = b.y0; y < b.y1; ++y) std::fill(_Row(y) + b.x0, _Row(y) + b.x1, value);
}

void Painter::Flush() const {
    if (!_clearHeld) return;
    _clearHeld = false;
    for (int y = 0; y < _height; ++y) std::fill(_Row(y), _Row(y) + _width, _heldClear);
}

uint32_t Painter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    Flush();
    return _Row(y)[x];
}

Painter::RectSpan Painter::_RectSpanOf(const PaintVertex* v, int count) const {
    RectSpan r;
    if (count != 4) return r;
    // Edges alternate horizontal and vertical: the vertical ones are the only ones a row
    // crosses, each exactly at its x, so every row has the same span.
    bool firstHorizontal = v[0].position.y == v[1].position.y;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = v[i].position, q = v[(i + 1) % 4].position;
        bool horizontal = (i % 2 == 0) == firstHorizontal;
        if (horizontal ? p.y != q.y : p.x != q.x) return r;
    }
    const Vec2 a = v[firstHorizontal ? 1 : 0].position, b = v[firstHorizontal ? 2 : 1].position;
    const Vec2 c = v[firstHorizontal ? 3 : 2].position;
    // a→b is a vertical edge; the other vertical edge runs through c.
    r.yMin = std::min(a.y, b.y);
    r.yMax = std::max(a.y, b.y);
    float lo = std::min(a.x, c.x), hi = std::max(a.x, c.x);
    r.x0 = std::max(static_cast<int>(std::ceil(lo - 0.5f)), clip().x0);
    r.x1 = std::min(static_cast<int>(std::ceil(hi - 0.5f)), clip().x1);
    r.valid = true;
    return r;
}

bool Painter::_Span(const RectSpan& rect, const PaintVertex* v, int count, int py, int& x0, int& x1) const {
    if (!rect.valid) return _RowSpan(v, count, py, x0, x1);
    float yc = static_cast<float>(py) + 0.5f;
    if (!(rect.yMin <= yc && yc < rect.yMax)) return false;
    x0 = rect.x0;
    x1 = rect.x1;
    return x1 > x0;
}

void Painter::_SettleClear(const RectSpan& rect, bool opaque) {
    if (!_clearHeld) return;
    bool coversAll = opaque && rect.valid && rect.x0 <= 0 && rect.x1 >= _width &&
                     clip() == PixelBox{0, 0, _width, _height} && rect.yMin <= 0.5f &&
                     static_cast<float>(_height) - 0.5f < rect.yMax;
    if (coversAll)
        _clearHeld = false;  // every pixel is about to be replaced
    else
        Flush();
}

PixelBox Painter::_Bounds(const PaintVertex* v, int count) const {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return {};
    return BoxOf(Rect::MinMax(std::max(minX, -1e6f), std::max(minY, -1e6f), std::min(maxX, 1e6f),
                              std::min(maxY, 1e6f)))
        .Intersect(clip());
}

bool Painter::_RowSpan(const PaintVertex* v, int count, int py, int& x0, int& x1) const {
    float yc = static_cast<float>(py) + 0.5f;
    float lo = 0.0f, hi = 0.0f;
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        Vec2 p = v[i].position, q = v[(i + 1) % count].position;
        if ((p.y <= yc && q.y > yc) || (q.y <= yc && p.y > yc)) {
            float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            if (hits++ == 0)
                lo = hi = x;
            else
                lo = std::min(lo, x), hi = std::max(hi, x);
        }
    }
    if (hits < 2) return false;
    x0 = std::max(static_cast<int>(std::ceil(lo - 0.5f)), clip().x0);
    x1 = std::min(static_cast<int>(std::ceil(hi - 0.5f)), clip().x1);
    return x1 > x0;
}

bool Painter::PixelsPerTexel(const PaintVertex* v, int count, float& alongU, float& alongV) {
    if (count < 3) return false;
    UvMap m{};
    if (!SolveUvMap(v, count, 1.0f, 1.0f, m)) return false;
    float det = m.dudx * m.dvdy - m.dudy * m.dvdx;
    if (!(std::fabs(det) >= 1e-12f)) return false;
    alongU = std::hypot(m.dvdy, m.dvdx) / std::fabs(det);
    alongV = std::hypot(m.dudy, m.dudx) / std::fabs(det);
    return std::isfinite(alongU) && std::isfinite(alongV);
}

void Painter::FillConvex(const PaintVertex* v, int count, const Texture* texture, Color tint,
                         const Rect* uvClamp, PaintMode mode) {
    FillConvexAtScale(v, count, texture, 0.0f, tint, uvClamp, mode);
}

void Painter::FillConvexAtScale(const PaintVertex* v, int count, const Texture* texture, float rasterScale,
                                Color tint, const Rect* uvClamp, PaintMode mode) {
    if (texture == nullptr) {
        FillConvexRaster(v, count, Raster{}, tint, nullptr, mode);
        return;
    }
    if (count < 3 || !(tint.a > 0.0f)) return;
    if (!(rasterScale > 0.0f)) {
        // Pick the raster from how many screen pixels one nominal texel covers.
        float alongU = 0.0f, alongV = 0.0f;
        if (!PixelsPerTexel(v, count, alongU, alongV)) return;
        rasterScale = std::max(alongU, alongV);
    }
    const Raster& raster = texture->RasterFor(rasterScale);
    FillConvexRaster(v, count, raster, tint, uvClamp, mode);
}

void Painter::FillConvexRaster(const PaintVertex* v, int count, const Raster& raster, Color tint,
                               const Rect* uvClamp, PaintMode mode) {
    if (count < 3 || !(tint.a > 0.0f)) return;
    PixelBox box = _Bounds(v, count);
    if (box.empty()) return;
    Tint t = MakeTint(tint, mode);
    RectSpan rect = _RectSpanOf(v, count);
    int x0, x1;
    if (raster.empty()) {  // solid fill
        uint32_t src = ApplyTint(0xFFFFFFFFu, t, mode);
        bool opaque = (src >> 24) == 255;
        _SettleClear(rect, opaque);
        for (int py = box.y0; py < box.y1; ++py) {
            if (!_Span(rect, v, count, py, x0, x1)) continue;
            uint32_t* row = _Row(py);
            if (opaque)
                std::fill(row + x0, row + x1, src);
            else
                for (int x = x0; x < x1; ++x) row[x] = Over(row[x], src);
        }
        return;
    }
    UvMap m{};
    if (!SolveUvMap(v, count, raster.scaleX, raster.scaleY, m)) return;
    // Sampling limits in raster texel indices.
    Rect c = uvClamp ? *uvClamp : Rect(0, 0, raster.width / raster.scaleX, raster.height / raster.scaleY);
    int cx0 = std::clamp(static_cast<int>(std::floor(c.xMin() * raster.scaleX + 1e-3f)), 0, raster.width - 1);
    int cx1 =
        std::clamp(static_cast<int>(std::ceil(c.xMax() * raster.scaleX - 1e-3f)) - 1, cx0, raster.width - 1);
    int cy0 =
        std::clamp(static_cast<int>(std::floor(c.yMin() * raster.scaleY + 1e-3f)), 0, raster.height - 1);
    int cy1 =
        std::clamp(static_cast<int>(std::ceil(c.yMax() * raster.scaleY - 1e-3f)) - 1, cy0, raster.height - 1);
    bool nearest =
        Near(m.dudy, 0) && Near(m.dvdx, 0) && Near(std::fabs(m.dudx), 1) && Near(std::fabs(m.dvdy), 1);
    Shade shade = mode == PaintMode::Silhouette ? Shade::Silhouette
                  : t.identity()                ? Shade::Plain
                                                : Shade::Tinted;
    bool opaque = raster.Opaque();
    Sampler sampler{raster.pixels.data(), raster.width, cx0, cx1, cy0, cy1, &raster, opaque};
    SpanFn span = PickSpan(nearest, shade);
    int64_t du = ToFixed(m.dudx), dw = ToFixed(m.dvdx);
    _SettleClear(rect, opaque && t.a == 256);
    for (int py = box.y0; py < box.y1; ++py) {
        if (!_Span(rect, v, count, py, x0, x1)) continue;
        float xc = static_cast<float>(x0) + 0.5f, yc = static_cast<float>(py) + 0.5f;
        float u = m.u0 + m.dudx * (xc - m.px) + m.dudy * (yc - m.py);
        float w = m.v0 + m.dvdx * (xc - m.px) + m.dvdy * (yc - m.py);
        span(_Row(py) + x0, x1 - x0, ToFixed(u), ToFixed(w), du, dw, sampler, t);
    }
}

}  // namespace engine

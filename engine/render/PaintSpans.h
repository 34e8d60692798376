#pragma once
// Engine-internal: the painter's inner loops. A drawing picks one loop for its
// whole area (by how texels are sampled and coloured), so nothing is tested per
// pixel; each loop gathers texels a chunk at a time, then shades and blends them
// in straight loops the compiler turns into vector code. Include only from the
// painter's sources.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Painter.h"

namespace engine {

struct Raster;

namespace paint {

// Tint factors in 0..256 fixed point: colour channels already multiplied by alpha.
struct Tint {
    uint32_t r, g, b, a;
    bool identity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

// The tint of a drawing in fixed point (Silhouette keeps the colour unmultiplied).
Tint MakeTint(Color c, PaintMode mode);

// How texels are coloured on their way to the screen; fixed for a whole drawing, so the
// inner loops are made once per kind and test nothing per pixel.
enum class Shade { Plain, Tinted, Silhouette };

// One pixel shaded the way mode says (Normal: tinted; Silhouette: the tint's colour).
uint32_t ApplyTint(uint32_t p, const Tint& t, PaintMode mode);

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

// What a loop samples: a raster's pixels and the texel rectangle sampling stays inside.
struct Sampler {
    const uint32_t* pixels;
    int stride;
    int cx0, cx1, cy0, cy1;  // sampling limits, texel indices
    const Raster* raster;
    bool opaque;     // every texel is opaque
    bool reference;  // none of the shortcuts (for comparing them)
};

// Draws one row of n pixels from out: u, w are the texel coordinates (16.16, raster pixels)
// of the first pixel's centre, du, dw their step a pixel.
using SpanFn = void (*)(uint32_t*, int, int64_t, int64_t, int64_t, int64_t, const Sampler&, const Tint&);

// n pixels of one premultiplied colour laid over dst (source over: a fill when it is opaque,
// nothing when it is clear).
void LayColour(uint32_t* dst, int n, uint32_t c);

inline int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels i of [0, n) whose coordinate start + i·step (16.16) lies in [lo, hi], as
// [i0, i1); i0 == i1 when none does. The coordinate moves linearly, so they are one run.
inline void RunInside(int64_t start, int64_t step, int64_t lo, int64_t hi, int n, int& i0, int& i1) {
    int64_t a = 0, b = n;  // [a, b)
    if (step == 0) {
        if (start < lo || start > hi) b = 0;
    } else if (step > 0) {
        a = std::max<int64_t>(a, -FloorDiv(start - lo, step));  // ceil((lo − start) / step)
        b = std::min<int64_t>(b, FloorDiv(hi - start, step) + 1);
    } else {
        a = std::max<int64_t>(a, -FloorDiv(hi - start, -step));  // ceil((start − hi) / −step)
        b = std::min<int64_t>(b, FloorDiv(start - lo, -step) + 1);
    }
    if (b <= a) a = b = n;
    i0 = static_cast<int>(a);
    i1 = static_cast<int>(b);
}

// The pieces of the row span [x0, x1) outside every hidden box that covers row py, in order;
// the boxes are sorted by their left edge.
template <class Piece>
void Visible(int py, int x0, int x1, const std::vector<PixelBox>& hidden, Piece&& piece) {
    int from = x0;
    for (const PixelBox& h : hidden) {
        if (py < h.y0 || py >= h.y1 || h.x1 <= from) continue;
        if (h.x0 >= x1) break;
        if (h.x0 > from) piece(from, h.x0);
        from = h.x1;
        if (from >= x1) return;
    }
    if (from < x1) piece(from, x1);
}

// The hidden boxes that cover a row, as a drawing goes up its rows: made again only at a row where
// one of them starts or ends, so a row looks through those that matter to it.
class RowsHidden {
  public:
    RowsHidden(const std::vector<PixelBox>& hidden, std::vector<PixelBox>& room)
        : _hidden(hidden), _at(room) {
        _at.clear();
    }
    const std::vector<PixelBox>& At(int py) {
        if (py < _next && py >= _built) return _at;
        _at.clear();
        _built = py;
        _next = INT_MAX;
        for (const PixelBox& h : _hidden) {
            if (h.y0 <= py && py < h.y1) _at.push_back(h);  // still in left-edge order
            if (h.y0 > py) _next = std::min(_next, h.y0);
            if (h.y1 > py) _next = std::min(_next, h.y1);
        }
        return _at;
    }

  private:
    const std::vector<PixelBox>& _hidden;
    std::vector<PixelBox>& _at;
    int _built = INT_MAX, _next = INT_MIN;
};

// The loop for a drawing: nearest (a texel a pixel) or bilinear, and its shading.
SpanFn PickSpan(bool nearest, Shade shade);

// The rows of an upright bilinear drawing (dw == 0) that all start at one texel column u and step
// du a pixel: each pixel column then samples the same two texel columns with the same weight in
// every row. So a texel row is mixed along the row once and kept, and a pixel row only mixes the
// two kept rows it falls between by its own weight: the general loop's arithmetic, each step the
// same, so the same pixels. Kept by the painter and planned again for each drawing.
class UprightRows {
  public:
    // Plans rows of n pixels whose first pixel samples at column u (16.16, raster pixels).
    void Plan(const Sampler& s, Shade shade, int64_t u, int64_t du, int n);
    int64_t u() const { return _u; }
    int width() const { return _n; }
    // Pixels [from, to) of a planned row, out its first pixel, w its row coordinate (16.16).
    void Draw(uint32_t* out, int from, int to, int64_t w, const Tint& t);

  private:
    struct Mixed {
        int row = -1;          // the texel row mixed along, -1: none
        bool uniform = false;  // its sampled texels are all value, so every column's mix is
        uint32_t value = 0;
        int lo = 0, hi = 0;  // the columns of texels mixed so far
        std::vector<uint32_t> texels;
    };
    // The kept mix of texel row iy, made (as a row not mixed yet) in a slot other than keep.
    Mixed& _MixedRow(int iy, const Mixed* keep);
    // Its texels, mixed for columns [from, to) at least.
    const uint32_t* _Texels(Mixed& m, int from, int to);
    void _MixAlong(const uint32_t* row, int i0, int i1, uint32_t* out) const;
    template <Shade S>
    void _Draw(uint32_t* out, int from, int to, int64_t w, const Tint& t);

    const Sampler* _s = nullptr;
    Shade _shade = Shade::Plain;
    int64_t _u = 0, _du = 0;
    int _n = 0;
    int _run0 = 0, _run1 = 0;  // the columns with no texel clamped and each one's neighbour inside
    int _col0 = 0, _col1 = 0;  // the texel columns a row samples
    std::vector<int32_t> _ix;  // from run0 on: each pixel's first column
    std::vector<uint16_t> _w;  // and its weights (see MixAlongTable)
    Mixed _rows[2];
};

}  // namespace paint
}  // namespace engine

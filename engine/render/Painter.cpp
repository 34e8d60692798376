#include "engine/render/Painter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PaintAffine.h"
#include "engine/render/PaintSpans.h"
#include "engine/render/Raster.h"
#include "engine/render/Texture.h"
#include "engine/thread/WorkCrew.h"
#include "engine/time/Stopwatch.h"

namespace engine {
namespace {

using paint::ApplyTint;
using paint::MakeTint;
using paint::Over;
using paint::RowsHidden;
using paint::Shade;
using paint::Tint;
using paint::Visible;

// Screen-to-texel mapping: texel = origin + du·(x − px) + dv·(y − py), in raster pixels.
struct UvMap {
    float px, py, u0, v0, dudx, dvdx, dudy, dvdy;
};

// Solves the affine map from screen to raster texels by inverting the matrix of two polygon edges.
// With sx = 1, a square 64 pixels wide whose u runs from 0 to 32 gives dudx = 32 / 64 = 0.5. False
// means the polygon has no usable area, and out is then left untouched.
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

// The tolerance matters over long spans: a step off by 0.001 drifts one whole texel in 1000
// pixels.
bool Near(float v, float target) {
    return std::fabs(v - target) < 1e-3f;
}

// Texel coordinates in 16.16 fixed point; far-off values are held where they cannot overflow.
inline int64_t ToFixed(float v) {
    return static_cast<int64_t>(std::clamp(v, -1e7f, 1e7f) * 65536.0f);
}

}  // namespace

// Named, not file-local: a Painter member keeps these bounds.
namespace paint_ink {

// The texels of a drawing outside of which every texel it may sample is clear (0): a pixel whose
// four bilinear texels all lie outside mixes to 0 in every shading, and laying 0 over a pixel
// leaves it as it was, so it is passed over. In 16.16 bounds on a pixel's sampling coordinate
// before clamping (u − ½ texel), with no bound where the clamp keeps it inside anyway.
struct InkBounds {
    bool any = false;
    int64_t ulo = 0, uhi = 0, wlo = 0, whi = 0;
    // The pixels [i0, i1) of a row of n from (u, w) stepping (du, dw) that may show ink.
    void Run(int64_t u, int64_t w, int64_t du, int64_t dw, int n, int& i0, int& i1) const {
        int j0 = 0, j1 = 0;
        paint::RunInside(u - 32768, du, ulo, uhi, n, i0, i1);
        paint::RunInside(w - 32768, dw, wlo, whi, n, j0, j1);
        i0 = std::max(i0, j0), i1 = std::min(i1, j1);
    }
};

InkBounds InkOf(const Raster& r, int cx0, int cx1, int cy0, int cy1) {
    InkBounds b;
    int x0 = cx1 + 1, x1 = cx0 - 1, y0 = cy1 + 1, y1 = cy0 - 1;  // the inked texels, inclusive
    for (int y = cy0; y <= cy1; ++y) {
        int begin = 0, end = 0;
        r.RowInk(y, begin, end);
        begin = std::max(begin, cx0), end = std::min(end, cx1 + 1);
        if (begin >= end) continue;
        x0 = std::min(x0, begin), x1 = std::max(x1, end - 1);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    if (x0 > x1) return b;  // nothing to draw
    b.any = true;
    // A pixel samples columns ix and min(ix + 1, cx1), ix from the clamped coordinate: ink needs
    // ix in [x0 − 1, x1]. Where that reaches past the clamp, the clamp holds it there: no bound.
    constexpr int64_t kFar = int64_t{1} << 50;
    b.ulo = x0 - 1 > cx0 ? (int64_t{x0 - 1} << 16) : -kFar;
    b.uhi = x1 < cx1 ? (int64_t{x1} << 16) + 65535 : kFar;
    b.wlo = y0 - 1 > cy0 ? (int64_t{y0 - 1} << 16) : -kFar;
    b.whi = y1 < cy1 ? (int64_t{y1} << 16) + 65535 : kFar;
    return b;
}

}  // namespace paint_ink

using paint_ink::InkBounds;
using paint_ink::InkOf;

struct Painter::InkSeen {
    const Raster* raster;
    int cx0, cx1, cy0, cy1;
    InkBounds ink;
};

const Painter::InkSeen& Painter::_InkOf(const Raster& r, int cx0, int cx1, int cy0, int cy1) {
    for (const InkSeen& seen : _inkSeen)
        if (seen.raster == &r && seen.cx0 == cx0 && seen.cx1 == cx1 && seen.cy0 == cy0 && seen.cy1 == cy1)
            return seen;
    _inkSeen.push_back({&r, cx0, cx1, cy0, cy1, InkOf(r, cx0, cx1, cy0, cy1)});
    return _inkSeen.back();
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Exposes the blend that solid fills use here, so pixels composed elsewhere can match it.
uint32_t BlendOver(uint32_t dst, uint32_t src) {
    return Over(dst, src);
}

// Tints an opaque white pixel, the same way a solid fill in Normal mode gets its colour, so a
// clear and a fill of one colour agree.
uint32_t PremultipliedArgb(Color c) {
    Tint t = MakeTint(c, PaintMode::Normal);
    return ApplyTint(0xFFFFFFFFu, t, PaintMode::Normal);
}

Painter::Painter(uint32_t* pixels, int width, int height, int pitchPixels)
    : _pixels(pixels),
      _width(width),
      _height(height),
      _pitch(pitchPixels),
      _upright(std::make_unique<paint::UprightRows>()),
      _block{0, 0, width, height} {
    _clips.push_back(_block);
}

Painter::~Painter() = default;

PixelBox Painter::BoxOf(const Rect& r) {
    // Pixel i has its centre at i + 0.5, so the first one at or past v is ceil(v - 0.5). The same
    // rounding on the upper edge gives an exclusive end: 1.5 to 3.5 becomes [1, 3), the pixels
    // centred on 1.5 and 2.5.
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    return {lo(r.xMin()), lo(r.yMin()), lo(r.xMax()), lo(r.yMax())};
}

void Painter::PushClip(const PixelBox& box) {
    // Intersecting with the current clip means a nested clip can shrink the area but not widen it.
    // Boxes that do not meet give an inverted box, which empty() also reports.
    _clips.push_back(_clips.back().Intersect(box));
}

void Painter::PopClip() {
    if (_clips.size() > 1) _clips.pop_back();
}

void Painter::Clear(Color c) {
    if (_keeping) {
        Kept k;
        k.clear = true;
        k.tint = c;
        k.clip = clip();
        _kept.push_back(k);
        return;
    }
    uint32_t value = PremultipliedArgb(c.WithAlpha(1.0f));
    PixelBox b = clip();
    if (b == _block) {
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
    for (int y = _block.y0; y < _block.y1; ++y)
        std::fill(_Row(y) + _block.x0, _Row(y) + _block.x1, _heldClear);
}

uint32_t Painter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    Flush();
    return _Row(y)[x];
}

// The comparisons are exact, so a rectangle turned by the slightest angle comes back invalid and
// takes the general path in _RowSpan. The columns are already cut to the current clip, so the
// result holds only while that clip stays in place.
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
    // For (0,0), (10,0), (10,5), (0,5) the first edge is horizontal, so a and b are the corners at
    // x = 10 and c is the one at x = 0. That gives columns [0, 10) and rows from y = 0 to 5.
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
    // Half-open like the crossing test in _RowSpan: a row centre on yMin is in and one on yMax is
    // out, so stacked rectangles do not draw a shared row twice.
    if (!(rect.yMin <= yc && yc < rect.yMax)) return false;
    x0 = rect.x0;
    x1 = rect.x1;
    return x1 > x0;
}

void Painter::_SettleClear(const RectSpan& rect, bool opaque) {
    if (!_clearHeld) return;
    bool coversAll = opaque && rect.valid && rect.x0 <= _block.x0 && rect.x1 >= _block.x1 &&
                     clip() == _block && rect.yMin <= static_cast<float>(_block.y0) + 0.5f &&
                     static_cast<float>(_block.y1) - 0.5f < rect.yMax;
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
    // An infinite extent yields an empty box, so nothing is drawn.
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return {};
    // The cap at a million pixels keeps the float to int conversion in BoxOf within range.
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
        // Taking one end of the edge as inclusive counts a vertex lying exactly on the row centre
        // once for two edges that pass through it. Horizontal edges fail both halves, so the
        // division below has no zero divisor.
        if ((p.y <= yc && q.y > yc) || (q.y <= yc && p.y > yc)) {
            float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
            if (hits++ == 0)
                lo = hi = x;
            else
                lo = std::min(lo, x), hi = std::max(hi, x);
        }
    }
    if (hits < 2) return false;
    // Two polygons sharing an edge at x = 5.3 both round it to ceil(4.8) = 5: the left one ends
    // before pixel 5 and the right one starts there, leaving neither gap nor overlap.
    x0 = std::max(static_cast<int>(std::ceil(lo - 0.5f)), clip().x0);
    x1 = std::min(static_cast<int>(std::ceil(hi - 0.5f)), clip().x1);
    return x1 > x0;
}

bool Painter::PixelsPerTexel(const PaintVertex* v, int count, float& alongU, float& alongV) {
    if (count < 3) return false;
    UvMap m{};
    if (!SolveUvMap(v, count, 1.0f, 1.0f, m)) return false;
    // Inverts the uv map: the lengths of the inverse's columns are the screen distances of one
    // texel step. With dudx = dvdy = 0.5 and no skew, det is 0.25 and each length is 0.5 / 0.25 =
    // 2 pixels. The negated comparison below also turns away a NaN.
    float det = m.dudx * m.dvdy - m.dudy * m.dvdx;
    if (!(std::fabs(det) >= 1e-12f)) return false;
    alongU = std::hypot(m.dvdy, m.dvdx) / std::fabs(det);
    alongV = std::hypot(m.dudy, m.dudx) / std::fabs(det);
    return std::isfinite(alongU) && std::isfinite(alongV);
}

float Painter::RasterScaleOf(const PaintVertex* v, int count) {
    // From how many screen pixels one nominal texel covers.
    float alongU = 0.0f, alongV = 0.0f;
    return PixelsPerTexel(v, count, alongU, alongV) ? std::max(alongU, alongV) : 0.0f;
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
        rasterScale = RasterScaleOf(v, count);
        if (!(rasterScale > 0.0f)) return;
    }
    if (_keeping) {
        _KeepFill(v, count, nullptr, texture, rasterScale, tint, uvClamp, mode);
        return;
    }
    if (!_timingRasters) {
        FillConvexRaster(v, count, texture->RasterFor(rasterScale), tint, uvClamp, mode);
        return;
    }
    Stopwatch watch;
    const uint64_t had = texture->rastersMade();
    const Raster& raster = texture->RasterFor(rasterScale);
    _rasterMs += watch.ElapsedMs();
    _NoteMade(*texture, had, raster);
    FillConvexRaster(v, count, raster, tint, uvClamp, mode);
}

void Painter::_NoteMade(const Texture& texture, uint64_t had, const Raster& raster) {
    if (texture.rastersMade() > had)
        _made.push_back(texture.name() + " " + std::to_string(raster.width) + "x" +
                        std::to_string(raster.height));
}

void Painter::FillConvexRaster(const PaintVertex* v, int count, const Raster& raster, Color tint,
                               const Rect* uvClamp, PaintMode mode) {
    if (count < 3 || !(tint.a > 0.0f)) return;
    if (_keeping) {
        _KeepFill(v, count, raster.empty() ? nullptr : &raster, nullptr, 0.0f, tint, uvClamp, mode);
        return;
    }
    static const std::vector<PixelBox> kNone;
    _Fill(v, count, raster, tint, uvClamp, mode, kNone);
}

void Painter::_KeepFill(const PaintVertex* v, int count, const Raster* raster, const Texture* texture,
                        float rasterScale, Color tint, const Rect* uvClamp, PaintMode mode) {
    Kept k;
    k.firstVertex = static_cast<int>(_keptVertices.size());
    k.count = count;
    k.raster = raster;
    k.texture = texture;
    k.rasterScale = rasterScale;
    k.tint = tint;
    k.hasClamp = uvClamp != nullptr;
    if (uvClamp) k.clamp = *uvClamp;
    k.mode = mode;
    k.clip = clip();
    _keptVertices.insert(_keptVertices.end(), v, v + count);
    _kept.push_back(k);
}

namespace {
// Small covers save less than looking them up costs.
constexpr int64_t kLeastCover = 4096;  // pixels
}  // namespace

void Painter::_FindKeptRasters() {
    _deferred.clear();
    bool textured = false;
    for (const Kept& k : _kept) textured = textured || k.texture != nullptr;
    if (!textured) return;
    Stopwatch watch;
    // Those made already are taken first (in the order drawn, as the drawings would have asked):
    // with them and the solid fills, the drawings sure to be hidden whatever the rest turn out
    // to be need no raster this frame.
    for (Kept& k : _kept)
        if (k.texture != nullptr && k.texture->HasRasterFor(k.rasterScale)) {
            const Raster& raster = k.texture->RasterFor(k.rasterScale);
            k.raster = raster.empty() ? nullptr : &raster;
            k.found = true;
        }
    bool missing = false;
    for (const Kept& k : _kept) missing = missing || (k.texture != nullptr && !k.found);
    if (!missing) {
        if (_timingRasters) _rasterMs += watch.ElapsedMs();
        return;
    }
    std::vector<uint8_t> hidden;
    _FindHidden(hidden, nullptr);
    std::vector<std::pair<const Texture*, float>> wanted;
    for (size_t i = 0; i < _kept.size(); ++i) {
        const Kept& k = _kept[i];
        if (k.texture == nullptr || k.found) continue;
        if (hidden[i])
            _deferred.emplace_back(k.texture, k.rasterScale);
        else
            wanted.emplace_back(k.texture, k.rasterScale);
    }
    // While timing: how many rasters each texture had made before, to list those made here.
    std::map<const Texture*, uint64_t> had;
    if (_timingRasters)
        for (const auto& [texture, scale] : wanted) had.emplace(texture, texture->rastersMade());
    Texture::MakeRasters(wanted);
    for (size_t i = 0; i < _kept.size(); ++i)
        if (!hidden[i]) _FindKeptRaster(_kept[i], had);
    if (_timingRasters) _rasterMs += watch.ElapsedMs();
}

void Painter::_FindKeptRaster(Kept& k, std::map<const Texture*, uint64_t>& had) {
    if (k.texture == nullptr || k.found) return;
    const Raster& raster = k.texture->RasterFor(k.rasterScale);
    k.raster = raster.empty() ? nullptr : &raster;
    k.found = true;
    if (auto it = had.find(k.texture); it != had.end()) {
        _NoteMade(*k.texture, it->second, raster);
        it->second = k.texture->rastersMade();
    }
}

void Painter::_FindHidden(std::vector<uint8_t>& skip, std::vector<std::vector<PixelBox>>* hidden) {
    // Back to front: what each drawing leaves to the ones before it.
    std::vector<PixelBox>& covers = _covers;
    covers.clear();
    skip.assign(_kept.size(), 0);
    if (hidden) {
        if (hidden->size() < _kept.size()) hidden->resize(_kept.size());
        for (size_t i = 0; i < _kept.size(); ++i) (*hidden)[i].clear();
    }
    for (size_t i = _kept.size(); i-- > 0;) {
        const Kept& k = _kept[i];
        PixelBox bounds = k.clear ? k.clip : _clips.front();
        if (!k.clear) {
            _clips.push_back(k.clip);
            bounds = _Bounds(_keptVertices.data() + k.firstVertex, k.count);
            _clips.pop_back();
        }
        for (const PixelBox& c : covers) {
            PixelBox in = c.Intersect(bounds);
            if (in.empty()) continue;
            if (in == bounds) {
                skip[i] = 1;
                break;
            }
            if (hidden) (*hidden)[i].push_back(c);
        }
        // A picture whose raster is not found yet may or may not be opaque: it covers nothing.
        if (skip[i] || (k.texture != nullptr && !k.found)) continue;
        if (hidden)
            std::sort((*hidden)[i].begin(), (*hidden)[i].end(),
                      [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; });
        // Small covers save less than looking them up costs (and a cover lies inside the bounds).
        if (int64_t{bounds.x1 - bounds.x0} * (bounds.y1 - bounds.y0) < kLeastCover) continue;
        _clips.push_back(k.clip);
        PixelBox mine = _OpaqueBox(k);
        _clips.pop_back();
        if (int64_t{mine.x1 - mine.x0} * (mine.y1 - mine.y0) >= kLeastCover) covers.push_back(mine);
    }
}

void Painter::_Fill(const PaintVertex* v, int count, const Raster& raster, Color tint, const Rect* uvClamp,
                    PaintMode mode, const std::vector<PixelBox>& hidden) {
    PixelBox box = _Bounds(v, count);
    if (box.empty()) return;
    ++_fills;
    _boxPixels += int64_t{box.x1 - box.x0} * (box.y1 - box.y0);
    Tint t = MakeTint(tint, mode);
    RectSpan rect = _RectSpanOf(v, count);
    RowsHidden rows(hidden, _rowHidden);
    int x0, x1;
    if (raster.empty()) {  // solid fill
        uint32_t src = ApplyTint(0xFFFFFFFFu, t, mode);
        bool opaque = (src >> 24) == 255;
        _SettleClear(rect, opaque);
        for (int py = box.y0; py < box.y1; ++py) {
            if (!_Span(rect, v, count, py, x0, x1)) continue;
            uint32_t* row = _Row(py);
            Visible(py, x0, x1, rows.At(py), [&](int a, int b) { paint::LayColour(row + a, b - a, src); });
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
    bool nearest = !_referenceLoops && Near(m.dudy, 0) && Near(m.dvdx, 0) && Near(std::fabs(m.dudx), 1) &&
                   Near(std::fabs(m.dvdy), 1);
    Shade shade = mode == PaintMode::Silhouette ? Shade::Silhouette
                  : t.identity()                ? Shade::Plain
                                                : Shade::Tinted;
    bool opaque = raster.Opaque();
    paint::Sampler sampler{raster.pixels.data(),          raster.width, cx0, cx1, cy0, cy1, &raster, opaque,
                           _referenceLoops || !_shortcuts};
    paint::SpanFn span = paint::PickSpan(nearest, shade);
    int64_t du = ToFixed(m.dudx), dw = ToFixed(m.dvdx);
    _SettleClear(rect, opaque && t.a == 256);
    // Bilinear drawings pass over the pixels around their ink (a turned picture's clear corners).
    const bool inked = !nearest && !sampler.reference && !opaque;
    if (!rect.valid && !sampler.reference && count <= paint::kTurnedMostVertices) {
        // A turned picture: its own row loop gives the same rows and pixels, found faster.
        paint::FillTurned({v,         count,  _pixels, _height,
                           _pitch,    box.y0, box.y1,  clip().x0,
                           clip().x1, m.px,   m.py,    m.u0,
                           m.v0,      m.dudx, m.dvdx,  m.dudy,
                           m.dvdy,    inked,  span,    nearest ? nullptr : paint::PickTurnedRow(shade),
                           &sampler,  &t,     &hidden, &_rowHidden});
        return;
    }
    InkBounds ink;
    if (inked) {
        ink = _drawingKept ? _InkOf(raster, cx0, cx1, cy0, cy1).ink : InkOf(raster, cx0, cx1, cy0, cy1);
        if (!ink.any) return;
    }
    // An upright bilinear drawing on a rectangle: its rows share their columns (see UprightRows),
    // planned on the first row and used by every row that starts where it did.
    const bool planned = !nearest && !sampler.reference && dw == 0 && rect.valid;
    bool havePlan = false;
    int inkFrom = 0, inkTo = 0;  // the planned row's pixels that may show ink
    for (int py = box.y0; py < box.y1; ++py) {
        if (!_Span(rect, v, count, py, x0, x1)) continue;
        float xc = static_cast<float>(x0) + 0.5f, yc = static_cast<float>(py) + 0.5f;
        float u = m.u0 + m.dudx * (xc - m.px) + m.dudy * (yc - m.py);
        float w = m.v0 + m.dvdx * (xc - m.px) + m.dvdy * (yc - m.py);
        // Each visible piece starts where the whole row's stepping puts it, so its pixels are the
        // ones the whole row would have.
        int64_t fu = ToFixed(u), fw = ToFixed(w);
        if (planned && !havePlan) {
            _upright->Plan(sampler, shade, fu, du, x1 - x0);
            havePlan = true;
            inkFrom = 0, inkTo = x1 - x0;
            if (inked) paint::RunInside(fu - 32768, du, ink.ulo, ink.uhi, x1 - x0, inkFrom, inkTo);
        }
        if (havePlan && fu == _upright->u() && x1 - x0 == _upright->width()) {
            int i0 = 0, i1 = x1 - x0;
            if (inked) {
                // Along the row as planned; down it, the row is inside or not (dw is 0).
                int j0 = 0, j1 = 0;
                paint::RunInside(fw - 32768, dw, ink.wlo, ink.whi, x1 - x0, j0, j1);
                i0 = std::max(inkFrom, j0), i1 = std::min(inkTo, j1);
                if (i0 >= i1) continue;
            }
            uint32_t* first = _Row(py) + x0;
            if (hidden.empty()) {
                _upright->Draw(first, i0, i1, fw, t);
                continue;
            }
            Visible(py, x0 + i0, x0 + i1, rows.At(py),
                    [&](int a, int b) { _upright->Draw(first, a - x0, b - x0, fw, t); });
            continue;
        }
        if (inked) {
            int i0 = 0, i1 = 0;
            ink.Run(fu, fw, du, dw, x1 - x0, i0, i1);
            if (i0 >= i1) continue;
            fu += du * i0, fw += dw * i0;
            x1 = x0 + i1, x0 += i0;
        }
        uint32_t* row = _Row(py);
        if (hidden.empty()) {
            span(row + x0, x1 - x0, fu, fw, du, dw, sampler, t);
            continue;
        }
        Visible(py, x0, x1, rows.At(py), [&](int a, int b) {
            span(row + a, b - a, fu + du * (a - x0), fw + dw * (a - x0), du, dw, sampler, t);
        });
    }
}

}  // namespace engine

namespace engine {

void Painter::KeepDrawings() {
    _keeping = true;
    _deferred.clear();
    _kept.clear();
    _keptVertices.clear();
}

namespace {

// The longest band of the pixel rows of box that opaqueAt(py) says are covered with opaque pixels
// (empty when none).
template <class RowTest>
PixelBox LongestOpaqueRows(const PixelBox& box, RowTest&& opaqueAt) {
    int best0 = 0, best1 = 0, run0 = box.y0;
    for (int py = box.y0; py <= box.y1; ++py) {
        if (py < box.y1 && opaqueAt(py)) continue;
        if (py - run0 > best1 - best0) best0 = run0, best1 = py;
        run0 = py + 1;
    }
    return best1 > best0 ? PixelBox{box.x0, best0, box.x1, best1} : PixelBox{};
}

// A picture with see-through rows (a backdrop with a clear top) drawn a texel a pixel, whole
// raster rows wide, over the pixel rows of box from column x0 to x1: the longest band of pixel
// rows that take opaque texel rows only, found as the drawing steps (empty when none).
PixelBox OpaqueRowBand(const PixelBox& box, int x0, int x1, const Raster& r, const UvMap& m, int cy0,
                       int cy1) {
    if (x1 <= x0) return {};
    const int64_t dw = ToFixed(m.dvdx);
    const float xc = static_cast<float>(x0) + 0.5f;
    return LongestOpaqueRows(box, [&](int py) {
        float yc = static_cast<float>(py) + 0.5f;
        int64_t w = ToFixed(m.v0 + m.dvdx * (xc - m.px) + m.dvdy * (yc - m.py));
        int first = std::clamp(static_cast<int>(w >> 16), cy0, cy1);
        int last = std::clamp(static_cast<int>((w + dw * (x1 - x0 - 1)) >> 16), cy0, cy1);
        return first == last && r.RowOpaque(first);
    });
}

// The same for an upright picture sampled bilinearly (a panel with round corners, stretched): a
// pixel row mixes texel rows iy and iy + 1 (clamped) in every column, as the drawing finds them
// from the row's first pixel, so it is opaque when both are.
PixelBox OpaqueRowBandBilinear(const PixelBox& box, int x0, const Raster& r, const UvMap& m, int cy0,
                               int cy1) {
    const float xc = static_cast<float>(x0) + 0.5f;
    return LongestOpaqueRows(box, [&](int py) {
        float yc = static_cast<float>(py) + 0.5f;
        int64_t w = ToFixed(m.v0 + m.dvdx * (xc - m.px) + m.dvdy * (yc - m.py));
        int64_t fw = std::clamp(w - 32768, int64_t{cy0} << 16, int64_t{cy1} << 16);
        int iy = static_cast<int>(fw >> 16);
        return r.RowOpaque(iy) && r.RowOpaque(std::min(iy + 1, cy1));
    });
}

}  // namespace

PixelBox Painter::_OpaqueBox(const Kept& k) {
    if (k.clear) return k.clip;
    const PaintVertex* v = _keptVertices.data() + k.firstVertex;
    if (k.tint.a < 1.0f) return {};
    RectSpan rect = _RectSpanOf(v, k.count);
    if (!rect.valid) return {};
    PixelBox bounds = _Bounds(v, k.count);
    if (k.raster == nullptr) {
        if ((ApplyTint(0xFFFFFFFFu, MakeTint(k.tint, k.mode), k.mode) >> 24) != 255) return {};
    } else {
        const Raster& r = *k.raster;
        UvMap m{};
        if (!SolveUvMap(v, k.count, r.scaleX, r.scaleY, m)) return {};  // it draws nothing
        // Every texel sampling may reach is opaque: each pixel mixes opaque texels only.
        Rect c = k.hasClamp ? k.clamp : Rect(0, 0, r.width / r.scaleX, r.height / r.scaleY);
        int cx0 = std::clamp(static_cast<int>(std::floor(c.xMin() * r.scaleX + 1e-3f)), 0, r.width - 1);
        int cx1 = std::clamp(static_cast<int>(std::ceil(c.xMax() * r.scaleX - 1e-3f)) - 1, cx0, r.width - 1);
        int cy0 = std::clamp(static_cast<int>(std::floor(c.yMin() * r.scaleY + 1e-3f)), 0, r.height - 1);
        int cy1 = std::clamp(static_cast<int>(std::ceil(c.yMax() * r.scaleY - 1e-3f)) - 1, cy0, r.height - 1);
        bool whole = true;
        if (!r.Opaque()) {
            for (int y = cy0; y <= cy1 && whole; ++y) {
                if (r.RowOpaque(y)) continue;
                const uint32_t* row = r.pixels.data() + static_cast<size_t>(y) * r.width;
                for (int x = cx0; x <= cx1 && whole; ++x) whole = (row[x] >> 24) == 255;
            }
        }
        // The rows whose centres lie inside, and the columns, as the drawing will find them.
        PixelBox b = PixelBox{rect.x0, static_cast<int>(std::ceil(rect.yMin - 0.5f)), rect.x1,
                              static_cast<int>(std::ceil(rect.yMax - 0.5f))}
                         .Intersect(bounds);
        if (whole) return b;
        bool nearest = !_referenceLoops && Near(m.dudy, 0) && Near(m.dvdx, 0) && Near(std::fabs(m.dudx), 1) &&
                       Near(std::fabs(m.dvdy), 1);
        if (int64_t{b.x1 - b.x0} * (b.y1 - b.y0) < kLeastCover) return {};
        if (!nearest)
            return ToFixed(m.dvdx) == 0 ? OpaqueRowBandBilinear(b, rect.x0, r, m, cy0, cy1) : PixelBox{};
        if (cx0 != 0 || cx1 != r.width - 1) return {};
        return OpaqueRowBand(b, rect.x0, rect.x1, r, m, cy0, cy1);
    }
    PixelBox b{rect.x0, static_cast<int>(std::ceil(rect.yMin - 0.5f)), rect.x1,
               static_cast<int>(std::ceil(rect.yMax - 0.5f))};
    return b.Intersect(bounds);
}

void Painter::_ClearVisible(Color c, const std::vector<PixelBox>& hidden) {
    Flush();
    uint32_t value = PremultipliedArgb(c.WithAlpha(1.0f));
    PixelBox b = clip();
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* row = _Row(y);
        Visible(y, b.x0, b.x1, hidden, [&](int from, int to) { std::fill(row + from, row + to, value); });
    }
}

std::vector<std::pair<const Texture*, float>> Painter::DropKept() {
    std::vector<std::pair<const Texture*, float>> wanted;
    for (const Kept& k : _kept)
        if (k.texture != nullptr) wanted.emplace_back(k.texture, k.rasterScale);
    _keeping = false;
    _kept.clear();
    _keptVertices.clear();
    return wanted;
}

void Painter::DrawKept() {
    if (!_keeping) return;
    _keeping = false;
    _FindKeptRasters();
    std::vector<uint8_t>& skip = _skip;
    std::vector<std::vector<PixelBox>>& hidden = _hidden;
    _FindHidden(skip, &hidden);
    if (!_DrawKeptInBands()) {
        _inkSeen.clear();
        _drawingKept = true;
        std::map<const Texture*, uint64_t> none;
        for (size_t i = 0; i < _kept.size(); ++i) {
            if (skip[i]) continue;
            // Hidden while only the rasters made were known, a drawing stays hidden once all are;
            // should one not, its raster is made here all the same.
            _FindKeptRaster(_kept[i], none);
            _DrawKeptOne(*this, i);
        }
        _drawingKept = false;
        _inkSeen.clear();
    }
    _kept.clear();
    _keptVertices.clear();
}

void Painter::_DrawKeptOne(const Painter& owner, size_t i) {
    static const Raster kSolid;
    const Kept& k = owner._kept[i];
    const std::vector<PixelBox>& hidden = owner._hidden[i];
    _clips.push_back(k.clip.Intersect(_block));
    if (k.clear && hidden.empty())
        Clear(k.tint);
    else if (k.clear)
        _ClearVisible(k.tint, hidden);
    else
        _Fill(owner._keptVertices.data() + k.firstVertex, k.count, k.raster ? *k.raster : kSolid, k.tint,
              k.hasClamp ? &k.clamp : nullptr, k.mode, hidden);
    _clips.pop_back();
}

void Painter::_DrawKeptList(const Painter& owner) {
    _inkSeen.clear();
    _drawingKept = true;
    // A drawing whose box misses the band's rows would draw nothing in it (a clear would only do
    // the band's held-back one, which the band does as well when it must).
    for (size_t i = 0; i < owner._kept.size(); ++i) {
        const PixelBox& rows = owner._keptRows[i];
        if (!owner._skip[i] && rows.y0 < _block.y1 && rows.y1 > _block.y0) _DrawKeptOne(owner, i);
    }
    _drawingKept = false;
    _inkSeen.clear();
}

bool Painter::_DrawKeptInBands() {
    const int bands = std::min(_bands, _height);
    if (bands <= 1) return false;
    // Every raster and its lazily worked-out rows before any band starts: no band touches a texture.
    std::map<const Texture*, uint64_t> none;
    for (size_t i = 0; i < _kept.size(); ++i) {
        if (_skip[i]) continue;
        Kept& k = _kept[i];
        _FindKeptRaster(k, none);
        if (k.raster != nullptr) (void)k.raster->Opaque();
    }
    // The work of each row, from the drawings' boxes; and what one thread would count.
    _rowWork.assign(static_cast<size_t>(_height) + 1, 0);
    _keptRows.assign(_kept.size(), PixelBox{});
    int64_t fills = 0, boxPixels = 0, total = 0;
    for (size_t i = 0; i < _kept.size(); ++i) {
        if (_skip[i]) continue;
        const Kept& k = _kept[i];
        PixelBox b = k.clip;
        if (!k.clear) {
            _clips.push_back(k.clip);
            b = _Bounds(_keptVertices.data() + k.firstVertex, k.count);
            _clips.pop_back();
        }
        if (b.empty()) continue;
        _keptRows[i] = b;
        const int64_t area = int64_t{b.x1 - b.x0} * (b.y1 - b.y0);
        // A clear costs a fill of memory, a drawing a pixel's worth of blending.
        const int64_t perRow = k.clear ? std::max<int64_t>(1, (b.x1 - b.x0) / 4) : b.x1 - b.x0;
        if (!k.clear) ++fills, boxPixels += area;
        total += perRow * (b.y1 - b.y0);
        _rowWork[static_cast<size_t>(b.y0)] += perRow;
        _rowWork[static_cast<size_t>(b.y1)] -= perRow;
    }
    if (total < _leastBandWork) return false;
    // Bands of about equal work, each at least a row.
    int edges[kMostBands + 1];
    edges[0] = 0;
    int64_t row = 0, sum = 0;
    int y = 0;
    for (int b = 1; b < bands; ++b) {
        const int64_t target = total * b / bands;
        while (y < _height && sum + row + _rowWork[static_cast<size_t>(y)] <= target) {
            row += _rowWork[static_cast<size_t>(y)];
            sum += row;
            ++y;
        }
        edges[b] = std::clamp(y, edges[b - 1] + 1, _height - (bands - b));
    }
    edges[bands] = _height;
    while (static_cast<int>(_bandPainters.size()) < bands)
        _bandPainters.push_back(std::make_unique<Painter>(_pixels, _width, _height, _pitch));
    for (int b = 0; b < bands; ++b) {
        Painter& p = *_bandPainters[static_cast<size_t>(b)];
        p._block = {0, edges[b], _width, edges[b + 1]};
        p._clips.assign(1, p._block);
        p._referenceLoops = _referenceLoops;
        p._shortcuts = _shortcuts;
        // A clear held back over the whole block is held back over each band's rows.
        p._clearHeld = _clearHeld;
        p._heldClear = _heldClear;
    }
    _clearHeld = false;
    WorkCrew::Shared().Run(bands, std::min({bands, WorkCrew::Cores(), kMostThreads}) - 1,
                           [this](int b) { _bandPainters[static_cast<size_t>(b)]->_DrawKeptList(*this); });
    // A clear every band still holds back is the whole block's again; one only some hold is done.
    bool allHeld = true;
    for (int b = 0; b < bands; ++b) {
        const Painter& p = *_bandPainters[static_cast<size_t>(b)];
        allHeld = allHeld && p._clearHeld && p._heldClear == _bandPainters[0]->_heldClear;
    }
    for (int b = 0; b < bands; ++b) {
        Painter& p = *_bandPainters[static_cast<size_t>(b)];
        if (allHeld)
            p._clearHeld = false;
        else
            p.Flush();
    }
    if (allHeld) _clearHeld = true, _heldClear = _bandPainters[0]->_heldClear;
    _fills += fills;
    _boxPixels += boxPixels;
    return true;
}

}  // namespace engine

#pragma once
// The software rasteriser every drawing goes through: convex polygons, filled
// with a solid colour or a texture mapped affinely across them, tinted and
// alpha-blended (source over, premultiplied) into a 32-bit ARGB pixel block.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT (the camera's
// and the UI's convention); the block's memory rows run top-down, the painter
// flips. A pixel is covered when its centre lies inside the polygon (left and
// bottom edges inclusive), so axis-aligned rectangles on whole pixels fill
// exactly, with no seams between neighbours. Texture coordinates (uv) are in the
// texture's nominal pixels with the origin at its TOP-LEFT, as image editors show.
// Sampling is bilinear, clamped to a rectangle (the sprite's), with a nearest fast
// path when a texel maps onto one pixel. Main thread only (DrawKept hands bands of
// rows to helper threads itself, see SetBands).
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture;
struct Raster;
namespace paint {
class UprightRows;
}

struct PaintVertex {
    Vec2 position;  // screen pixels, bottom-left origin
    Vec2 uv;        // nominal texture pixels, top-left origin (ignored for solid fills)
};

// A half-open box of pixels [x0, x1) × [y0, y1), bottom-left origin.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

enum class PaintMode {
    Normal,      // texel × tint
    Silhouette,  // the tint's colour with the texel's alpha × the tint's alpha (shadows, outlines)
};

class Painter {
  public:
    // Draws into width × height pixels of 0xAARRGGBB, rows top-down, pitch in pixels.
    // The memory is the caller's and must outlive the painter.
    Painter(uint32_t* pixels, int width, int height, int pitchPixels);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }

    // Every pixel of the current clip box becomes c (no blending). A clear of the whole
    // block is held back: when the next drawing covers every pixel with opaque ones the
    // clear never happens; any other drawing, PixelAt or Flush does it first.
    void Clear(Color c);
    // Does a held-back clear now, so the memory holds the picture (before it is shown or saved).
    void Flush() const;
    // The pixels whose centres lie inside the screen rectangle.
    static PixelBox BoxOf(const Rect& screenRect);
    // Limits drawing to box ∩ the current clip until the matching PopClip.
    void PushClip(const PixelBox& box);
    void PopClip();
    PixelBox clip() const { return _clips.back(); }

    // Fills a convex polygon (3 or more vertices, either winding). texture null:
    // a solid fill with the tint. uvClamp (nominal pixels) limits sampling, null:
    // the whole texture. Fewer than 3 vertices, a degenerate polygon or a tint
    // alpha ≤ 0 draw nothing.
    void FillConvex(const PaintVertex* vertices, int count, const Texture* texture, Color tint,
                    const Rect* uvClamp = nullptr, PaintMode mode = PaintMode::Normal);
    // The same with the texture's raster chosen for rasterScale screen pixels per nominal texel
    // instead of the polygon's own (a nine-slice's stretched centre takes its borders' scale).
    // rasterScale ≤ 0: the polygon's own, as FillConvex.
    void FillConvexAtScale(const PaintVertex* vertices, int count, const Texture* texture, float rasterScale,
                           Color tint, const Rect* uvClamp = nullptr, PaintMode mode = PaintMode::Normal);
    // Screen pixels one nominal texel of the polygon covers along u and along v; false when
    // the polygon or its uv mapping is degenerate.
    static bool PixelsPerTexel(const PaintVertex* vertices, int count, float& alongU, float& alongV);
    // The raster scale FillConvex draws the polygon's texture at: the larger of those two, 0 when
    // the polygon is degenerate (it draws nothing).
    static float RasterScaleOf(const PaintVertex* vertices, int count);
    // The same with a raster given directly (uv in its nominal pixels: raster pixels / scale).
    void FillConvexRaster(const PaintVertex* vertices, int count, const Raster& raster, Color tint,
                          const Rect* uvClamp = nullptr, PaintMode mode = PaintMode::Normal);

    // The pixel at (x, y), bottom-left origin, as 0xAARRGGBB; 0 outside.
    uint32_t PixelAt(int x, int y) const;

    // On: every texture is sampled by the general bilinear loop, with neither the nearest path
    // nor any shortcut. The shortcuts must give exactly its pixels wherever they are taken; tests
    // draw both ways to show it. Off by default.
    void SetReferenceLoops(bool on) { _referenceLoops = on; }
    // Off: the nearest path is still taken where a texel maps onto a pixel, but none of the
    // shortcuts, in it or in the bilinear loops: a whole screen drawn so is the picture the
    // shortcuts must give exactly (tests draw both ways). On by default.
    void SetShortcuts(bool on) { _shortcuts = on; }

    // Occlusion: after KeepDrawings, Clear and the fills are kept instead of drawn until DrawKept,
    // which draws them in order but leaves out the pixels a later drawing is sure to replace with
    // opaque ones (an opaque picture or colour on an axis-aligned rectangle, or a clear): the
    // picture is the same, pixel for pixel. The rasters and textures passed must stay valid until
    // DrawKept, which gets the textures' rasters first, making those not made yet all at once.
    // A kept textured drawing sure to be wholly hidden gets no raster: one not made yet is left
    // for later, listed in deferredRasters.
    void KeepDrawings();
    void DrawKept();
    // Ends keeping without drawing anything: the (texture, raster scale) pairs of the textured
    // drawings kept come back in the order drawn (to make their rasters ahead), the rest go.
    std::vector<std::pair<const Texture*, float>> DropKept();
    // DrawKept draws the kept drawings in this many horizontal bands of pixel rows, of about equal
    // work, on as many threads as there are bands and cores (at most kMostThreads: the calling
    // thread and helpers, WorkCrew::Shared), each taking the next band left, so a busy core takes
    // fewer. A band draws every drawing in order clipped to its rows, so every pixel gets the same
    // drawings in the same order: the same picture, bit for bit. 1 (the default) draws all on the
    // calling thread; so does a frame of less work than leastWork (pixels of the drawings' boxes),
    // where waking the helpers would cost more than they save. The rasters are all found (and
    // their opaque rows worked out) before the bands start.
    static constexpr int kMostBands = 64;
    static constexpr int kMostThreads = 4;
    static constexpr int64_t kLeastBandWork = 200000;
    void SetBands(int bands, int64_t leastWork = kLeastBandWork) {
        _bands = std::clamp(bands, 1, kMostBands);
        _leastBandWork = leastWork;
    }
    int bands() const { return _bands; }
    // The (texture, raster scale) pairs the last DrawKept left unmade as their drawings were
    // hidden, in the order drawn: made ahead in a quiet moment, they are there when what hides
    // them goes. The textures are those of that frame: use the list before anything else runs.
    // Emptied by KeepDrawings and ResetCounts (a frame drawn in full leaves it empty).
    const std::vector<std::pair<const Texture*, float>>& deferredRasters() const { return _deferred; }

    // Drawings filled and the pixels of their bounding boxes since the last ResetCounts (what a
    // frame drew, for the frame-time record).
    int64_t fillCount() const { return _fills; }
    int64_t pixelCount() const { return _boxPixels; }
    // On: the time spent getting the textures' rasters (made on their first use at a size) is
    // summed up too, as rasterMs, and the rasters made are listed in rastersMade. Off by default:
    // it reads the clock twice a textured drawing.
    void SetTimingRasters(bool on) { _timingRasters = on; }
    double rasterMs() const { return _rasterMs; }
    // What was made, as "texture WxH", in the order made (only while timing rasters).
    const std::vector<std::string>& rastersMade() const { return _made; }
    void ResetCounts() {
        _fills = _boxPixels = 0;
        _rasterMs = 0;
        _made.clear();
        _deferred.clear();
    }

  private:
    struct InkSeen;
    // A drawing kept for DrawKept.
    struct Kept {
        int firstVertex = 0, count = 0;
        const Raster* raster = nullptr;    // null: a solid fill; with clear set: a Clear
        const Texture* texture = nullptr;  // its raster is found at DrawKept (raster is null till then)
        float rasterScale = 0;
        Color tint;
        bool hasClamp = false, clear = false;
        Rect clamp;
        PaintMode mode = PaintMode::Normal;
        PixelBox clip;
        bool found = false;  // a texture's: its raster is looked up (raster holds it)
    };
    void _KeepFill(const PaintVertex* v, int count, const Raster* raster, const Texture* texture,
                   float rasterScale, Color tint, const Rect* uvClamp, PaintMode mode);
    // The rasters of the kept textured drawings, those not made yet made at once first, but for
    // the drawings sure to be hidden (listed in _deferred).
    void _FindKeptRasters();
    // One kept drawing's raster, when not found yet; had: as in _NoteMade, by texture.
    void _FindKeptRaster(Kept& k, std::map<const Texture*, uint64_t>& had);
    // Back to front: the kept drawings wholly under later opaque ones (skip) and, for the rest,
    // the covers over them sorted by their left edge (hidden, when asked for). A picture whose
    // raster is not found yet covers nothing.
    void _FindHidden(std::vector<uint8_t>& skip, std::vector<std::vector<PixelBox>>* hidden);
    // The drawing itself, with the pixels inside any of the boxes left out.
    void _Fill(const PaintVertex* v, int count, const Raster& raster, Color tint, const Rect* uvClamp,
               PaintMode mode, const std::vector<PixelBox>& hidden);
    // The ink bounds of a raster's sampling rectangle, found once while DrawKept draws (the
    // reference is good until the next call).
    const InkSeen& _InkOf(const Raster& r, int cx0, int cx1, int cy0, int cy1);
    // Draws the kept drawings in bands when that pays (false: it did not, nothing is drawn yet).
    bool _DrawKeptInBands();
    // Draws owner's kept drawings that are not skipped, in order, within this painter's rows.
    void _DrawKeptList(const Painter& owner);
    // Owner's kept drawing i within this painter's rows.
    void _DrawKeptOne(const Painter& owner, size_t i);
    // The box a kept drawing is sure to cover with opaque pixels (empty when none).
    PixelBox _OpaqueBox(const Kept& k);
    // A clear of the clip box but for the hidden boxes.
    void _ClearVisible(Color c, const std::vector<PixelBox>& hidden);
    // An axis-aligned rectangle's pixel columns and covered rows, worked out once for all rows.
    struct RectSpan {
        bool valid = false;
        float yMin = 0, yMax = 0;
        int x0 = 0, x1 = 0;
    };
    bool _RowSpan(const PaintVertex* v, int count, int py, int& x0, int& x1) const;
    bool _Span(const RectSpan& rect, const PaintVertex* v, int count, int py, int& x0, int& x1) const;
    RectSpan _RectSpanOf(const PaintVertex* v, int count) const;
    // Before a drawing: drops the held-back clear when the drawing covers the whole block with
    // opaque pixels, else does it.
    void _SettleClear(const RectSpan& rect, bool opaque);
    PixelBox _Bounds(const PaintVertex* v, int count) const;
    uint32_t* _Row(int py) const { return _pixels + static_cast<size_t>(_height - 1 - py) * _pitch; }

    uint32_t* _pixels;
    int _width;
    int _height;
    int _pitch;
    std::vector<PixelBox> _clips;
    bool _referenceLoops = false;
    bool _shortcuts = true;
    bool _keeping = false;
    std::vector<Kept> _kept;
    std::vector<PaintVertex> _keptVertices;
    int64_t _fills = 0;
    int64_t _boxPixels = 0;
    bool _timingRasters = false;
    double _rasterMs = 0;
    std::vector<std::string> _made;
    std::vector<std::pair<const Texture*, float>> _deferred;
    // Notes the raster texture gave when it has made more than had rasters (it was made just now).
    void _NoteMade(const Texture& texture, uint64_t had, const Raster& raster);
    mutable bool _clearHeld = false;
    uint32_t _heldClear = 0;
    // The rows of an upright bilinear drawing, planned once for all of them.
    std::unique_ptr<paint::UprightRows> _upright;
    // DrawKept's working lists, kept for the next frame with their room.
    std::vector<PixelBox> _covers;
    std::vector<std::vector<PixelBox>> _hidden;
    std::vector<uint8_t> _skip;
    std::vector<PixelBox> _rowHidden;  // a drawing's hidden boxes that cover its current row
    // While DrawKept draws (its rasters stay put): the ink bounds of each raster and sampling
    // rectangle worked out so far, as many drawings share them (a nine-slice's pieces).
    std::vector<InkSeen> _inkSeen;
    bool _drawingKept = false;
    // The rows this painter draws into: the whole block, or one band's rows of its owner's block
    // (a clear of them is held back as a clear of the whole block is).
    PixelBox _block;
    int _bands = 1;
    int64_t _leastBandWork = kLeastBandWork;
    // The painters of the bands, over the same pixels, kept for the next frame with their room.
    std::vector<std::unique_ptr<Painter>> _bandPainters;
    std::vector<int64_t> _rowWork;    // the work a band split weighs, by row
    std::vector<PixelBox> _keptRows;  // the rows each kept drawing may touch (its box)
};

// Source-over blend of a premultiplied pixel onto dst.
uint32_t BlendOver(uint32_t dst, uint32_t premultipliedSrc);
// A colour (straight alpha, channels clamped to 0..1) as a premultiplied 0xAARRGGBB.
uint32_t PremultipliedArgb(Color c);

}  // namespace engine

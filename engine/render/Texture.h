#pragma once
// A texture asset: a bitmap (PNG) or a vector drawing (SVG), with a nominal size
// in pixels. The renderer asks for a raster at the scale it draws at: an SVG is
// drawn afresh at that size (crisp at any screen size; sizes are bucketed and
// cached), a bitmap gives its nearest mip level at or above that scale.
//
// The rasters made for drawing (SVG sizes, mip levels) share one budget of pixel
// memory across all textures, beyond what the last frames drew: once a frame
// (TrimRasters, called by the renderer before it draws) the least recently drawn of
// the others go until they fit; those drawn now and then stay while they fit. A drawing
// about to be made counts against the budget too: the others make room for it before
// it is drawn, so a large one is not made while all the budget keeps is still there. A
// bitmap's own pixels always stay, and so does the small block that stands for an SVG
// of one colour (it is drawn from at every scale). Textures are shared
// (std::shared_ptr) and immutable once made; their rasters go with them. Main thread only
// (StartRasterFor draws on a thread of its own, but is asked and answered on the main one).
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Raster.h"

namespace engine {

class Texture {
  public:
    // A PNG or SVG file, chosen by extension (case-insensitive). Null and an error
    // line when the file cannot be read or decoded.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // An SVG document; its nominal size is the document's own. Null and an error line when it does not parse.
    static std::shared_ptr<Texture> FromSvg(std::string_view svgText, std::string name);
    // The rectangle [x, x + width) × [y, y + height) of a vector texture (nominal pixels, top-left
    // origin, inside it) as a texture of its own: its rasters hold only that part of the drawing, so
    // a sprite of a sheet never rasterises the whole sheet. When element names the id of a child of
    // the document's root that draws all there is in the rectangle (as our sheets' parts do), the
    // region's document keeps that child and the root's <defs> alone, so the rest of the sheet is
    // not even read. Null when the texture is not vector (or is a region), the rectangle is empty
    // or outside it, or the document's size cannot be mapped to place it.
    static std::shared_ptr<Texture> VectorRegion(const std::shared_ptr<Texture>& vector, int x, int y,
                                                 int width, int height, std::string name,
                                                 std::string_view element = {});
    // Encoded image bytes (PNG, or any format the image backend reads). Null and an error line on failure.
    static std::shared_ptr<Texture> FromImageBytes(std::string_view bytes, std::string name);
    // width × height straight-alpha 0xAARRGGBB pixels, rows top-down. Null for a bad size.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                               std::string name);

    const std::string& name() const { return _name; }
    // Nominal size in pixels (the drawing's own size for SVG).
    int width() const { return _width; }
    int height() const { return _height; }
    bool isVector() const { return _svg != nullptr; }

    // The raster to sample when drawing at `scale` screen pixels per nominal pixel.
    // Vector: drawn at a bucketed scale ≥ scale (half octaves; at most 4096 pixels a side
    // and about two million pixels in all, at least 1/16; within a quarter octave of that
    // largest scale, the largest); the raster depends on the scale alone, never on what was
    // drawn before. A drawing of one colour: always the same small block of it. Bitmap: the smallest mip
    // level whose scale is still ≥ scale (the full size when magnified). The reference stays valid until the
    // next TrimRasters, or while the texture lives when that is not called.
    const Raster& RasterFor(float scale) const;
    // Makes at once, on a few threads, the rasters RasterFor would make for these (texture,
    // scale) pairs and has not made yet: the same sizes and pixels, kept as RasterFor keeps
    // them, so that its later calls find them made. Bitmaps, drawings of one colour and what is
    // made already are left alone, and so is a drawing that cannot be drawn (RasterFor says so).
    static void MakeRasters(const std::vector<std::pair<const Texture*, float>>& wanted);
    // RasterFor(scale) would find its raster made (it would make nothing). Makes nothing itself.
    bool HasRasterFor(float scale) const;
    // Starts making, on a thread of its own, the raster RasterFor(scale) would make and has not
    // made yet (the same bucket, bands and pixels), for a frame to come: a frame's trim takes in
    // what is done, and a RasterFor that comes before it is done waits for it instead of drawing
    // it again. It is kept as RasterFor keeps what it makes (and is among rasterBytes) only once
    // RasterFor asks for it; till then the rasters not drawn lately make room for it, as for one
    // being made. One not asked for within kAheadFrames trims is let go. With forOneView, those so
    // started in the same frame are made for one view to come (a camera's next size): once RasterFor
    // takes one of them the view is there, and the others not asked for within kWorkingFrames trims
    // more (a picture the view does not show) are let go as soon as they are done. Those started
    // without it (pictures a screen will show some frames apart) wait their kAheadFrames each.
    // Bitmaps, drawings of one colour and what is made or being made already are left alone.
    void StartRasterFor(float scale, bool forOneView = false) const;
    // Trims a raster made ahead waits for RasterFor before it is let go.
    static constexpr int kAheadFrames = 600;
    // Rasters being made ahead or made and not asked for yet, for tests.
    size_t aheadCount() const { return _ahead.size(); }
    // The raster RasterFor(scale) gives is large enough to be drawn in bands (a good part of a screen).
    bool IsDrawnInBandsAt(float scale) const;
    // Rasters kept now (SVG sizes and mip levels, a bitmap's own pixels), for tests.
    size_t rasterCount() const { return _rasters.size(); }
    // Rasters made for this texture since it was loaded, kept or let go since: the frame-time
    // record names what a frame made by how this grew.
    uint64_t rastersMade() const { return _made; }
    // The largest side of any raster kept now, for tests.
    int largestRasterSide() const;

    // Pixel memory the evictable rasters of all textures may keep after a trim, beyond
    // those asked for in the last kWorkingFrames trims.
    static constexpr size_t kDefaultRasterBudget = 8u << 20;
    static void SetRasterBudget(size_t bytes);
    static size_t rasterBudget();
    // Bytes of pixels the evictable rasters of all textures keep now.
    static size_t rasterBytes();
    // The pixel memory of all textures' rasters, a bitmap's own among them, in one walk of them.
    struct RasterMemory {
        // Every raster asked for since the last trim: what the frame being drawn draws from,
        // however long each was kept.
        size_t sinceTrim = 0;
        // Every raster kept now, and those being made ahead or made and not asked for yet.
        size_t held = 0;
    };
    static RasterMemory rasterMemory();
    // Rasters asked for in this many last trims stay whatever the budget (what a frame draws).
    static constexpr int kWorkingFrames = 2;
    // Lets go of the least recently drawn rasters (not drawn in the last kWorkingFrames
    // trims) until the rest of them fit the budget. Invalidates earlier RasterFor references.
    static void TrimRasters();
    // Waits at most ms milliseconds for the rasters being made ahead (StartRasterFor) to be done;
    // returns at once when none is being made. Takes nothing in (the next trim does).
    static void WaitForRastersAhead(double ms);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    struct Entry {
        Raster raster;
        bool pinned = false;    // a bitmap's own pixels: never evicted
        int64_t lastUse = 0;    // the use tick of its last RasterFor
        int64_t lastFrame = 0;  // the trim count at its last RasterFor
    };
    // A raster made ahead: being made on its thread, then made and waiting for RasterFor.
    struct Ahead {
        std::future<Raster> job;  // valid while it is being made
        Raster raster;            // made, once the job is taken in
        int64_t madeFrame = 0;    // the trim count when it was taken in
        int64_t startFrame = -1;  // started for one view: the trim count when it was started
        int64_t dueFrame = -1;    // once the view it was made for is there: the last trim it waits for
        size_t bytes = 0;         // its pixels, held against the budget until it is kept
    };
    friend struct RasterPool;
    mutable uint64_t _made = 0;

    Texture();
    const Raster& _VectorRaster(float scale) const;
    // The bucket a scale is drawn at, and the size and scale it is drawn at there.
    struct VectorSize {
        int bucket = 0;
        int width = 0, height = 0;
        float drawn = 0;
    };
    VectorSize _VectorSizeFor(float scale) const;
    // The drawing at that size; reads only what never changes, so any thread may call it.
    // onThreads: its bands are drawn each on a thread of its own (else one after another).
    Raster _DrawVector(const VectorSize& size, std::string& error, bool onThreads = true) const;
    const Raster& _MipRaster(float scale) const;
    // fresh: made just now (a raster made ahead was counted as made when it came in).
    const Raster& _Keep(int key, Raster raster, bool pinned, bool fresh = true) const;
    // The raster made ahead for a bucket, waited for when it is still being made, and let go of by
    // the list; empty when there is none or it could not be drawn.
    Raster _TakeAhead(int bucket) const;
    // A raster made ahead for the bucket is there or done (RasterFor would not wait).
    bool _AheadDone(int bucket) const;
    const Raster& _Use(Entry& entry) const;

    // How many bands of rows a raster of w × h is drawn in (1: whole).
    int _Bands(int w, int h) const;
    std::string _name;
    int _width = 0;
    int _height = 0;
    std::shared_ptr<const std::string> _svg;  // the document, for vector textures (shared by its regions)
    std::string _regionTag;                   // a region: the <svg ...> tag that frames it
    size_t _regionFrom = 0, _regionTo = 0;    // a region: the document's own tag, replaced by that one
    bool _bandable = false;                   // no length of the document is relative to its viewport
    mutable std::map<int, Entry> _rasters;    // by scale bucket (vector) or mip level (bitmap)
    mutable std::map<int, Ahead> _ahead;      // rasters made ahead, by scale bucket
};

}  // namespace engine

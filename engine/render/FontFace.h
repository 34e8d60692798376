#pragma once
// Engine-internal: one font file opened at one pixel size (through the platform's
// FontRasteriser), with its metrics, width measuring and a cache of rendered glyph
// runs. Made only by Font::Face; include from renderer and UI sources only.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/FontRasteriser.h"
#include "engine/render/Raster.h"

namespace engine {

// A string rendered in white (premultiplied coverage), ready to be tinted.
struct GlyphRun {
    Raster raster;  // empty for blank text
    int width = 0;  // advance width in pixels
};

class FontFace {
  public:
    // Opens path (collection face index) at pixelSize; check IsOpen.
    FontFace(const std::string& path, int faceIndex, int pixelSize, const std::string& script);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool isOpen() const { return _font != nullptr; }
    // Why the face did not open (one line); empty when it did.
    const std::string& openError() const { return _openError; }
    int pixelSize() const { return _pixelSize; }
    // Pixels above the baseline, below it (positive), the height of a line and the distance between
    // baselines.
    int ascent() const { return _ascent; }
    int descent() const { return _descent; }
    int height() const { return _height; }
    int lineSkip() const { return _lineSkip; }

    bool HasGlyph(uint32_t codepoint) const;
    // Width of the shaped string in pixels (cached).
    int Measure(std::string_view utf8);
    // The string shaped and rendered (cached; the least recently used go past kMaxCachedRuns
    // runs or kMaxCachedBytes of pixels).
    std::shared_ptr<const GlyphRun> Run(std::string_view utf8);
    // Cached runs now, for tests.
    size_t cachedRuns() const { return _runs.size(); }

    static constexpr size_t kMaxCachedRuns = 2048;
    static constexpr size_t kMaxCachedBytes = 8u << 20;

  private:
    std::unique_ptr<FontRasteriser> _font;
    std::string _openError;
    int _pixelSize = 0;
    int _ascent = 0, _descent = 0, _height = 0, _lineSkip = 0;
    std::unordered_map<std::string, int> _widths;
    using Lru = std::list<std::string>;
    struct Cached {
        std::shared_ptr<const GlyphRun> run;
        Lru::iterator use;
    };
    Lru _lru;  // most recently used first
    size_t _bytes = 0;
    std::unordered_map<std::string, Cached> _runs;
};

}  // namespace engine

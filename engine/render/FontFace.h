#pragma once
// Engine-internal: a face of a font file opened once for the run (FontFile), and
// that face at one pixel size (FontFace) with its metrics, width measuring and a
// cache of rendered glyph runs. Made only by Font::Face; include from renderer
// and UI sources only.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontRasteriser.h"
#include "engine/render/Raster.h"

namespace engine {

// A string rendered in white (premultiplied coverage), ready to be tinted.
struct GlyphRun {
    Raster raster;  // empty for blank text
    int width = 0;  // advance width in pixels
};

class FontFace;

// One face of a font file (path, collection face index, shaping script), opened
// once and shared by every Font naming it, with one FontFace per size drawn.
// Setting another size on an open face flushes its glyphs (about 0.4 ms to draw
// a counter again in Noto Sans), so a small file keeps a handle of its own per
// size for the last kMaxSizedHandles sizes used (about 200 KB each for Noto
// Sans), the least recently used one set to a new size past that (a newcomer's
// minute sets a size 23 times with four handles, 8 with eight, 137 with one); a
// file of kLargeFileBytes or more (the CJK collection: 2.6 MB a handle) keeps one
// handle set to each size in turn. Main thread only.
class FontFile {
  public:
    // The open face, opened at pixelSize now when nothing holds it; null, with error set to one
    // line, when it cannot be opened.
    static std::shared_ptr<FontFile> Open(const std::string& path, int faceIndex, const std::string& script,
                                          int pixelSize, std::string& error);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // The face at pixelSize (made the first time); null when the face cannot take the size.
    FontFace* Sized(int pixelSize);
    // A rasteriser set to pixelSize; null when it cannot take the size.
    FontRasteriser* At(int pixelSize);
    // Handles open on the face now (each set to its own size), for tests.
    size_t handleCount() const { return _handles.size(); }
    // The face has a glyph of its own for the code point (at any size).
    bool HasGlyph(uint32_t codepoint) const;
    // How many times a face of a font file was opened in this run.
    static int openCount();

    static constexpr size_t kMaxSizedHandles = 4;
    static constexpr uintmax_t kLargeFileBytes = 2u << 20;

  private:
    FontFile() = default;
    struct Handle {
        std::unique_ptr<FontRasteriser> rasteriser;
        int pixelSize = 0;
        uint64_t lastUse = 0;
    };
    std::string _path;
    int _faceIndex = 0;
    std::string _script;
    size_t _maxHandles = 1;
    uint64_t _uses = 0;
    std::vector<Handle> _handles;  // never empty
    std::map<int, std::unique_ptr<FontFace>> _sizes;
};

class FontFace {
  public:
    // The face of file (which owns it) at pixelSize; check isOpen.
    FontFace(FontFile& file, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool isOpen() const { return _open; }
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
    // The string shaped and rendered (cached; the least recently used run of any face and size goes
    // past kMaxCachedRuns runs or kMaxCachedBytes of pixels in all). A Text keeps the runs of its
    // layout, so the cache serves only texts laid out again.
    std::shared_ptr<const GlyphRun> Run(std::string_view utf8);
    // Cached runs of this size now, and pixel bytes cached for every face, for tests.
    size_t cachedRuns() const { return _runs.size(); }
    static size_t cachedBytes();

    static constexpr size_t kMaxCachedRuns = 2048;
    static constexpr size_t kMaxCachedBytes = 2u << 20;

  private:
    // The shared face set to this size; null when it cannot be.
    FontRasteriser* _Sized() const { return _open ? _file->At(_pixelSize) : nullptr; }

    FontFile* _file;
    bool _open = false;
    int _pixelSize = 0;
    int _ascent = 0, _descent = 0, _height = 0, _lineSkip = 0;
    std::unordered_map<std::string, int> _widths;
    // Every face's cached runs, most recently used first.
    struct Use {
        FontFace* face;
        std::string key;
    };
    using Uses = std::list<Use>;
    static Uses& _Uses();
    // Drops the least recently used run of every face's.
    static void _EvictOldest();
    struct Cached {
        std::shared_ptr<const GlyphRun> run;
        Uses::iterator use;
    };
    std::unordered_map<std::string, Cached> _runs;
};

}  // namespace engine

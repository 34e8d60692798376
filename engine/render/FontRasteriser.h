#pragma once
// What the platform gives the renderer for text: one face of a font file, opened
// at a pixel size and set to another when asked, shaped and drawn by the
// platform's font library. Every function a font backend provides
// (engine/platform/SdlFontRasteriser.cpp is the one there is). FontFile keeps
// one or a few per face; FontFace caches on top of them per size. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Raster.h"

namespace engine {

class FontRasteriser {
  public:
    virtual ~FontRasteriser() = default;

    // Opens path (collection face index) at pixelSize, shaping with the HarfBuzz script
    // named (empty: the shaper guesses). Null, with error set to one line, when it cannot.
    static std::unique_ptr<FontRasteriser> Open(const std::string& path, int faceIndex, int pixelSize,
                                                const std::string& script, std::string& error);

    // Sets the pixel size everything below measures and draws at; false when the face cannot
    // take it (the size before stays).
    virtual bool SetPixelSize(int pixelSize) = 0;
    // Pixels above the baseline, below it (positive), the height of a line and the distance between
    // baselines.
    virtual int ascent() const = 0;
    virtual int descent() const = 0;
    virtual int height() const = 0;
    virtual int lineSkip() const = 0;
    // The face has a glyph of its own for the code point (whatever the size).
    virtual bool HasGlyph(uint32_t codepoint) const = 0;
    // Advance width of the shaped UTF-8 string in pixels; 0 when it cannot be measured.
    virtual int Measure(const std::string& utf8) const = 0;
    // The shaped string drawn in white, as premultiplied coverage; empty when it cannot be drawn.
    virtual Raster Draw(const std::string& utf8) const = 0;
};

}  // namespace engine

#pragma once
// A texture asset: a bitmap (PNG) or a vector drawing (SVG), with a nominal size
// in pixels. The renderer asks for a raster at the scale it draws at: an SVG is
// drawn afresh at that size (crisp at any screen size; sizes are bucketed and
// cached), a bitmap gives its nearest mip level at or above that scale.
// Textures are shared (std::shared_ptr) and immutable once made. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
    // Encoded image bytes (PNG and the other formats SDL_image reads). Null and an error line on failure.
    static std::shared_ptr<Texture> FromImageBytes(std::string_view bytes, std::string name);
    // width × height straight-alpha 0xAARRGGBB pixels, rows top-down. Null for a bad size.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                               std::string name);

    const std::string& name() const { return _name; }
    // Nominal size in pixels (the drawing's own size for SVG).
    int width() const { return _width; }
    int height() const { return _height; }
    bool isVector() const { return !_svg.empty(); }

    // The raster to sample when drawing at `scale` screen pixels per nominal pixel.
    // Vector: drawn at a bucketed scale ≥ scale (at most 4096 pixels a side, at least
    // 1/16), or a size drawn before that is at most twice that. Bitmap: the smallest mip level whose scale is
    // still ≥ scale (the full size when magnified). The reference stays valid while the texture lives.
    const Raster& RasterFor(float scale) const;
    // Number of rasters made so far (SVG sizes and mip levels), for tests.
    size_t rasterCount() const { return _rasters.size(); }

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    Texture() = default;
    const Raster& _VectorRaster(float scale) const;
    const Raster& _MipRaster(float scale) const;

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::string _svg;                        // the document, for vector textures
    mutable std::map<int, Raster> _rasters;  // by scale bucket (vector) or mip level (bitmap)
};

}  // namespace engine

#pragma once
// What the platform gives the renderer for turning files into pixels: every
// function an image backend provides (engine/platform/SdlImageDecoder.cpp is the
// one there is). Results are premultiplied Rasters; nothing here keeps state.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Raster.h"

namespace engine::ImageDecoder {

// Encoded image bytes (PNG, and whatever else the backend reads) as a raster.
// Empty, with error set to one line, when they cannot be decoded.
Raster Decode(std::string_view bytes, std::string& error);
// An SVG document drawn at about width × height pixels (0 × 0: its own size): scaled
// alike both ways, by the smaller of the two ratios to its own size, in a raster of
// that scale's size rounded up.
// Empty, with error set, when it cannot be drawn.
Raster DrawSvg(std::string_view svg, int width, int height, std::string& error);
// Where the first rows of a drawing go: given the size it came out (width × height pixels), the
// first of `rows` rows of `width` premultiplied pixels each, or null to turn it away.
using RowsTarget = std::function<uint32_t*(int width, int height)>;
// The document drawn as DrawSvg draws it, its first `rows` rows written straight where `into`
// says (no raster of its own is made on the way). False, with error set, when it cannot be
// drawn, comes out shorter than `rows` or is turned away.
bool DrawSvgRows(std::string_view svg, int width, int height, int rows, const RowsTarget& into,
                 std::string& error);

}  // namespace engine::ImageDecoder

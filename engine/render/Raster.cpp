/*
 * Prepares pixel blocks for drawing: converts them to premultiplied alpha, halves them for smaller
 * sizes, and records which rows are opaque and where their visible pixels lie. RowOpaque, RowInk
 * and Opaque share one scan, run by whichever is called first and then kept in mutable members.
 * The pixels must therefore be final before any of the three is called.
 */
#include "engine/render/Raster.h"

#include <algorithm>

namespace engine {

uint32_t Premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    uint32_t r = mul((argb >> 16) & 0xFF), g = mul((argb >> 8) & 0xFF), b = mul(argb & 0xFF);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t Unpremultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // Rounding can give a different straight value that still premultiplies to the same pixel: 100
    // at alpha 128 becomes 199, not 200, and 199 goes back to 100. The cap handles a channel
    // larger than its alpha. The early return for alpha 0 avoids dividing by zero.
    auto div = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    uint32_t r = div((argb >> 16) & 0xFF), g = div((argb >> 8) & 0xFF), b = div(argb & 0xFF);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void Raster::_FindOpaqueRows() const {
    // A changed height triggers a new scan, but changed pixels go unnoticed.
    if (_opaque >= 0 && _opaqueRows.size() == static_cast<size_t>(std::max(height, 0))) return;
    _opaqueRows.assign(static_cast<size_t>(std::max(height, 0)), 0);
    _ink.assign(static_cast<size_t>(std::max(height, 0)) * 2, 0);
    bool all = !empty();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        // ANDing the row into this mask leaves the top byte at FF only if each alpha is 255; the
        // colour bits are zero from the start.
        uint32_t alphas = 0xFF000000u;
        for (int x = 0; x < width; ++x) alphas &= row[x];
        _opaqueRows[static_cast<size_t>(y)] = alphas == 0xFF000000u;
        all = all && alphas == 0xFF000000u;
        // Trims clear pixels from both ends only: 0, 0, A, B, 0 gives [2, 4), and gaps in the
        // middle stay inside. In a clear row both meet at width.
        int begin = 0, end = width;
        while (begin < end && row[begin] == 0) ++begin;
        while (end > begin && row[end - 1] == 0) --end;
        _ink[static_cast<size_t>(y) * 2] = begin;
        _ink[static_cast<size_t>(y) * 2 + 1] = end;
    }
    _opaque = all ? 1 : 0;
}

bool Raster::RowOpaque(int y) const {
    _FindOpaqueRows();
    return y >= 0 && y < height && _opaqueRows[static_cast<size_t>(y)] != 0;
}

void Raster::RowInk(int y, int& begin, int& end) const {
    _FindOpaqueRows();
    if (y < 0 || y >= height) {
        begin = end = 0;
        return;
    }
    begin = _ink[static_cast<size_t>(y) * 2];
    end = _ink[static_cast<size_t>(y) * 2 + 1];
}

bool Raster::Opaque() const {
    _FindOpaqueRows();
    return _opaque == 1;
}

Raster Raster::FromStraight(int width, int height, const uint32_t* argb, int pitchPixels) {
    Raster r;
    r.width = std::max(width, 0);
    r.height = std::max(height, 0);
    r.pixels.resize(static_cast<size_t>(r.width) * r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            r.pixels[static_cast<size_t>(y) * r.width + x] =
                Premultiply(argb[static_cast<size_t>(y) * pitchPixels + x]);
    return r;
}

Raster Raster::HalfSize() const {
    Raster out;
    out.width = std::max(1, (width + 1) / 2);
    out.height = std::max(1, (height + 1) / 2);
    // Uses the rounded size so the nominal size is kept: width 5 at scale 1 becomes 3 at 0.6, and
    // 3 / 0.6 is still 5.
    out.scaleX = scaleX * out.width / std::max(width, 1);
    out.scaleY = scaleY * out.height / std::max(height, 1);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            // With an odd width the last column has no partner and is averaged with itself: for
            // width 5, x = 2 reads column 4 twice.
            int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            uint32_t p[4] = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Starting at 2 rounds the mean to nearest: 10, 10, 11, 11 sums to 44 and gives
                // 11. Averaging premultiplied channels keeps the colour of clear pixels out of the
                // result.
                uint32_t sum = 2;
                for (uint32_t v : p) sum += (v >> shift) & 0xFF;
                result |= (sum / 4) << shift;
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = result;
        }
    }
    return out;
}

}  // namespace engine

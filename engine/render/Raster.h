#pragma once
// A block of pixels ready to draw: premultiplied ARGB (0xAARRGGBB, each colour
// channel already multiplied by alpha), rows top-down. Textures keep their
// rasters in these (several sizes for SVG and mip levels), glyph runs too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Leaves the elements a vector grows by unset: every maker of a raster writes each of its pixels,
// so the pages of a large one are touched only as it is drawn, not first all cleared at once.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    explicit UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A raster's pixels: resize leaves the new ones unset.
using RasterPixels = std::vector<uint32_t, UnsetAllocator<uint32_t>>;

struct Raster {
    int width = 0;
    int height = 0;
    // Raster pixels per nominal texel of the texture it was made for (x and y).
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    RasterPixels pixels;  // width × height; a maker writes every one

    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Row y has no see-through pixel (worked out on first use; the pixels must not change after).
    bool RowOpaque(int y) const;
    // No pixel of the raster is see-through (and it is not empty).
    bool Opaque() const;
    // The columns [begin, end) of row y outside which every pixel is fully clear (0); begin == end
    // for a clear row. Worked out with RowOpaque.
    void RowInk(int y, int& begin, int& end) const;

    // From straight-alpha ARGB pixels (rows top-down, pitch in pixels).
    static Raster FromStraight(int width, int height, const uint32_t* argb, int pitchPixels);
    // Half the size (rounded up), each pixel the mean of up to four: the next mip level.
    Raster HalfSize() const;

  private:
    void _FindOpaqueRows() const;
    mutable std::vector<uint8_t> _opaqueRows;  // 1 per row with no see-through pixel
    mutable std::vector<int> _ink;             // per row: first and one past the last non-clear column
    mutable int _opaque = -1;                  // -1: not worked out yet
};

// Premultiplies one straight-alpha ARGB pixel.
uint32_t Premultiply(uint32_t argb);
// The straight-alpha pixel of a premultiplied one (for outlets that take straight
// alpha, like a window icon); Premultiply gives the pixel back exactly.
uint32_t Unpremultiply(uint32_t argb);

}  // namespace engine

/*
 * Converts between SDL surfaces, which hold straight alpha, and Rasters, which hold premultiplied
 * ARGB. TakeSurface hands its surface to FromSurface, which sizes a Raster and lets CopyRows fill
 * it; a caller with its own buffer can use CopyRows directly. ToSurface goes the other way,
 * undoing the premultiplication.
 */
#include "engine/platform/SdlRaster.h"

#include <cstddef>
#include <cstdint>

namespace engine::sdlraster {

namespace {

// Straight-alpha 32-bit pixels in either byte order, premultiplied straight into out: a drawn SVG
// (red first in memory) is not copied whole into another surface on the way, which would hold a
// third copy of a large picture at once.
void PremultiplyRows(SDL_Surface* surface, bool redFirst, int rows, uint32_t* out, int outPitch) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < rows; ++y) {
        // The surface's pitch counts bytes and may include padding, so rows are stepped as bytes;
        // outPitch counts pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        uint32_t* to = out + static_cast<ptrdiff_t>(y) * outPitch;
        for (int x = 0; x < surface->w; ++x) {
            uint32_t v = row[x];
            // Swaps red and blue and leaves alpha and green in place: 0xFF3366CC becomes
            // 0xFFCC6633.
            if (redFirst) v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
            to[x] = Premultiply(v);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace

bool CopyRows(SDL_Surface* surface, int rows, uint32_t* out, int outPitch) {
    if (surface == nullptr) return false;
    // Reading more rows than the surface has would run past its pixels.
    if (rows > surface->h) {
        SDL_SetError("drawn %d rows, %d wanted", surface->h, rows);
        return false;
    }
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888) {
        PremultiplyRows(surface, format == SDL_PIXELFORMAT_ABGR8888, rows, out, outPitch);
        return true;
    }
    // Any other format goes through a temporary ARGB8888 copy, freed below; the caller's surface
    // is left as it was.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return false;
    PremultiplyRows(argb, false, rows, out, outPitch);
    SDL_FreeSurface(argb);
    return true;
}

Raster FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    Raster r;
    r.width = surface->w;
    r.height = surface->h;
    r.pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    // A failed copy returns a new empty Raster, not r, which already has its full size and would
    // pass for a blank picture.
    if (!CopyRows(surface, r.height, r.pixels.data(), r.width)) return {};
    return r;
}

SDL_Surface* ToSurface(const Raster& raster) {
    if (raster.empty()) {
        SDL_SetError("no pixels");
        return nullptr;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, raster.width, raster.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = 0; y < raster.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < raster.width; ++x) row[x] = Unpremultiply(raster.At(x, y));
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return s;
}

// Takes ownership: the surface is freed even when the copy fails.
Raster TakeSurface(SDL_Surface* surface) {
    Raster r = FromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return r;
}

}  // namespace engine::sdlraster

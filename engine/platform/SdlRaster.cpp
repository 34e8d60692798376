#include "engine/platform/SdlRaster.h"

#include <cstddef>
#include <cstdint>

namespace engine::sdlraster {

namespace {

// Straight-alpha 32-bit pixels in either byte order, premultiplied straight into
// the raster: a drawn SVG (red first in memory) is not copied whole into another
// surface on the way, which would hold a third copy of a large picture at once.
Raster FromPixels32(SDL_Surface* surface, bool redFirst) {
    Raster r;
    r.width = surface->w;
    r.height = surface->h;
    r.pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < r.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        uint32_t* out = r.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width);
        for (int x = 0; x < r.width; ++x) {
            uint32_t v = row[x];
            if (redFirst) v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
            out[x] = Premultiply(v);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return r;
}

}  // namespace

Raster FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return {};
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return FromPixels32(surface, false);
    if (surface->format->format == SDL_PIXELFORMAT_ABGR8888) return FromPixels32(surface, true);
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) return {};
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    Raster r =
        Raster::FromStraight(argb->w, argb->h, static_cast<const uint32_t*>(argb->pixels), argb->pitch / 4);
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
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

Raster TakeSurface(SDL_Surface* surface) {
    Raster r = FromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return r;
}

}  // namespace engine::sdlraster

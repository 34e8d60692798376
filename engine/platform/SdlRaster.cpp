#include "engine/platform/SdlRaster.h"

namespace engine::sdlraster {

Raster FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return {};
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

Raster TakeSurface(SDL_Surface* surface) {
    Raster r = FromSurface(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
    return r;
}

}  // namespace engine::sdlraster

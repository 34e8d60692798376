#pragma once
// Platform-internal: moving pixels between SDL surfaces and Rasters. Include only
// from engine/platform sources (.cpp), never from a public header.
#include <SDL.h>

#include "engine/render/Raster.h"

namespace engine::sdlraster {

// A premultiplied copy of any surface (converted to ARGB8888 first). Empty on failure.
Raster FromSurface(SDL_Surface* surface);
// Frees the surface after copying it; null gives an empty raster.
Raster TakeSurface(SDL_Surface* surface);

}  // namespace engine::sdlraster

#pragma once
// Platform-internal: moving pixels between SDL surfaces and Rasters. Include only
// from engine/platform sources (.cpp), never from a public header.
#include <SDL.h>

#include "engine/render/Raster.h"

namespace engine::sdlraster {

// A premultiplied copy of any surface (converted to ARGB8888 first). Empty on failure.
Raster FromSurface(SDL_Surface* surface);
// The first `rows` rows of any surface, premultiplied ARGB, written to out (outPitch pixels a
// row). False (SDL_GetError says why) when the surface is null, shorter or cannot be converted.
bool CopyRows(SDL_Surface* surface, int rows, uint32_t* out, int outPitch);
// Frees the surface after copying it; null gives an empty raster.
Raster TakeSurface(SDL_Surface* surface);
// A new straight-alpha ARGB8888 surface of the raster, for SDL calls that take
// one; the caller frees it. Null (SDL_GetError says why) for an empty raster or on failure.
SDL_Surface* ToSurface(const Raster& raster);

}  // namespace engine::sdlraster

#pragma once
// Engine-internal: the fused loop of turned and scaled pictures. Where no texel a row samples is
// clamped, each pixel's four texels are fetched, mixed, shaded and laid over the screen in one
// pass, a few pixels at a time in vector registers, with the same integer arithmetic as the
// general loop (so the same pixels). Include only from the painter's sources.
#include <cstdint>

#include "engine/render/PaintSpans.h"

namespace engine::paint {

// Draws the first pixels of a run of n into dst, pixel i sampling at (fu + i·du, fw + i·dw)
// (16.16, the sampling point half a texel up and left of the pixel's centre, as the general loop
// takes it), each of those and its right and lower neighbours inside the raster. Returns how
// many it drew: a multiple of its vector width, n rounded down (0 on processors it has no vector
// code for); the caller draws the rest.
template <Shade S>
int AffineRun(uint32_t* dst, const uint32_t* pixels, int stride, int32_t fu, int32_t fw, int32_t du, int32_t dw,
              int n, const Tint& t);

}  // namespace engine::paint

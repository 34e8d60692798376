#pragma once
// Drawing pieces of sprites through the Painter, shared by the world renderers
// and the UI graphics. Local positions go through localToScreen (an object's
// placement times the camera's or the canvas's map); uv are nominal texture
// pixels, top-left origin; sampling stays inside the sprite's rectangle.
// A null sprite fills with the tint alone.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

namespace engine {

class Sprite;

// The quad localRect with the texture region uvRect spread over it.
void FillSpriteQuad(Painter& painter, const Sprite* sprite, const Affine2& localToScreen,
                    const Rect& localRect, const Rect& uvRect, Color tint,
                    PaintMode mode = PaintMode::Normal);
// A convex polygon of count local points (at most 16) with their uv. uvClamp limits
// sampling (null: the sprite's rectangle). rasterScale > 0 picks the texture's raster for
// that many screen pixels per texel (see Painter::FillConvexAtScale); 0: the polygon's own.
void FillSpritePolygon(Painter& painter, const Sprite* sprite, const Affine2& localToScreen,
                       const Vec2* local, const Vec2* uv, int count, Color tint,
                       PaintMode mode = PaintMode::Normal, const Rect* uvClamp = nullptr,
                       float rasterScale = 0.0f);
// Screen pixels per texel of the polygon along u and v (see Painter::PixelsPerTexel).
bool SpritePolygonPixelsPerTexel(const Affine2& localToScreen, const Vec2* local, const Vec2* uv, int count,
                                 float& alongU, float& alongV);
// The uv point of a local point, for localRect showing uvRect (y flips: local y up, uv y down).
Vec2 UvAt(const Rect& localRect, const Rect& uvRect, Vec2 local);
// A whole sprite in world units with its pivot at the local origin; flips mirror about the pivot.
void DrawWorldSprite(Painter& painter, const Sprite& sprite, const Affine2& localToScreen, Color tint,
                     bool flipX, bool flipY);
// The raster scale DrawWorldSprite picks for the sprite's texture at that placement; 0 when it draws nothing.
float WorldSpriteRasterScale(const Sprite& sprite, const Affine2& localToScreen, bool flipX, bool flipY);

}  // namespace engine

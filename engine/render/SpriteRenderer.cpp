/*
 * Combines the object's transform with the world-to-screen map and passes the result to the
 * SpriteDraw functions, to draw the sprite or to start its raster early.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"

namespace engine {

void SpriteRenderer::Draw(WorldDrawContext& context) {
    if (!sprite) return;
    Affine2 localToScreen = context.worldToScreen * Affine2::FromTransform(*transform());
    DrawWorldSprite(context.painter, *sprite, localToScreen, color, flipX, flipY);
}

void SpriteRenderer::StartLargeRasters(const Affine2& worldToScreen) const {
    if (!sprite || !sprite->texture()) return;
    // The matrix and flips must match those in Draw, or the raster started would be for another
    // size.
    const float scale =
        WorldSpriteRasterScale(*sprite, worldToScreen * Affine2::FromTransform(*transform()), flipX, flipY);
    if (scale > 0.0f && sprite->texture()->IsDrawnInBandsAt(scale))
        sprite->texture()->StartRasterFor(scale, true);
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    WorldRenderer::Fields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
}

}  // namespace engine

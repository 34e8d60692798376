/*
 * Draws a sprite at its object's place in the world: the transform is applied first, then the
 * camera's map. Without a sprite nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteDraw.h"

namespace engine {

void SpriteRenderer::Draw(WorldDrawContext& context) {
    if (!sprite) return;
    Affine2 localToScreen = context.worldToScreen * Affine2::FromTransform(*transform());
    DrawWorldSprite(context.painter, *sprite, localToScreen, color, flipX, flipY);
}

void SpriteRenderer::Fields(FieldVisitor& v) {
    WorldRenderer::Fields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
}

}  // namespace engine

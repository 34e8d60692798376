/*
 * Turns local geometry into screen vertices and hands them to the Painter. Quads and whole world
 * sprites are first laid out as four corners, then take the same path as any polygon. The raster
 * scale query uses those same corners, flips and matrix, so it measures the shape that
 * DrawWorldSprite fills. Nothing is kept between calls.
 */
#include "engine/render/SpriteDraw.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

Vec2 UvAt(const Rect& localRect, const Rect& uvRect, Vec2 p) {
    // A localRect with no width would divide by zero; its points take the left edge of uvRect
    // instead.
    float tx = localRect.width != 0.0f ? (p.x - localRect.x) / localRect.width : 0.0f;
    // Measured down from the top because local y grows up and uv y down: with local y from 0 to
    // 10, p.y = 10 gives ty 0 and p.y = 2 gives 0.8.
    float ty = localRect.height != 0.0f ? (localRect.yMax() - p.y) / localRect.height : 0.0f;
    return {uvRect.x + tx * uvRect.width, uvRect.y + ty * uvRect.height};
}

void FillSpritePolygon(Painter& painter, const Sprite* sprite, const Affine2& localToScreen,
                       const Vec2* local, const Vec2* uv, int count, Color tint, PaintMode mode,
                       const Rect* uvClamp, float rasterScale) {
    constexpr int kMax = 16;
    // The bound also keeps the loop inside the fixed array; other counts draw nothing and report
    // nothing.
    if (count < 3 || count > kMax) return;
    PaintVertex v[kMax];
    // A null uv leaves the coordinates at zero, enough for a fill without a texture.
    for (int i = 0; i < count; ++i) v[i] = {localToScreen.Apply(local[i]), uv ? uv[i] : Vec2{}};
    if (sprite == nullptr) {
        painter.FillConvex(v, count, nullptr, tint, nullptr, mode);
        return;
    }
    painter.FillConvexAtScale(v, count, sprite->texture().get(), rasterScale, tint,
                              uvClamp ? uvClamp : &sprite->rect(), mode);
}

bool SpritePolygonPixelsPerTexel(const Affine2& localToScreen, const Vec2* local, const Vec2* uv, int count,
                                 float& alongU, float& alongV) {
    constexpr int kMax = 16;
    if (count < 3 || count > kMax) return false;
    PaintVertex v[kMax];
    // Here uv must hold count points; unlike in FillSpritePolygon, it may not be null.
    for (int i = 0; i < count; ++i) v[i] = {localToScreen.Apply(local[i]), uv[i]};
    return Painter::PixelsPerTexel(v, count, alongU, alongV);
}

namespace {

// The corners of localRect and the uv of each.
struct Quad {
    Vec2 local[4];
    Vec2 uv[4];
};
// Both lists run round the rectangle in the same order, and local yMin is paired with uv yMax so
// that the picture stands upright.
Quad QuadOf(const Rect& localRect, const Rect& uvRect) {
    return {{{localRect.xMin(), localRect.yMin()},
             {localRect.xMax(), localRect.yMin()},
             {localRect.xMax(), localRect.yMax()},
             {localRect.xMin(), localRect.yMax()}},
            {{uvRect.xMin(), uvRect.yMax()},
             {uvRect.xMax(), uvRect.yMax()},
             {uvRect.xMax(), uvRect.yMin()},
             {uvRect.xMin(), uvRect.yMin()}}};
}

// A world sprite's rectangle around its pivot, and its placement with the flips.
Rect WorldSpriteRect(const Sprite& sprite) {
    Vec2 size = sprite.worldSize();
    Vec2 pivot = sprite.pivot();
    // A 2 × 4 sprite with its pivot at (0.5, 0.5) gives x -1 and y -2, which puts the pivot on the
    // local origin.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}
Affine2 Flipped(const Affine2& localToScreen, bool flipX, bool flipY) {
    // The mirroring is the right-hand factor, so it acts on local points before the placement and
    // leaves the pivot where it is.
    return localToScreen * Affine2::Scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

}  // namespace

void FillSpriteQuad(Painter& painter, const Sprite* sprite, const Affine2& localToScreen,
                    const Rect& localRect, const Rect& uvRect, Color tint, PaintMode mode) {
    const Quad q = QuadOf(localRect, uvRect);
    FillSpritePolygon(painter, sprite, localToScreen, q.local, q.uv, 4, tint, mode);
}

void DrawWorldSprite(Painter& painter, const Sprite& sprite, const Affine2& localToScreen, Color tint,
                     bool flipX, bool flipY) {
    FillSpriteQuad(painter, &sprite, Flipped(localToScreen, flipX, flipY), WorldSpriteRect(sprite),
                   sprite.rect(), tint);
}

float WorldSpriteRasterScale(const Sprite& sprite, const Affine2& localToScreen, bool flipX, bool flipY) {
    const Quad q = QuadOf(WorldSpriteRect(sprite), sprite.rect());
    float alongU = 0.0f, alongV = 0.0f;
    if (!SpritePolygonPixelsPerTexel(Flipped(localToScreen, flipX, flipY), q.local, q.uv, 4, alongU, alongV))
        return 0.0f;
    return std::max(alongU, alongV);
}

}  // namespace engine

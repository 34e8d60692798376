#pragma once
// Draws one sprite in the world at its object's placement (position, z rotation,
// scale), the sprite's pivot on the object's origin, tinted by color. flipX and
// flipY mirror it about the pivot. No sprite: draws nothing.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Draw(WorldDrawContext& context) override;
    void StartLargeRasters(const Affine2& worldToScreen) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine

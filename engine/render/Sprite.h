#pragma once
// A sprite: a rectangle of a texture with a pivot, a pixels-per-unit density and
// a nine-slice border. Shared (std::shared_ptr) and immutable once made.
//
// The rectangle is in the texture's nominal pixels from its TOP-LEFT corner (as
// image editors and our atlas tables give it). The pivot is normalised within
// the rectangle from its BOTTOM-LEFT ((0.5, 0.5) the centre). In the world a
// sprite measures rect / pixelsPerUnit units; in the UI its native size is
// rect × 100 / pixelsPerUnit canvas units.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture;

// Nine-slice border in sprite pixels: the parts that keep their size when sliced.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool isZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

struct SpriteSettings {
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    SpriteBorder border{};
};

class Sprite {
  public:
    // rect within the texture (clipped to it); null (and an error line) without a texture or with an empty
    // rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, std::string name,
                                          SpriteSettings settings = {});
    // The whole texture as one sprite; null without a texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {},
                                               SpriteSettings settings = {});

    const std::string& name() const { return _name; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    // In nominal texture pixels, top-left origin.
    const Rect& rect() const { return _rect; }
    Vec2 pivot() const { return _settings.pivot; }
    float pixelsPerUnit() const { return _settings.pixelsPerUnit; }
    const SpriteBorder& border() const { return _settings.border; }
    // Size in world units (rect / pixelsPerUnit).
    Vec2 worldSize() const { return _rect.size() / _settings.pixelsPerUnit; }
    // Native UI size in canvas units (rect × 100 / pixelsPerUnit).
    Vec2 nativeSize() const { return _rect.size() * (100.0f / _settings.pixelsPerUnit); }

  private:
    Sprite() = default;
    std::string _name;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    SpriteSettings _settings;
};

}  // namespace engine

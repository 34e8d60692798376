/*
 * Builds sprites whose rectangle lies inside their texture, with FromTexture passing the whole
 * texture through the same checks in Create.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, std::string name,
                                       SpriteSettings settings) {
    if (!texture) {
        Log::Errorf("The sprite {} has no texture", name);
        return nullptr;
    }
    // The far edges are clamped from the near ones up, so no side turns negative. In a texture 64
    // wide, -10..100 becomes 0..64, while 80..90 becomes 64..64 and is refused as empty.
    float x0 = std::clamp(rect.xMin(), 0.0f, static_cast<float>(texture->width()));
    float y0 = std::clamp(rect.yMin(), 0.0f, static_cast<float>(texture->height()));
    float x1 = std::clamp(rect.xMax(), x0, static_cast<float>(texture->width()));
    float y1 = std::clamp(rect.yMax(), y0, static_cast<float>(texture->height()));
    if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) {
        Log::Errorf("The sprite {} has an empty rectangle in {}", name, texture->name());
        return nullptr;
    }
    // Written as a negation so that NaN is caught along with zero and negatives; worldSize and
    // nativeSize divide by this value.
    if (!(settings.pixelsPerUnit > 0.0f)) settings.pixelsPerUnit = 100.0f;
    std::shared_ptr<Sprite> s(new Sprite());
    s->_name = std::move(name);
    s->_texture = std::move(texture);
    s->_rect = Rect::MinMax(x0, y0, x1, y1);
    s->_settings = settings;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name,
                                            SpriteSettings settings) {
    if (!texture) {
        Log::Errorf("The sprite {} has no texture", name);
        return nullptr;
    }
    Rect r(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    if (name.empty()) name = texture->name();
    return Create(std::move(texture), r, std::move(name), settings);
}

}  // namespace engine

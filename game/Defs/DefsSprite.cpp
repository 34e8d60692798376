/*
 * Puts an atlas sprite on an Image or a SpriteRenderer. Both setters ignore a null target, load
 * through AtlasSprite and assign only a non-null result, so a failed load keeps the picture
 * already shown.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Defs/DefsNames.h"
#include "game/System/ResourceManager.h"

namespace {

std::shared_ptr<engine::Sprite> AtlasSprite(std::string_view iconPath, std::string_view iconName) {
    ResourceManager* resources = ResourceManager::Instance();
    // A missing manager looks like a failed load to the setters.
    return resources ? resources->LoadSpriteFromAtlas(iconPath, iconName) : nullptr;
}

}  // namespace

void DefsSprite::UpdateSprite(engine::Image* image, std::string_view iconPath, std::string_view iconName) {
    if (!image) return;
    if (std::shared_ptr<engine::Sprite> sprite = AtlasSprite(iconPath, iconName)) image->sprite = sprite;
}

void DefsSprite::UpdateSprite(engine::SpriteRenderer* spriteRenderer, std::string_view iconPath,
                              std::string_view iconName) {
    if (!spriteRenderer) return;
    if (std::shared_ptr<engine::Sprite> sprite = AtlasSprite(iconPath, iconName))
        spriteRenderer->sprite = sprite;
}

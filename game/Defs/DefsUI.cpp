// The operations of DefsText and DefsSprite that put texts and sprites on UI elements.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/ResourceManager.h"

namespace {
// Without a manager the result is empty, which lets the label methods below assign it without a
// check of their own.
std::string LocalText(std::string_view groupName, std::string_view localKey) {
    if (!LocalizationManager::CheckInstance()) return {};
    return LocalizationManager::Instance()->GetLocalText(groupName, localKey);
}
}  // namespace

void DefsText::UpdateLocalText(engine::Text* label, std::string_view groupName, std::string_view localKey) {
    if (!label) return;
    label->text.clear();
    label->text = LocalText(groupName, localKey);
}

void DefsText::UpdateLocalTextFormat(engine::Text* label, std::string_view groupName,
                                     std::string_view localKey, const std::vector<engine::TextArg>& args) {
    if (!label) return;
    // Clearing comes before the manager check, so a label without a manager ends up blank instead
    // of keeping its old text.
    label->text.clear();
    if (!LocalizationManager::CheckInstance()) return;
    label->text = LocalizationManager::Instance()->GetLocalTextFormat(groupName, localKey, args);
}

void DefsText::UpdateLocalText(engine::Text* label, std::string_view groupName, std::string_view localKey,
                               std::string_view str) {
    if (!label) return;
    label->text.clear();
    // A localized "Level" with str "5" shows "Level 5". The space is added even when either side
    // is empty: without a manager the label reads " 5".
    label->text = LocalText(groupName, localKey) + " " + std::string(str);
}

void DefsSprite::UpdateSprite(engine::Image* image, std::string_view iconPath, std::string_view iconName) {
    if (!image || !ResourceManager::CheckInstance()) return;
    // The image changes only when the load gives a sprite; otherwise it keeps its current one.
    if (auto sprite = ResourceManager::Instance()->LoadSpriteFromAtlas(iconPath, iconName))
        image->sprite = sprite;
}

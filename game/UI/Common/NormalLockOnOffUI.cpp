/*
 * Adds a third, locked look to the on/off widget by keeping its own state value beside the
 * inherited flag. Each three-state call stores the state and switches the objects, then passes the
 * content to the base's fill helpers. Both sets of operations drive offObj and onObj, so whichever
 * ran last decides what those two show.
 */
#include "game/UI/Common/NormalLockOnOffUI.h"

#include "engine/render/Sprite.h"
#include "game/System/CommonUtil.h"
#include "game/System/ResourceManager.h"

using BasePlatform::Util::CommonUtil;

void NormalLockOnOffUI::Fields(engine::FieldVisitor& v) {
    NormalOnOffUI::Fields(v);
    v.Field("lockObj", lockObj);
}

void NormalLockOnOffUI::UpdateUI(OnOffLockStateType stateType, std::shared_ptr<engine::Sprite> icon,
                                 const std::string& text) {
    UpdateOnOffUI(stateType);
    _UpdateUI(icon, text);
}

void NormalLockOnOffUI::UpdateUI(OnOffLockStateType stateType, std::string_view iconPath,
                                 std::string_view iconName, const std::string& text) {
    std::shared_ptr<engine::Sprite> icon;
    // With no manager the icon stays null, so the state and text still change and the images keep
    // their sprites.
    if (ResourceManager::CheckInstance())
        icon = ResourceManager::Instance()->LoadSpriteFromAtlas(iconPath, iconName);
    UpdateUI(stateType, icon, text);
}

void NormalLockOnOffUI::UpdateLocalUI(OnOffLockStateType stateType, std::string_view localGroup,
                                      std::string_view localName) {
    UpdateOnOffUI(stateType);
    _UpdateLocalUI(localGroup, localName);
}

void NormalLockOnOffUI::UpdateUI(OnOffLockStateType stateType, const std::string& text) {
    UpdateUI(stateType, nullptr, text);
}

void NormalLockOnOffUI::UpdateOnOffUI(OnOffLockStateType stateType) {
    _stateType = stateType;
    _UpdateActiveObject();
}

// Hides the base's private method of the same name instead of overriding it, so inherited
// two-state calls keep running the base version.
void NormalLockOnOffUI::_UpdateActiveObject() {
    CommonUtil::SetObjectActive(gameObject(), true);
    CommonUtil::SetObjectActive(offObj.Get(), _stateType == OnOffLockStateType::Off);
    CommonUtil::SetObjectActive(onObj.Get(), _stateType == OnOffLockStateType::On);
    CommonUtil::SetObjectActive(lockObj.Get(), _stateType == OnOffLockStateType::Lock);
}

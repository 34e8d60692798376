/*
 * Switches a widget between two looks and pushes one sprite and one string to its lists of images
 * and labels. State-setting calls store the flag first and then refresh the objects from it.
 * Content goes through separate helpers, with localised text taking its own route through
 * DefsText, while colours and clearing work on the lists without reading the stored flag.
 */
#include "game/UI/Common/NormalOnOffUI.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

void NormalOnOffUI::Fields(engine::FieldVisitor& v) {
    v.Field("offObj", offObj);
    v.Field("onObj", onObj);
    v.Field("icons", icons);
    v.Field("texts", texts);
}

void NormalOnOffUI::UpdateUI(bool isOn, std::shared_ptr<engine::Sprite> icon, const std::string& text) {
    _isOn = isOn;
    _UpdateActiveObject();
    _UpdateUI(icon, text);
}

void NormalOnOffUI::UpdateUI(bool isOn, const std::string& text) {
    // The null icon makes the fill skip the images, so their sprites survive a text-only update.
    UpdateUI(isOn, nullptr, text);
}

void NormalOnOffUI::UpdateOnOffUI(bool isOn) {
    _isOn = isOn;
    _UpdateActiveObject();
}

void NormalOnOffUI::UpdateLocalUI(bool isOn, std::string_view localGroup, std::string_view localName) {
    UpdateOnOffUI(isOn);
    _UpdateLocalUI(localGroup, localName);
}

void NormalOnOffUI::UpdateLocalFormatUI(bool isOn, std::string_view localGroup, std::string_view localName,
                                        const std::vector<engine::TextArg>& args) {
    UpdateOnOffUI(isOn);
    // Picks the overload without a flag. The look has already switched by now, so an empty name
    // only leaves the labels as they were.
    UpdateLocalFormatUI(localGroup, localName, args);
}

void NormalOnOffUI::UpdateLocalFormatUI(std::string_view localGroup, std::string_view localName,
                                        const std::vector<engine::TextArg>& args) {
    if (localGroup.empty() || localName.empty()) return;
    for (const auto& ref : texts) DefsText::UpdateLocalTextFormat(ref.Get(), localGroup, localName, args);
}

void NormalOnOffUI::UpdateText(const std::string& text) {
    _UpdateUI(nullptr, text);
}

// Writes the lists directly because _UpdateUI ignores a null icon and an empty text, and so could
// not clear anything.
void NormalOnOffUI::ResetUI() {
    for (const auto& ref : icons)
        if (engine::Image* image = ref.Get()) image->sprite.reset();
    for (const auto& ref : texts)
        if (engine::Text* label = ref.Get()) label->text.clear();
}

// The flag is the caller's and may differ from _isOn; a later state change does not recolour the
// labels.
void NormalOnOffUI::UpdateTextColor(bool isOn, engine::Color offColor, engine::Color onColor) {
    for (const auto& ref : texts)
        if (engine::Text* label = ref.Get()) label->color = isOn ? onColor : offColor;
}

void NormalOnOffUI::UpdateTextShadowColor(bool isOn, engine::Color offColor, engine::Color onColor) {
    for (const auto& ref : texts) {
        engine::Text* label = ref.Get();
        if (!label) continue;
        // Labels without the component are passed over, so the list may mix shadowed and plain
        // ones.
        if (auto* shadow = label->gameObject()->GetComponent<engine::Shadow>()) {
            shadow->effectColor = isOn ? onColor : offColor;
        }
    }
}

void NormalOnOffUI::_UpdateUI(const std::shared_ptr<engine::Sprite>& icon, const std::string& text) {
    if (icon) {
        for (const auto& ref : icons)
            if (engine::Image* image = ref.Get()) image->sprite = icon;
    }
    if (!text.empty()) {
        for (const auto& ref : texts)
            if (engine::Text* label = ref.Get()) label->text = text;
    }
}

void NormalOnOffUI::_UpdateLocalUI(std::string_view localGroup, std::string_view localName) {
    if (localGroup.empty() || localName.empty()) return;
    for (const auto& ref : texts) DefsText::UpdateLocalText(ref.Get(), localGroup, localName);
}

void NormalOnOffUI::_UpdateActiveObject() {
    // The root goes on in both states: off means that offObj is showing, not that the widget is
    // hidden.
    CommonUtil::SetObjectActive(gameObject(), true);
    CommonUtil::SetObjectActive(offObj.Get(), !_isOn);
    CommonUtil::SetObjectActive(onObj.Get(), _isOn);
}

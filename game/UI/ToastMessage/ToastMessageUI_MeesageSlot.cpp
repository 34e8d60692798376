/*
 * Runs one toast on the label, from showing the text through the hide animations to switching the
 * object off, as a single sequence.
 */
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"

#include "engine/ui/Text.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

void ToastMessageUI_MeesageSlot::Fields(engine::FieldVisitor& v) {
    v.Field("canvasGroup", canvasGroup);
    v.Field("messageText", messageText);
    v.Field("hideTween", hideTween);
}

void ToastMessageUI_MeesageSlot::StartMessage(const std::string& message) {
    // Without this, a toast started 0.8 s after another would be switched off by the older timing
    // after only 0.2 s.
    _sequence.Kill(false);
    // A hide that ran for an earlier toast left the label faded out.
    for (const auto& ref : hideTween) {
        if (engine::TweenAnimation* animation = ref.Get()) animation->Rewind();
    }
    CommonUtil::SetObjectActive(gameObject(), true);
    if (engine::Text* text = messageText.Get()) text->text = message;
    _sequence = engine::Tween::NewSequence(this);
    // Intervals add up: 0.5 s, then 1.0 - 0.5 = 0.5 s more, which puts the switch-off at 1.0 s.
    _sequence.AppendInterval(kHideStart)
        .AppendCallback(this, &ToastMessageUI_MeesageSlot::_PlayHide)
        .AppendInterval(kSwitchOff - kHideStart)
        .AppendCallback(this, &ToastMessageUI_MeesageSlot::_SwitchOff);
}

void ToastMessageUI_MeesageSlot::_PlayHide() {
    for (const auto& ref : hideTween) {
        if (engine::TweenAnimation* animation = ref.Get()) animation->Restart();
    }
}

void ToastMessageUI_MeesageSlot::_SwitchOff() {
    CommonUtil::SetObjectActive(gameObject(), false);
}

/*
 * Keeps a label in the current language: it subscribes to language changes on enable, unsubscribes
 * on disable, and refills on each enable to catch a change missed while inactive.
 */
#include "game/UI/Common/UILocalText.h"

#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/Message/MessageManager.h"

void UILocalText::Fields(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("group", group);
    v.Field("key", key);
}

void UILocalText::Refresh() {
    if (key.empty()) return;
    DefsText::UpdateLocalText(label.Get(), group, key);
}

void UILocalText::OnEnable() {
    if (MessageManager::CheckInstance())
        MessageManager::Instance()->AddMessageEvent(eMESSAGE_CODE::LocalChange, this,
                                                    &UILocalText::_OnLocalChange);
    Refresh();
}

// Removal names the same receiver and method as OnEnable did, so the two calls must stay a
// matching pair.
void UILocalText::OnDisable() {
    if (MessageManager::CheckInstance())
        MessageManager::Instance()->RemoveMessageEvent(eMESSAGE_CODE::LocalChange, this,
                                                       &UILocalText::_OnLocalChange);
}

void UILocalText::_OnLocalChange(const IMessage&) {
    Refresh();
}

/*
 * Hands each toast to the single label slot and keeps that slot hidden at opening. Hiding comes
 * before every start, and the slot's own StartMessage switches it on again, so an unset slot
 * simply shows nothing.
 */
#include "game/UI/ToastMessage/ToastMessageUI.h"

#include "game/System/CommonUtil.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"

void ToastMessageUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("messageSlot", messageSlot);
}

void ToastMessageUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _RemoveMessage();
}

void ToastMessageUI::StartMessage(const std::string& message) {
    _RemoveMessage();
    if (ToastMessageUI_MeesageSlot* slot = messageSlot.Get()) slot->StartMessage(message);
}

void ToastMessageUI::_RemoveMessage() {
    if (ToastMessageUI_MeesageSlot* slot = messageSlot.Get()) {
        BasePlatform::Util::CommonUtil::SetObjectActive(slot->gameObject(), false);
    }
}

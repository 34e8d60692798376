/*
 * Fills a popup with one cat's name, production and skin, and lets a player who came from the
 * inventory place that cat or take it off. The record received in OnOpenStart is kept in
 * _paramData, and the other steps read the cat and the opening mode from it. Button visibility is
 * recomputed from UserDataManager after each click and on each placement message, so no separate
 * placed flag is kept here. Message subscriptions last from OnOpenStart to OnCloseStart.
 */
#include "game/UI/Inven/CatDetailUI.h"

#include "engine/localization/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/NumberText.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Common/UIParam.h"
#include "game/UI/ToastMessage/ToastMessage.h"

void CatDetailUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("nameText", nameText);
    v.Field("descText", descText);
    v.Field("goldText", goldText);
    v.Field("uiCat", uiCat);
    v.Field("confirmButtonObj", confirmButtonObj);
    v.Field("applyButtonObj", applyButtonObj);
    v.Field("releaseButtonObj", releaseButtonObj);
    v.Field("tutorialObj", tutorialObj);
    v.Field("tutorialTouchRt", tutorialTouchRt);
}

// False also when no usable record came, so such an opening behaves as information only.
bool CatDetailUI::_FromInventory() const {
    return _paramData && _paramData->detailInfoType == CatDetailInfoType::Inven;
}

void CatDetailUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    // Null when data is absent or another record type. This must precede _Init, which reads the
    // cat from _paramData.
    _paramData = std::dynamic_pointer_cast<UIParamCatDetailData>(data);
    _Init();
    _AddEvent();
}

void CatDetailUI::OnOpenEnd() {
    UIBase::OnOpenEnd();
    UserDataManager* user = UserDataManager::Instance();
    if (!user || !_FromInventory()) return;
    user->UpdateTutorial(TutorialType::InvenCat, false);
    user->UpdateTutorial(TutorialType::CatDetail, true);
}

void CatDetailUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Runs while the handlers are still subscribed, so a placement message sent from the callback
    // still refreshes the buttons.
    if (_paramData && _paramData->onComplete) _paramData->onComplete();
    _RemoveEvent();
}

void CatDetailUI::_Init() {
    UIHint::SetActive(tutorialObj, false);
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    // Without a cat the labels and the skeleton keep what they last showed; the buttons are still
    // reset below.
    if (cat) {
        DefsText::UpdateLocalText(nameText.Get(), DefsText::localCommon, cat->local_name);
        if (engine::Text* label = descText.Get()) {
            // The order fills {0} and {1}: gold 5 and seconds 10 read "Produces 5 gold every 10
            // seconds."
            const std::vector<engine::TextArg> args{cat->product_gold, cat->product_gold_sec};
            label->text = engine::FormatText("Produces {0} gold every {1} seconds.", args);
        }
        if (engine::Text* label = goldText.Get()) label->text = NumberText::N0(cat->product_gold);
        if (SpineUIAnimation* look = uiCat.Get()) look->SetSkin(cat->prefab_path, cat->prefab_name);
    }
    _UpdateButtons();
}

// Starts from the confirm button alone, then adds at most one other. Since every call sets all
// three, repeated calls give the same result.
void CatDetailUI::_UpdateButtons() {
    UIHint::SetActive(confirmButtonObj, true);
    UIHint::SetActive(applyButtonObj, false);
    UIHint::SetActive(releaseButtonObj, false);
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    UserDataManager* user = UserDataManager::Instance();
    if (!_FromInventory() || !cat || !user) return;
    // Placement is tested before ownership, so a cat already on the map offers release and never
    // apply.
    if (user->CheckDecoCat(cat->id))
        UIHint::SetActive(releaseButtonObj, true);
    else if (user->CheckHaveCat(cat->id))
        UIHint::SetActive(applyButtonObj, true);
}

void CatDetailUI::OnClickBtnApply() {
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    UserDataManager* user = UserDataManager::Instance();
    if (!cat || !user) return;
    // Without an id this overload asks whether the map has room for another cat; with an id it
    // asks about that cat.
    if (!user->CheckDecoCat()) {
        ToastMessage::Show("Pell ghost is placed to the maximum quantity.");
        return;
    }
    user->AddDecoCat(cat->id);
    _UpdateButtons();
}

void CatDetailUI::OnClickBtnRelease() {
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    UserDataManager* user = UserDataManager::Instance();
    if (!cat || !user) return;
    user->RemoveDecoCat(cat->id);
    _UpdateButtons();
}

void CatDetailUI::OnClickBtnClose() {
    // Read before Close, because closing can run the opener's callback through OnCloseStart.
    const bool fromInventory = _FromInventory();
    Close();
    UserDataManager* user = UserDataManager::Instance();
    if (!fromInventory || !user || !user->CheckTutorial(TutorialType::CatDetail)) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::InventoryUI);
    user->UpdateTutorial(TutorialType::CatDetail, false);
}

void CatDetailUI::_AddEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->AddMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &CatDetailUI::_OnDecoCatChanged);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &CatDetailUI::_OnDecoCatChanged);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &CatDetailUI::_OnUpdateTutorial);
}

// Mirrors _AddEvent: each code and handler pair added there needs its removal here.
void CatDetailUI::_RemoveEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &CatDetailUI::_OnDecoCatChanged);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &CatDetailUI::_OnDecoCatChanged);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &CatDetailUI::_OnUpdateTutorial);
}

void CatDetailUI::_OnDecoCatChanged(const IMessage&) {
    _UpdateButtons();
}

void CatDetailUI::_OnUpdateTutorial(const IMessage& message) {
    // The unchecked cast relies on this handler being subscribed to the UpdateTutorial code alone.
    const auto& tutorial = static_cast<const ::UpdateTutorial&>(message);
    if (tutorial.tutorialType != TutorialType::CatDetail) return;
    UIHint::SetActive(tutorialObj, tutorial.isOpen);
    // The pointer takes the button's position at this moment and does not follow it later.
    if (tutorial.isOpen && confirmButtonObj.Get())
        UIHint::PointAt(tutorialTouchRt.Get(), confirmButtonObj->transform());
}

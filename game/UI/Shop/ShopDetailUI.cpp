/*
 * Presents one decoration and carries out its purchase. Opening takes the decoration from the
 * parameter, fills the texts, picture and buy button, and then subscribes to tutorial messages
 * until closing starts. The buy handler works on that same parameter and uses _bought to let one
 * purchase through per opening.
 */
#include "game/UI/Shop/ShopDetailUI.h"

#include "engine/localization/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/NumberText.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Common/UIParam.h"
#include "game/UI/ToastMessage/ToastMessage.h"

void ShopDetailUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("nameText", nameText);
    v.Field("descText", descText);
    v.Field("icon", icon);
    v.Field("buyOnOffUI", buyOnOffUI);
    v.Field("tutorialObj", tutorialObj);
    v.Field("tutorialTouchRt", tutorialTouchRt);
}

void ShopDetailUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    // The base gets a copy of the pointer, not a move, because the next line still reads data.
    UIBase::OnOpenStart(data);
    // A parameter of another type, or none, becomes null; _Init then just hides the hint and the
    // buy handler does nothing.
    _paramData = std::dynamic_pointer_cast<UIParamShopDecoData>(data);
    // Reset here because the flag belongs to one opening, not to the life of the popup.
    _bought = false;
    _Init();
    if (MessageManager* bus = MessageManager::Instance())
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &ShopDetailUI::_OnUpdateTutorial);
}

void ShopDetailUI::OnOpenEnd() {
    UIBase::OnOpenEnd();
    if (UserDataManager* user = UserDataManager::Instance()) {
        // The shop's hint is ended before this popup's own hint starts.
        user->UpdateTutorial(TutorialType::ShopDeco, false);
        user->UpdateTutorial(TutorialType::ShopDetail, true);
    }
}

void ShopDetailUI::OnCloseStart() {
    UIBase::OnCloseStart();
    if (MessageManager* bus = MessageManager::Instance())
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &ShopDetailUI::_OnUpdateTutorial);
}

namespace {
// Puts a single value in place of {0} in the pattern.
std::string Fill(std::string_view pattern, const engine::TextArg& arg) {
    const std::vector<engine::TextArg> args{arg};
    return engine::FormatText(pattern, args);
}
}  // namespace

std::string ShopDetailUI::TombBuffText(BuffType buffType, int value) {
    // The value is in hundredths of a percent: 1250 becomes 12.5.
    const std::string percent = NumberText::General(static_cast<float>(value) * 0.01f);
    switch (buffType) {
        case BuffType::Mul_Fish_Get:
            return Fill("The amount of regular fish obtained increases by {0}%.", percent);
        case BuffType::Attempt_Max_Count_Up:
            // This buff is a plain count, so the raw value is shown, not the percentage.
            return Fill("The number of card draw charges increases by {0}.", value);
        case BuffType::Mul_Fever_Fish:
            return Fill("The fish obtained during Fever increases by {0}%.", percent);
        case BuffType::Mul_Steal_Fish:
            return Fill("The fish obtained from stealing increases by {0}%.", percent);
        default:
            // An empty text tells _Init to leave the description label untouched.
            return {};
    }
}

void ShopDetailUI::_Init() {
    const Tavo::CSVData::DecoData* deco = _paramData ? _paramData->decoData : nullptr;
    // Hidden before the early return, so the hint is off even when there is no decoration to show.
    UIHint::SetActive(tutorialObj, false);
    if (!deco) return;
    DefsSprite::UpdateSprite(icon.Get(), deco->icon_path, deco->icon_name);
    DefsText::UpdateLocalText(nameText.Get(), DefsText::localCommon, deco->local_name);
    UserDataManager* user = UserDataManager::Instance();
    if (NormalOnOffUI* buy = buyOnOffUI.Get()) {
        if (user && user->CheckHaveDeco(deco->id))
            buy->gameObject()->SetActive(false);
        else
            buy->UpdateUI(user && user->CheckGold(deco->unlock_need_gold),
                          NumberText::N0(deco->unlock_need_gold));
    }
    // Themes and objects have a written description; a tomb's text is built from its buff and
    // value.
    if (deco->deco_type == DecoType::Theme || deco->deco_type == DecoType::Object) {
        DefsText::UpdateLocalText(descText.Get(), DefsText::localCommon, deco->local_desc);
    } else if (deco->deco_type == DecoType::Tomb) {
        std::string text = TombBuffText(deco->buff_type, deco->value);
        if (!text.empty())
            if (engine::Text* label = descText.Get()) label->text = std::move(text);
    }
}

void ShopDetailUI::OnClickBtnBuy() {
    const Tavo::CSVData::DecoData* deco = _paramData ? _paramData->decoData : nullptr;
    UserDataManager* user = UserDataManager::Instance();
    // A price of 0 or less cannot be bought here. Testing _bought first also keeps a late second
    // tap from reaching the gold check, where the gold just spent could bring up the toast.
    if (_bought || !deco || deco->unlock_need_gold <= 0 || !user) return;
    // An owned decoration is never bought again, whatever the gold.
    if (user->CheckHaveDeco(deco->id)) return;
    if (!user->CheckGold(deco->unlock_need_gold)) {
        ToastMessage::Show("Insufficient Gold.");
        return;
    }
    // Set before anything closes or is bought, so a repeated call from here on returns at the top.
    _bought = true;
    // Inside this tutorial step the shop behind the popup is closed too, and the step is ended
    // before the next one starts below.
    if (user->CheckTutorial(TutorialType::ShopDetail)) {
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::ShopUI);
        user->UpdateTutorial(TutorialType::ShopDetail, false);
    }
    Close();
    user->BuyDeco(deco->id);
    // Asked for after the purchase, so the player already owns something when led to the
    // decoration inventory.
    user->UpdateTutorial(TutorialType::DecoInven, true);
}

void ShopDetailUI::_OnUpdateTutorial(const IMessage& message) {
    const auto& tutorial = static_cast<const ::UpdateTutorial&>(message);
    if (tutorial.tutorialType != TutorialType::ShopDetail) return;
    UIHint::SetActive(tutorialObj, tutorial.isOpen);
    // The hint sits on the buy button; with no button it is shown without being moved.
    if (tutorial.isOpen && buyOnOffUI.Get()) UIHint::PointAt(tutorialTouchRt.Get(), buyOnOffUI->transform());
}

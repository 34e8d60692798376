/*
 * Runs the play HUD by pulling state from the managers and reacting to bus messages. Opening
 * resets the displays, subscribes, and only then raises the due tutorial step, so that step's
 * message finds the handler in place. After that two paths keep the screen current: the per-second
 * tick redraws the countdown, and messages switch the fever look, the tutorial hints and the
 * collection alarm. Little is cached here, so each refresh asks UserDataManager again. The tick
 * registration lasts from Init to Remove, while the message subscriptions last from an opening to
 * its closing.
 */
#include "game/UI/Common/MenuUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/localization/TextFormat.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/CommonUtil.h"
#include "game/System/GamePlayManager.h"
#include "game/System/TimeManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/ToastMessage/ToastMessage.h"

using BasePlatform::Util::CommonUtil;

void MenuUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("draw", draw);
    v.Field("tutorialInvenObj", tutorialInvenObj);
    v.Field("tutorialDrawObj", tutorialDrawObj);
    v.Field("tutorialDecoShopObj", tutorialDecoShopObj);
    v.Field("tutorialDecoInvenObj", tutorialDecoInvenObj);
    v.Field("decoGoodsInfo", decoGoodsInfo);
    v.Field("drawCountRemainTimeObj", drawCountRemainTimeObj);
    v.Field("drawCountRemainTimeText", drawCountRemainTimeText);
    v.Field("collectionAlarmObj", collectionAlarmObj);
    v.Field("feverObjs", feverObjs);
    v.Field("feverHideObjs", feverHideObjs);
    v.Field("rewardEndTagetDic", rewardEndTagetDic);
}

// Tied to the screen's life rather than to an opening, so UpdateSecond does not depend on the HUD
// being open. Remove must undo it.
void MenuUI::Init() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

void MenuUI::Remove() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

void MenuUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    // The order matters: _Init switches every tutorial hint off, so running it after
    // UpdateTutorial would wipe the hint just shown.
    _Init();
    _AddEvent();
    if (UserDataManager* user = UserDataManager::Instance()) {
        // The comic goes first. While it is due the draw hint is not raised here, because the
        // comic's own closing raises it.
        const TutorialType due =
            user->CheckTutorial(TutorialType::Cartoon) ? TutorialType::Cartoon : TutorialType::Draw;
        user->UpdateTutorial(due, true);
    }
}

void MenuUI::OnCloseStart() {
    UIBase::OnCloseStart();
    _RemoveEvent();
}

// Refreshes before the base shows the screen, so old numbers are not seen. It leaves the fever
// objects and tutorial hints as they are, unlike _Init, which would reset them.
float MenuUI::Show() {
    if (draw) draw->Refresh();
    if (decoGoodsInfo) decoGoodsInfo->Init();
    _UpdateDrawChargeTime();
    _UpdateCollectionAlarm();
    return UIBase::Show();
}

void MenuUI::UpdateSecond() {
    _UpdateDrawChargeTime();
    _TellSaveFailing();
}

void MenuUI::_TellSaveFailing() {
    // Once a spell of failing saves; a spell that began before the HUD opened is told once it is up.
    if (!UserDataManager::Instance()->TakeSaveFailingNotice()) return;
    engine::Log::Info("Toast: Local_Toast_SaveFailed");
    ToastMessage::Show("Common", "Local_Toast_SaveFailed");
}

void MenuUI::_Init() {
    // The same state that a fever message with isStart false produces.
    for (auto& obj : feverObjs) CommonUtil::SetObjectActive(obj.Get(), false);
    for (auto& obj : feverHideObjs) CommonUtil::SetObjectActive(obj.Get(), true);
    if (draw) draw->Init();
    if (decoGoodsInfo) decoGoodsInfo->Init();
    _UpdateDrawChargeTime();
    _UpdateCollectionAlarm();
    CommonUtil::SetObjectActive(tutorialInvenObj.Get(), false);
    CommonUtil::SetObjectActive(tutorialDrawObj.Get(), false);
    CommonUtil::SetObjectActive(tutorialDecoShopObj.Get(), false);
    CommonUtil::SetObjectActive(tutorialDecoInvenObj.Get(), false);
}

// Each code and handler pair added here needs its match in _RemoveEvent, otherwise a closed HUD
// would still be called. The draw panel keeps its own subscriptions, which start and end together
// with these.
void MenuUI::_AddEvent() {
    if (MessageManager* bus = MessageManager::Instance()) {
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateFeverMode, this, &MenuUI::_OnUpdateFeverMode);
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &MenuUI::_OnUpdateTutorial);
        bus->AddMessageEvent(eMESSAGE_CODE::GetCatCollectionReward, this, &MenuUI::_OnUpdateCatCollection);
        bus->AddMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI::_OnUpdateCatCollection);
    }
    if (draw) draw->AddEvent();
}

void MenuUI::_RemoveEvent() {
    if (MessageManager* bus = MessageManager::Instance()) {
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateFeverMode, this, &MenuUI::_OnUpdateFeverMode);
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &MenuUI::_OnUpdateTutorial);
        bus->RemoveMessageEvent(eMESSAGE_CODE::GetCatCollectionReward, this, &MenuUI::_OnUpdateCatCollection);
        bus->RemoveMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI::_OnUpdateCatCollection);
    }
    if (draw) draw->RemoveEvent();
}

void MenuUI::_UpdateDrawChargeTime() {
    UserDataManager* user = UserDataManager::Instance();
    // Hidden when no charge is being waited for: the count is full, or less than 1 is left. A
    // remaining time of 1 still shows, 0 does not.
    if (!user || user->CheckMaxDrawCount() || user->GetDrawRemainTime() < 1) {
        CommonUtil::SetObjectActive(drawCountRemainTimeObj.Get(), false);
        return;
    }
    CommonUtil::SetObjectActive(drawCountRemainTimeObj.Get(), true);
    if (!drawCountRemainTimeText) return;
    Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance();
    const int charge = tables ? tables->ConstantDatas().attempt_charging_per_num_of_time : 0;
    TimeManager* time = TimeManager::Instance();
    const std::string left = time ? time->GetTimeString(user->GetDrawRemainTime()) : std::string();
    // The order fills the placeholders: a charge of 2 with "00:30" left reads "2 more in 00:30".
    // Without the tables the charge reads 0.
    const engine::TextArg args[] = {charge, left};
    drawCountRemainTimeText->text = engine::FormatText("{0} more in {1}", args);
}

void MenuUI::_UpdateCollectionAlarm() {
    UserDataManager* user = UserDataManager::Instance();
    // Without user data the alarm is switched off rather than left in its last state.
    CommonUtil::SetObjectActive(collectionAlarmObj.Get(), user && user->CheckCatCollectionRewardAble());
}

void MenuUI::_Toggle(UIType uiType) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The choice rests on UIManager's current state, not on a flag kept here, so a screen closed
    // by other means opens again on the next press.
    if (ui->IsActivated(uiType))
        ui->CloseUI(uiType);
    else
        ui->OpenUI(uiType);
}

void MenuUI::_OnUpdateFeverMode(const IMessage& message) {
    // The cast relies on this handler being registered for the UpdateFeverMode code alone.
    const bool isStart = static_cast<const UpdateFeverMode&>(message).isStart;
    // The two lists are always set to opposite states, so an object belongs in one of them only.
    for (auto& obj : feverObjs) CommonUtil::SetObjectActive(obj.Get(), isStart);
    for (auto& obj : feverHideObjs) CommonUtil::SetObjectActive(obj.Get(), !isStart);
}

void MenuUI::_OnUpdateTutorial(const IMessage& message) {
    const auto& m = static_cast<const UpdateTutorial&>(message);
    switch (m.tutorialType) {
        case TutorialType::Inven:
            CommonUtil::SetObjectActive(tutorialInvenObj.Get(), m.isOpen);
            break;
        case TutorialType::Draw:
            CommonUtil::SetObjectActive(tutorialDrawObj.Get(), m.isOpen);
            break;
        case TutorialType::DecoShop:
            CommonUtil::SetObjectActive(tutorialDecoShopObj.Get(), m.isOpen);
            break;
        case TutorialType::DecoInven:
            CommonUtil::SetObjectActive(tutorialDecoInvenObj.Get(), m.isOpen);
            break;
        case TutorialType::Cartoon:
            // The comic is a screen of its own, not a child object of the HUD, so it goes through
            // UIManager.
            if (UIManager* ui = UIManager::Instance()) {
                if (m.isOpen)
                    ui->OpenUI(UIType::CartoonUI);
                else
                    ui->CloseUI(UIType::CartoonUI);
            }
            break;
        default:
            break;
    }
}

// Serves both the reward and the draw message. The payload is ignored because either event can
// change whether a reward is waiting, and that is asked afresh.
void MenuUI::_OnUpdateCatCollection(const IMessage&) {
    _UpdateCollectionAlarm();
}

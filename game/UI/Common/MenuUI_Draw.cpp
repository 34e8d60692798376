/*
 * Runs a card draw from the tap to its payout and keeps the energy, fish and magnification
 * displays current. A tap passes the checks and starts _OnDraw, where _ChooseCards first fixes the
 * cards and records what they owe. What follows only presents that result from a shared DrawState,
 * until _EndDraw closes the cards and opens what the match calls for. Messages drive the displays
 * in parallel, and those for added fish and for the end of a fever also try to start a cat summon.
 */
#include "game/UI/Common/MenuUI_Draw.h"

#include <algorithm>
#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/render/CanvasDraw.h"
#include "engine/save/SaveStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CardData.h"
#include "game/Defs/DefsReward.h"
#include "game/Defs/DefsValue.h"
#include "game/Defs/EnumNames.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/Map/MapFeverMode.h"
#include "game/Map/MapObject.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Message/UserMessage.h"
#include "game/System/CommonUtil.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/User/UserMath.h"

using BasePlatform::Util::CommonUtil;

using Tavo::CSVData::CardData;
using Tavo::CSVData::CSVDataManager;

namespace {
// A paid card punches out to this scale and eases back to rest as its fish fly.
constexpr float kPaidCardPunch = 1.3f;

// The fever overlay of the map in play opens as the draw ends: its pictures are started ahead.
void StartFeverRastersAhead() {
    // The controller, the mode, the map and its fever part may each be absent. Then no picture is
    // started ahead and the draw goes on unchanged.
    if (!ModeController::CheckInstance()) return;
    BaseMode* mode = ModeController::Instance()->CurMode();
    MapObject* map = mode != nullptr ? mode->CurrentMap() : nullptr;
    if (const MapFeverMode* fever = map != nullptr ? map->feverMode.Get() : nullptr)
        fever->StartRastersAhead();
}
}  // namespace

// The plan of one draw: _ChooseCards fills it inside the rule, _OnDraw and _EndDraw read it. The
// magnification is the one chosen at the tap, so pressing the X1/X5 button during a draw affects
// only the next one.
struct MenuUI_Draw::DrawState {
    std::vector<const CardData*> cardList;
    MagnificationType magnification = MagnificationType::X1;
    // Decides how the draw ends: Def and Atk open their popups, Fever starts the fever, and any
    // other value goes straight to the guide, if one is due.
    CardType cardAllType = CardType::None;
    GuideType guideType = GuideType::None;
    bool isDouble = false;
    std::function<void()> onOpenGuide;
    // Priced once, at the tap, where the ledger records what the draw owes: each landing pays these.
    int fishPerIcon = 1;
    // Set only for a fever draw. For other draws it stays at 1 and is not read.
    int feverFishPerIcon = 1;
};

void MenuUI_Draw::Fields(engine::FieldVisitor& v) {
    v.Field("drawBlackBgObj", drawBlackBgObj);
    v.Field("catDrawBlackBgObj", catDrawBlackBgObj);
    v.Field("drawCountSlider", drawCountSlider);
    v.Field("drawCountText", drawCountText);
    v.Field("expFill", expFill);
    v.Field("expText", expText);
    v.Field("magnificationText", magnificationText);
    v.Field("catStartEffectObj", catStartEffectObj);
    v.Field("catMoveEffectObj", catMoveEffectObj);
    v.Field("catEndEffectObj", catEndEffectObj);
    v.Field("cardMatchffectObj", cardMatchffectObj);
    v.Field("doubleObj", doubleObj);
    v.Field("addFishCountRt", addFishCountRt);
    v.Field("addFishCountCanvasGroup", addFishCountCanvasGroup);
    v.Field("addFishCountText", addFishCountText);
    v.Field("getFishSound", getFishSound);
    v.Field("gagueSound", gagueSound);
    v.Field("drawCardSlots", drawCardSlots);
}

void MenuUI_Draw::Init() {
    CommonUtil::SetObjectActive(doubleObj.Get(), false);
    if (addFishCountRt) CommonUtil::SetObjectActive(addFishCountRt->gameObject(), false);
    CommonUtil::SetObjectActive(drawBlackBgObj.Get(), false);
    CommonUtil::SetObjectActive(catDrawBlackBgObj.Get(), false);
    CommonUtil::SetObjectActive(cardMatchffectObj.Get(), false);
    CommonUtil::SetObjectActive(catMoveEffectObj.Get(), false);
    CommonUtil::SetObjectActive(catEndEffectObj.Get(), false);
    // The running total must not carry over from an earlier opening, or the next "+N" would start
    // from it.
    _rewardFishCount = 0;
    _UpdateDrawCount();
    _UpdateExp(false);
    for (auto& slot : drawCardSlots)
        if (slot) slot->Close(false);
    // Must precede _UpdateMagnification, which takes both the label's text and its colour from
    // this choice.
    _magnificationType = MagnificationType::X1;
    _UpdateMagnification();
    DrawSupport::LoadSound(getFishSound);
    DrawSupport::LoadSound(gagueSound);
}

void MenuUI_Draw::Refresh() {
    _UpdateDrawCount();
    _UpdateMagnification();
    _UpdateExp(false);
}

void MenuUI_Draw::AddEvent() {
    MessageManager* bus = MessageManager::Instance();
    // The flag keeps a second call from subscribing the handlers twice. It stays false when there
    // is no bus, so a later call can still subscribe.
    if (!bus || _subscribed) return;
    _subscribed = true;
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateDrawCount, this, &MenuUI_Draw::_OnUpdateDrawCount);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateMaxDrawCount, this, &MenuUI_Draw::_OnUpdateDrawCount);
    bus->AddMessageEvent(eMESSAGE_CODE::AddFishCount, this, &MenuUI_Draw::_OnAddFishCount);
    bus->AddMessageEvent(eMESSAGE_CODE::AddFish, this, &MenuUI_Draw::_OnAddFish);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveFish, this, &MenuUI_Draw::_OnRemoveFish);
    bus->AddMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI_Draw::_OnDarwCat);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateFeverMode, this, &MenuUI_Draw::_OnUpdateFeverMode);
}

void MenuUI_Draw::RemoveEvent() {
    MessageManager* bus = MessageManager::Instance();
    // Cleared before the bus is tested, so the panel can subscribe again even if the bus was gone
    // at this point.
    _subscribed = false;
    if (!bus) return;
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateDrawCount, this, &MenuUI_Draw::_OnUpdateDrawCount);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateMaxDrawCount, this, &MenuUI_Draw::_OnUpdateDrawCount);
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddFishCount, this, &MenuUI_Draw::_OnAddFishCount);
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddFish, this, &MenuUI_Draw::_OnAddFish);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveFish, this, &MenuUI_Draw::_OnRemoveFish);
    bus->RemoveMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI_Draw::_OnDarwCat);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateFeverMode, this, &MenuUI_Draw::_OnUpdateFeverMode);
}

void MenuUI_Draw::OnDestroy() {
    RemoveEvent();
}

// ---- The draw ----

void MenuUI_Draw::OnClickBtnDraw() {
    // A handle alone would refuse every later draw once its task ended with the object.
    if (IsDrawing()) return;
    // A true result also guarantees that the player data exists, which the next line uses without
    // a test. A refused tap leaves the tutorial untouched.
    if (!_CheckDrawCardAble()) return;
    UserDataManager::Instance()->UpdateTutorial(TutorialType::Draw, false);
    _coroutine = StartTask(_OnDraw(_magnificationType));
}

bool MenuUI_Draw::_CheckDrawCardAble() {
    UserDataManager* user = UserDataManager::Instance();
    if (!user || _isDrawCat || user->CheckFever()) return false;
    // Energy is tested before the cats left to collect, so a player short of both sees only the
    // energy toast. The test uses the current choice: energy that is enough for X1 may be refused
    // at X5.
    if (!user->CheckDrawCard(_magnificationType)) {
        ToastMessage::Show("Not enough energy");
        return false;
    }
    if (!user->CheckDrawCat()) {
        ToastMessage::Show("You've collected all the cats");
        return false;
    }
    return true;
}

int MenuUI_Draw::CardFishPerIcon() {
    UserDataManager* user = UserDataManager::Instance();
    // Without player data the buff counts as 0.
    return DefsReward::PerIconAmount(user ? user->GetBuffValue(BuffType::Mul_Fish_Get) : 0.0f);
}

// Returns icons, not fish: the fish per icon is multiplied in by the caller. The recorded debt and
// the fly-ins both count with this method, so they agree on the number of icons. A card with
// reward_fish 2 gives 2 icons at X1, 2 * 5 = 10 at X5, and 20 at X5 when doubled.
int MenuUI_Draw::CardFishIcons(const CardData& card, MagnificationType magnification, bool isDouble) {
    int n = card.reward_fish;
    if (magnification == MagnificationType::X5) n = UserMath::SaturatingMul(n, 5);
    if (isDouble) n = UserMath::SaturatingMul(n, 2);
    // A negative table value becomes 0, which the callers treat as a card that posts nothing.
    return std::max(0, n);
}

bool MenuUI_Draw::_ChooseCards(DrawState& state) {
    UserDataManager* user = UserDataManager::Instance();
    CSVDataManager* tables = CSVDataManager::Instance();
    if (!user || !tables) return false;
    const std::string counterKey(DefsValue::saveGuideDrawCount);
    // Counts the draws made so far and is 0 before the first, so a force count of 3 applies to the
    // fourth draw.
    const int counter = engine::SaveStore::GetInt(counterKey, 0);
    const auto& constants = tables->ConstantDatas();
    // The spend, the counter and what the draw promises land together or not at all.
    return user->RunRule([&] {
        // The comparison is for equality, so each force count matches a single counter value. If
        // two counts in the table are equal, the earlier test wins: fever, then steal, then
        // shield.
        const CardData* forced = nullptr;
        if (counter == constants.fever_force_event_count)
            forced = tables->GetCardData(CardType::Fever);
        else if (counter == constants.steal_force_event_count)
            forced = tables->GetCardData(CardType::Atk);
        else if (counter == constants.def_force_event_count)
            forced = tables->GetCardData(CardType::Def);
        // A forced draw is three copies of one card, so it always counts as a match. If the table
        // lookup gives null, the cards are picked in the normal way.
        if (forced)
            state.cardList = {forced, forced, forced};
        else
            state.cardList = user->GetDrawCard(state.magnification);
        // The list has to hold exactly three cards. Any other size ends the rule before the
        // counter moves.
        if (state.cardList.size() != 3) return false;
        if (!user->SaveInt(counterKey, counter + 1)) return false;

        // Has to come before the sums below, since isDouble changes the icon count and cardAllType
        // decides what else is owed.
        DrawSupport::DrawOutcome outcome = DrawSupport::Judge(state.cardList);
        state.cardAllType = outcome.cardAllType;
        state.guideType = outcome.guideType;
        state.isDouble = outcome.isDouble;
        int fish = 0;
        state.fishPerIcon = CardFishPerIcon();
        // The sum must equal what the icons pay on landing. Three cards of 2 fish at X5 without a
        // double, at 3 fish per icon, give 10 icons and 30 fish each, so 90 are owed.
        for (const CardData* card : state.cardList)
            fish = UserMath::SaturatingAdd(
                fish, UserMath::SaturatingMul(CardFishIcons(*card, state.magnification, state.isDouble),
                                              state.fishPerIcon));
        int def = 0;
        // The fish of the coming fever are owed on top of the cards' fish, in the same entry and
        // at a price fixed now.
        if (state.cardAllType == CardType::Fever) {
            state.feverFishPerIcon = user->FeverFishPerIcon(state.magnification);
            fish = UserMath::SaturatingAdd(fish, DrawSupport::FeverFishOwed(state.feverFishPerIcon));
        }
        // One is owed at X1 and X5 alike.
        if (state.cardAllType == CardType::Def) def = 1;
        // A debt that cannot be recorded fails the whole rule, including the counter saved above,
        // so no draw is shown that the ledger does not know.
        if (!user->RewardDebt().Owe(fish, def)) return false;
        if (state.cardAllType == CardType::Atk && !user->RewardDebt().OweSteal(state.magnification))
            return false;
        return true;
    });
}

engine::Task MenuUI_Draw::_OnDraw(MagnificationType magnification) {
    auto state = std::make_shared<DrawState>();
    state->magnification = magnification;
    CommonUtil::SetObjectActive(drawBlackBgObj.Get(), true);
    if (!_ChooseCards(*state)) {
        engine::Log::Error("MenuUI_Draw: the draw could not be made; nothing was spent");
        // The background went up before the choice was made, so this early exit has to take it
        // down itself.
        CommonUtil::SetObjectActive(drawBlackBgObj.Get(), false);
        co_return;
    }
    // The right side is built before the assignment, so the serial still reads the previous draw's
    // number. A failed draw returns earlier and leaves both the record and the serial as they
    // were.
    _lastDraw = {state->cardList, magnification, state->cardAllType, state->isDouble, _lastDraw.serial + 1};
    // Limits only what is shown: with fewer slots than cards, the remaining cards have no slot but
    // still pay in the loop further down.
    const size_t slots = std::min(drawCardSlots.size(), state->cardList.size());
    for (size_t i = 0; i < slots; ++i) {
        if (drawCardSlots[i]) drawCardSlots[i]->Open(magnification, state->cardList[i]);
        // Three slots open at 0, 0.2 and 0.4 seconds, with no gap after the last.
        if (i + 1 < slots) co_await engine::WaitSeconds(0.2f);
    }
    // As long as a slot's opening flight, so the last card has arrived before the result is shown.
    co_await engine::WaitSeconds(0.5f);
    // What the draw's end shows at sizes not drawn lately is made meanwhile, off the frames: the
    // paid cards' punch, the gauge's fill the fish go to, a fever's overlay.
    for (size_t i = 0; i < slots; ++i)
        if (drawCardSlots[i] && CardFishIcons(*state->cardList[i], magnification, state->isDouble) > 0)
            drawCardSlots[i]->StartRastersAt(kPaidCardPunch);
    _StartFillRasters();
    if (state->cardAllType == CardType::Fever) StartFeverRastersAhead();

    // Three equal cards show the match; every draw then holds its cards a second before paying
    // (three equal normal cards half a second, then the double's second).
    if (DrawSupport::AllSameId(state->cardList)) CommonUtil::SetObjectActive(cardMatchffectObj.Get(), true);
    if (state->isDouble) {
        co_await engine::WaitSeconds(0.5f);
        CommonUtil::SetObjectActive(doubleObj.Get(), true);
    }
    co_await engine::WaitSeconds(1.0f);

    CommonUtil::SetObjectActive(doubleObj.Get(), false);
    CommonUtil::SetObjectActive(cardMatchffectObj.Get(), false);
    // Goes over the cards, not the slots, because the debt was summed over the cards.
    for (size_t i = 0; i < state->cardList.size(); ++i) {
        const CardData* card = state->cardList[i];
        const int n = CardFishIcons(*card, magnification, state->isDouble);
        if (n <= 0) continue;
        // Where the icons start if the card has no slot to fly from.
        engine::Vec3 start = DrawSupport::ScreenCentre();
        if (i < drawCardSlots.size() && drawCardSlots[i]) {
            if (engine::Transform* t = drawCardSlots[i]->MovingPart()) {
                start = t->position();
                // Jumps to the punch scale and eases back to 1 in 0.2 seconds. By now the slot's
                // pop has ended and only its up-and-down bob runs, so the two tweens do not fight
                // over the scale.
                t->SetLocalScale({kPaidCardPunch, kPaidCardPunch, 1.0f});
                engine::TweenScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutSine);
            }
        }
        // Cards without a common type send their fish with the Gauge category. A draw that ends in
        // a popup, a fever or another match does not.
        const auto category = state->cardAllType == CardType::None ? RewardAnimaitonCategory::Gauge
                                                                   : RewardAnimaitonCategory::None;
        if (MessageSender* sender = MessageSender::Instance()) {
            // Posts n icons that each pay at the price fixed in _ChooseCards. Asking
            // CardFishPerIcon again here could give another amount if the buff changed during the
            // waits.
            sender->ShowRewardAnimation(
                start, "Card", card->card_type == CardType::Fever ? "ic_fever_fish" : "ic_fish", n, category,
                DrawSupport::OwedFishPayment(state->fishPerIcon), RewardAniRangeType::Floor, 80, 0.0f);
        }
    }
    // A fixed pause, not a wait for the last landing. Icons still in flight when the draw ends pay
    // through their own callbacks.
    co_await engine::WaitSeconds(1.0f);
    _EndDraw(state);
}

void MenuUI_Draw::_EndDraw(const std::shared_ptr<DrawState>& state) {
    CommonUtil::SetObjectActive(drawBlackBgObj.Get(), false);
    for (auto& slot : drawCardSlots)
        if (slot) slot->Close(true);
    state->onOpenGuide = nullptr;
    // A guide is due only while the saved value for its kind is 0. It is only read here, not set.
    if (state->guideType != GuideType::None &&
        engine::SaveStore::GetInt(DefsValue::KeyOf(DefsValue::saveGuideId, state->guideType), 0) == 0) {
        GuideType guide = state->guideType;
        state->onOpenGuide = [guide] { DrawSupport::OpenGuide(guide); };
    }
    UIManager* ui = UIManager::Instance();
    // The popup closes after this method has returned, so the callback holds its own copy of the
    // opener. The copy is empty when no guide is due, hence the test before the call.
    auto closeEnd = [opener = state->onOpenGuide](UIBase*) {
        if (opener) opener();
    };
    // For Def and Atk the guide waits until the popup closes. The default case has no popup and
    // opens it at once.
    switch (state->cardAllType) {
        case CardType::Def:
            if (ui)
                ui->OpenUI(UIType::DefCardUI,
                           std::make_shared<UIParamDefCardData>(state->magnification, nullptr), nullptr,
                           nullptr, nullptr, closeEnd);
            break;
        case CardType::Atk:
            if (ui)
                ui->OpenUI(UIType::AtkCardUI,
                           std::make_shared<UIParamAtkCardData>(state->magnification, nullptr), nullptr,
                           nullptr, nullptr, closeEnd);
            break;
        case CardType::Fever:
            // Passes on the price per icon that was already counted into the debt, so the fever
            // pays what was recorded.
            if (UserDataManager* user = UserDataManager::Instance())
                user->StartFever(DrawSupport::ScreenCentre(), state->feverFishPerIcon);
            break;
        default:
            if (state->onOpenGuide) state->onOpenGuide();
            break;
    }
}

// ---- The magnification, energy and fish displays ----

void MenuUI_Draw::OnClickBtnMagnification() {
    UserDataManager* user = UserDataManager::Instance();
    if (_magnificationType == MagnificationType::X5) {
        _magnificationType = MagnificationType::X1;
    } else {
        _magnificationType = MagnificationType::X5;
        // Missing player data is treated like missing energy. The choice falls back to X1, and the
        // label is refreshed below in either case.
        if (!user || !user->CheckDrawCard(MagnificationType::X5)) {
            ToastMessage::Show("Not enough energy");
            _magnificationType = MagnificationType::X1;
        }
    }
    _UpdateMagnification();
}

void MenuUI_Draw::_UpdateMagnification() {
    if (!magnificationText) return;
    UserDataManager* user = UserDataManager::Instance();
    const int energy = user ? user->GetDrawCount() : 0;
    magnificationText->text = std::string(BasePlatform::Util::EnumName(_magnificationType));
    // X5 turns red at 4 energy or less and X1 only below 1: with 4 energy the X5 label is red and
    // the X1 label white. A red X5 can appear when energy drops after the choice was made.
    const bool short5 = _magnificationType == MagnificationType::X5 && energy <= 4;
    magnificationText->color = (energy < 1 || short5) ? DrawSupport::kShortRed : engine::Color::white();
}

void MenuUI_Draw::_UpdateDrawCount() {
    UserDataManager* user = UserDataManager::Instance();
    const int energy = user ? user->GetDrawCount() : 0;
    const int max = user ? user->GetMaxDrawCount() : 0;
    // Sets the slider without raising its change event, since this is a display update and not
    // input.
    if (drawCountSlider) drawCountSlider->SetValueWithoutNotify(DrawSupport::Ratio(energy, max));
    if (drawCountText) drawCountText->text = std::to_string(energy) + "/" + std::to_string(max);
}

void MenuUI_Draw::_UpdateExp(bool isAnimation) {
    UserDataManager* user = UserDataManager::Instance();
    const int fish = user ? user->GetFish() : 0;
    const int price = user ? user->GetCatNeedFish() : 0;
    // An earlier fill tween has to stop in both branches, or it would go on writing fillAmount
    // over the value set here.
    _expSequence.Kill();
    const float ratio = DrawSupport::Ratio(fish, price);
    if (expFill) {
        if (isAnimation) {
            DrawSupport::PlaySound(gagueSound);
            _expSequence = engine::Tween::NewSequence(this);
            _expSequence.Append(engine::Tween::ToField(expFill.Get(), &engine::Image::fillAmount, ratio, 0.3f)
                                    .SetEase(engine::Ease::OutQuint));
        } else {
            expFill->fillAmount = ratio;
        }
    }
    // The text jumps to the new numbers at once, while an animated fill takes 0.3 seconds to
    // follow.
    if (expText) expText->text = std::to_string(fish) + "/" + std::to_string(price);
}

void MenuUI_Draw::_StartFillRasters() {
    if (expFill) engine::StartRastersAhead(expFill->transform());
}

// ---- Message handlers ----

void MenuUI_Draw::_OnUpdateDrawCount(const IMessage&) {
    _UpdateDrawCount();
    // The label's red or white depends on the energy, so it is refreshed along with the count.
    _UpdateMagnification();
}

void MenuUI_Draw::_OnAddFishCount(const IMessage& message) {
    // The cast relies on this message code being sent with an AddFishCount object.
    const auto& m = static_cast<const AddFishCount&>(message);
    // Gains that arrive while the label is up add together: 3 and then 5 show "+3" and then "+8".
    // After 0.8 seconds without a gain the total starts again from 0.
    _rewardFishCount = UserMath::SaturatingAdd(_rewardFishCount, m.addFish);
    engine::GameObject* label = addFishCountRt ? addFishCountRt->gameObject() : nullptr;
    if (label && !label->activeSelf()) CommonUtil::SetObjectActive(label, true);
    // The old sequence goes before the alpha is restored, or its fade would pull the label down
    // again and its callback would clear the total too early.
    _rewardFishSequence.Kill();
    if (addFishCountCanvasGroup) addFishCountCanvasGroup->alpha = 1.0f;
    if (addFishCountText) {
        addFishCountText->color =
            m.gradeType == GradeType::Special ? DrawSupport::kFeverYellow : engine::Color::white();
        addFishCountText->text = "+" + std::to_string(_rewardFishCount);
    }
    _rewardFishSequence = engine::Tween::NewSequence(this);
    _rewardFishSequence.AppendInterval(0.5f);
    // Without a canvas group the label cannot fade, so an equal 0.3 second wait keeps the time
    // until it hides the same.
    if (addFishCountCanvasGroup)
        _rewardFishSequence.Append(
            engine::TweenFade(addFishCountCanvasGroup.Get(), 0.0f, 0.3f).SetEase(engine::Ease::InOutSine));
    else
        _rewardFishSequence.AppendInterval(0.3f);
    _rewardFishSequence.AppendCallback(this, [](MenuUI_Draw& d) {
        d._rewardFishCount = 0;
        if (d.addFishCountRt) CommonUtil::SetObjectActive(d.addFishCountRt->gameObject(), false);
    });
}

void MenuUI_Draw::_OnAddFish(const IMessage&) {
    UserDataManager* user = UserDataManager::Instance();
    // No summon starts from here during a fever. The check is made up for when the fever's end is
    // announced, in _OnUpdateFeverMode.
    if (user && !user->CheckFever()) _DrawCat();
    _UpdateExp(true);
    DrawSupport::PlaySound(getFishSound);
}

void MenuUI_Draw::_OnRemoveFish(const IMessage&) {
    _UpdateExp(true);
}

void MenuUI_Draw::_OnDarwCat(const IMessage&) {
    // Reads both the fish and the next cat's price anew, since the gauge depends on the two
    // together.
    _UpdateExp(true);
}

void MenuUI_Draw::_OnUpdateFeverMode(const IMessage& message) {
    // Only the end of a fever matters here: fish gained during it may already cover the next cat,
    // and _OnAddFish held the check back.
    if (!static_cast<const UpdateFeverMode&>(message).isStart) _DrawCat();
}

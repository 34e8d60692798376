/*
 * Runs the steal popup as one timed scene and settles the steal once per opening. OnOpenStart
 * keeps the parameter and hands over to _Init, which draws the count, resets the objects and
 * schedules timed cues; the close button appears with the last of them. From there either
 * OnClickBtnClose turns the steal into owed fish and sends the icons flying, or OnCloseStart gives
 * it up. Both paths share _settled, which must be cleared on opening and set before the debt is
 * touched, so that whichever comes second does nothing.
 */
#include "game/UI/Card/AtkCardUI.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/EnemyData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/DefsReward.h"
#include "game/Message/MessageSender.h"
#include "game/System/CommonUtil.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/User/UserMath.h"

using BasePlatform::Util::CommonUtil;

void AtkCardUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("step1Obj", step1Obj);
    v.Field("step2Obj", step2Obj);
    v.Field("profileIcon", profileIcon);
    v.Field("profileRt", profileRt);
    v.Field("countFill", countFill);
    v.Field("countText", countText);
    v.Field("fishRt", fishRt);
    v.Field("nameTextObj", nameTextObj);
    v.Field("descTextobj", descTextobj);
    v.Field("closeButtonObj", closeButtonObj);
    v.Field("punchEffectObj", punchEffectObj);
    v.Field("nameText", nameText);
    v.Field("spineUIAnimation", spineUIAnimation);
    v.Field("winSound", winSound);
}

// Loads the sound ahead of time, since its cue comes 6.133 s into the scene and should play
// without a wait.
void AtkCardUI::Init() {
    DrawSupport::LoadSound(winSound);
}

// Falls back to X1 when the popup was opened without a parameter or with one of another type,
// because the cast in OnOpenStart then leaves _paramData null.
MagnificationType AtkCardUI::_Magnification() const {
    return _paramData ? _paramData->magnificationType : MagnificationType::X1;
}

// The steal buff counts as 0 without player data. The X5 factor applies to the amount per icon,
// not to the number of icons: with 10 fish per icon an X5 draw pays 50 from each. The product
// saturates instead of wrapping.
int AtkCardUI::StealPerIcon(MagnificationType magnificationType) {
    UserDataManager* user = UserDataManager::Instance();
    int amount = DefsReward::PerIconAmount(user ? user->GetBuffValue(BuffType::Mul_Steal_Fish) : 0.0f);
    if (magnificationType == MagnificationType::X5) amount = UserMath::SaturatingMul(amount, 5);
    return amount;
}

void AtkCardUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    _paramData = std::dynamic_pointer_cast<UIParamAtkCardData>(data);
    // Reopens the settlement for this opening; it starts out true, so a close with no opening
    // before it takes no steal.
    _settled = false;
    _Init();
}

void AtkCardUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // The scene stops before the settled test, so a collected popup has its cues cancelled as well
    // and none of them fires while it closes.
    _KillSequences();
    if (_settled) return;
    // Closed without collecting (the back key): the steal is given up, as the player chose.
    _settled = true;
    if (UserDataManager* user = UserDataManager::Instance()) user->RewardDebt().TakeSteal(_Magnification());
}

// The profile sequence is created inside a cue and is not nested in _sequence, so it has to be
// killed through its own handle. Killing leaves objects wherever they were; _Init puts them back.
void AtkCardUI::_KillSequences() {
    _sequence.Kill();
    _profileSequence.Kill();
}

void AtkCardUI::_Init() {
    _KillSequences();
    Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance();
    const Tavo::CSVData::EnemyData* enemy = tables ? tables->GetRandomEnemyData() : nullptr;
    // Without a table or a row the count stays 0: the text reads "+0", no icon will fly, and the
    // name and picture are left as they were.
    _fishCount = 0;
    if (enemy) {
        // A row with its bounds the wrong way round still steals within them.
        const int lo = std::min(enemy->min_fish, enemy->max_fish);
        const int hi = std::max(enemy->min_fish, enemy->max_fish);
        // The + 1 lets the upper bound itself be drawn. A row with min 5 and max 3 gives lo 3 and
        // hi 5, so the count is 3, 4 or 5; a negative draw becomes 0.
        _fishCount = std::max(0, engine::Random::Range(lo, hi + 1));
        if (nameText) nameText->text = enemy->nickname;
        DefsSprite::UpdateSprite(profileIcon.Get(), enemy->icon_path, enemy->icon_name);
    }
    if (countText) countText->text = "+" + std::to_string(_fishCount);
    if (countFill) countFill->fillAmount = 0.0f;
    // Switching off and on again makes the object go through a fresh activation even if the
    // previous opening left it active.
    CommonUtil::SetObjectActive(step1Obj.Get(), false);
    CommonUtil::SetObjectActive(step1Obj.Get(), true);
    CommonUtil::SetObjectActive(step2Obj.Get(), false);
    CommonUtil::SetObjectActive(nameTextObj.Get(), false);
    CommonUtil::SetObjectActive(descTextobj.Get(), false);
    CommonUtil::SetObjectActive(punchEffectObj.Get(), false);
    CommonUtil::SetObjectActive(closeButtonObj.Get(), false);
    if (countText) CommonUtil::SetObjectActive(countText->gameObject(), false);
    if (spineUIAnimation) spineUIAnimation->PlayAnimation(UserAnimationType::Idle1);
    // A full run leaves the picture at y = 10, and one cut short can leave it in the middle of a
    // shake, so each opening starts from the origin.
    if (profileRt) profileRt->SetLocalPosition({0.0f, 0.0f, 0.0f});

    _sequence = engine::Tween::NewSequence(this);
    _sequence.InsertCallback(1.5f, this, [](AtkCardUI& ui) {
        CommonUtil::SetObjectActive(ui.punchEffectObj.Get(), true);
        if (ui.spineUIAnimation) ui.spineUIAnimation->PlayAnimation(UserAnimationType::Punch);
        engine::RectTransform* rt = ui.profileRt.Get();
        if (!rt) return;
        // Lasts 0.2 + 0.5 + 7 x 0.2 + 0.3 + 0.1 = 2.5 s. Started at 1.5 s it ends at 4.0 s, just
        // after the cry cue at 3.933 s, so changing one of these times means checking the other.
        ui._profileSequence = engine::Tween::NewSequence(&ui);
        ui._profileSequence.Append(engine::TweenLocalMoveY(rt, -25.0f, 0.2f).SetEase(engine::Ease::Linear));
        ui._profileSequence.AppendInterval(0.5f);
        ui._profileSequence.Append(
            engine::ShakePosition(rt, 0.2f, 40.0f, {.vibrato = 40, .randomness = 90.0f})
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(7, engine::LoopType::Yoyo));
        ui._profileSequence.AppendInterval(0.3f);
        ui._profileSequence.Append(engine::TweenLocalMoveY(rt, 10.0f, 0.1f).SetEase(engine::Ease::InOutSine));
    });
    _sequence.InsertCallback(3.933f, this, [](AtkCardUI& ui) {
        CommonUtil::SetObjectActive(ui.punchEffectObj.Get(), false);
        if (ui.spineUIAnimation) ui.spineUIAnimation->PlayAnimation(UserAnimationType::Cry);
    });
    _sequence.InsertCallback(6.133f, this, [](AtkCardUI& ui) {
        CommonUtil::SetObjectActive(ui.step2Obj.Get(), true);
        CommonUtil::SetObjectActive(ui.step1Obj.Get(), true);
        DrawSupport::PlaySound(ui.winSound);
    });
    _sequence.InsertCallback(6.633f, this, [](AtkCardUI& ui) {
        CommonUtil::SetObjectActive(ui.nameTextObj.Get(), true);
        CommonUtil::SetObjectActive(ui.descTextobj.Get(), true);
    });
    // The fill takes 1 s from 7.133 s, so it is full at 8.133 s, exactly when the next cue reveals
    // the count.
    if (countFill)
        _sequence.Insert(7.133f,
                         engine::Tween::ToField(countFill.Get(), &engine::Image::fillAmount, 1.0f, 1.0f)
                             .SetEase(engine::Ease::OutQuint));
    _sequence.InsertCallback(8.133f, this, [](AtkCardUI& ui) {
        if (ui.countText) CommonUtil::SetObjectActive(ui.countText->gameObject(), true);
        // This shake is held by neither sequence, so _KillSequences does not reach it; the link
        // ties its life to this component instead. Its 0.4 s end at 8.533 s, when the close button
        // appears.
        if (ui.fishRt)
            engine::ShakePosition(ui.fishRt.Get(), 0.4f, 10.0f, {.vibrato = 30, .randomness = 90.0f})
                .SetEase(engine::Ease::InOutSine)
                .SetLink(&ui);
    });
    _sequence.InsertCallback(
        8.533f, this, [](AtkCardUI& ui) { CommonUtil::SetObjectActive(ui.closeButtonObj.Get(), true); });
}

void AtkCardUI::OnClickBtnClose() {
    if (_settled) return;  // a second tap, or the popup already closing
    // Set before Close, so that OnCloseStart finds the steal settled and does not take it from the
    // debt a second time.
    _settled = true;
    UserDataManager* user = UserDataManager::Instance();
    const MagnificationType magnification = _Magnification();
    const int count = _fishCount;
    // Worked out once and used for both the owed total and the payment of each icon, so the two
    // agree.
    const int perIcon = StealPerIcon(magnification);
    // Collecting turns the owed steal into owed fish, which the icons then pay down as they land.
    if (user)
        user->RunRule([&] {
            user->RewardDebt().TakeSteal(magnification);
            // With 50 per icon and 4 icons, 200 fish are owed here and four landings of 50 pay
            // them off.
            return user->RewardDebt().Owe(UserMath::SaturatingMul(perIcon, count), 0);
        });
    Close();
    // Each icon pays the amount just owed for it, whatever the steal buff does while it flies.
    auto payment = DrawSupport::OwedFishPayment(perIcon);
    if (MessageSender* sender = MessageSender::Instance())
        sender->ShowRewardAnimation(DrawSupport::ScreenCentre(), "Card", "ic_fish", count,
                                    RewardAnimaitonCategory::Gauge, payment, RewardAniRangeType::Floor, 500,
                                    0.0f);
}

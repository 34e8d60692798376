/*
 * Keeps one cat's placed flag and gold period start in step with their saved keys and turns
 * elapsed time into gold. A change is written to the save first, then to the field, and the old
 * value is registered for undo, so memory can follow the save when a rule is not committed.
 * Payment works from the period start alone: no counter ticks between calls, so time spent away
 * counts as well.
 */
#include "game/User/UserCatData.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsReward.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/GamePlayManager.h"
#include "game/User/UserActor.h"
#include "game/User/UserMath.h"
#include "game/User/UserServices.h"

using engine::SaveStore;
using UserServices::Now;
using UserServices::PostMessage;

std::string UserCatData::_SaveProductKey() const {
    return DefsValue::KeyOf(DefsValue::saveCatGold, _catData->id);
}
std::string UserCatData::_SaveDecoKey() const {
    return DefsValue::KeyOf(DefsValue::saveDecoCat, _catData->id);
}

void UserCatData::Init(const Tavo::CSVData::CatData* catData) {
    _catData = catData;
    if (!_catData) return;
    _isDecoCat = SaveStore::GetInt(_SaveDecoKey(), 0) == 1;
    engine::DateTime now = Now();
    // Set before the saved text is looked at, so an absent, unreadable or future time leaves this
    // value in place.
    _goldRewardTime = now;
    std::string key = _SaveProductKey();
    if (!SaveStore::HasKey(key)) return;
    std::string text = SaveStore::GetString(key, "");
    std::optional<engine::DateTime> saved = DefsValue::TryToDateTime(text);
    if (!saved) {
        engine::Log::Errorf("UserCatData: {} holds no readable time ('{}'); the period starts now", key,
                            text);
    } else if (*saved > now) {
        engine::Log::Errorf("UserCatData: {} is {}, after now; the clock moved back, the period starts now",
                            key, text);
    } else {
        _goldRewardTime = *saved;
    }
}

// Turns negative when the clock is set back after the start was taken; ProductGold relies on
// seeing that sign.
int64_t UserCatData::GoldRewardSeconds() const {
    return Now().WholeSecondsSince(_goldRewardTime);
}

int UserCatData::GoldRewardTime() const {
    return UserMath::ClampToInt(GoldRewardSeconds());
}

// Needs a rule opened by the caller. A failed write leaves the field untouched. The undo captures
// this, so the object must outlive the rule.
bool UserCatData::_SetPeriodStart(UserSaveContext& save, engine::DateTime start) {
    if (!save.SetString(_SaveProductKey(), DefsValue::ToTimeString(start))) return false;
    engine::DateTime previous = _goldRewardTime;
    _goldRewardTime = start;
    save.OnUndo([this, previous] { _goldRewardTime = previous; });
    return true;
}

bool UserCatData::UpdateDecoCat(UserSaveContext& save, bool isDecoCat) {
    if (!_catData) return false;
    UserSaveRule rule(save);
    if (isDecoCat) {
        // If the second write fails, the return skips Commit, so the new period start is not kept
        // without the placed flag.
        if (!_SetPeriodStart(save, Now()) || !save.SetInt(_SaveDecoKey(), 1)) return false;
    } else if (!save.DeleteKey(_SaveDecoKey())) {
        return false;
    }
    bool previous = _isDecoCat;
    _isDecoCat = isDecoCat;
    save.OnUndo([this, previous] { _isDecoCat = previous; });
    return rule.Commit();
}

void UserCatData::ProductGold(UserSaveContext& save) {
    if (!GamePlayManager::CheckInstance() || !GamePlayManager::Instance()->IsIntializedGame()) return;
    if (!ModeController::CheckInstance() || !ModeController::Instance()->CurMode()) return;
    if (!_isDecoCat || !_catData) return;
    const int period = _catData->product_gold_sec;
    if (period <= 0) {
        // This runs every second, so the flag limits the error to one line per object.
        if (!_loggedNoPeriod)
            engine::Log::Errorf("UserCatData: cat {} has product_gold_sec {}; it produces nothing",
                                _catData->id, period);
        _loggedNoPeriod = true;
        return;
    }
    int64_t elapsed = GoldRewardSeconds();
    if (elapsed < 0) {
        // The clock went back past the period start: start afresh rather than wait for the clock to return.
        engine::Log::Errorf("UserCatData: cat {}'s period starts {} s from now; the clock moved back",
                            _catData->id, -elapsed);
        UserSaveRule rule(save);
        if (_SetPeriodStart(save, Now())) rule.Commit();
        return;
    }
    // Exactly one full period already pays: at 60 s elapsed with a period of 60, periods is 1 and
    // rest is 0.
    if (elapsed < period) return;
    UserActor* actor = ModeController::Instance()->CurMode()->GetUserActor(_catData->id);
    if (!actor) return;  // the period start stays; it pays once the actor is there
    // Only reports; the long span is still paid.
    if (elapsed > DefsValue::TEN_YEARS_TIME_SEC)
        engine::Log::Errorf("UserCatData: cat {} has produced for {} s; the clock moved far forward",
                            _catData->id, elapsed);

    // Whole periods in exact 64-bit integers (the single-precision division gives the same for any span a
    // player sees); the payment saturates at the 32-bit limit.
    const int64_t rest = elapsed % period;
    // With a period of 60 s and 150 s elapsed, periods is 2 and rest is 30: two periods are paid,
    // the new one starts 30 s in the past, and the gauge has 30 s left.
    const int64_t periods = elapsed / period;
    // The new start and the payment share one rule. When the payment is refused, the return skips
    // Commit, so the elapsed periods are not used up.
    UserSaveRule rule(save);
    if (!_SetPeriodStart(save, Now().AddSeconds(static_cast<double>(-rest)))) return;
    if (!DefsReward::GetReward(RewardType::Gold, UserMath::SaturatingMul(periods, _catData->product_gold)))
        return;

    auto gold = std::make_shared<WorldUI_CatData>(actor->goldPivotTr, actor->CatData());
    // Never 0: rest lies between 0 and period - 1, so between 1 s and a whole period is left.
    const auto left = static_cast<float>(period - rest);
    auto gauge =
        std::make_shared<WorldUI_CatGagueData>(actor->gaguePivotTr, static_cast<float>(period), left);
    // The old period's gauge is usually still filling in this frame: the seconds left restart it for the
    // new period (without them it would end and take itself away, leaving the cat without a gauge).
    PostMessage(save, [gold, gauge, left](MessageSender& s) {
        s.UpdateWorldIconSlot(WorldUIUpdateType::Only, WorldUISlotType::CatGold, gold, {});
        s.UpdateWorldIconSlot(WorldUIUpdateType::Only, WorldUISlotType::CatGague, gauge, {left});
    });
    rule.Commit();
}

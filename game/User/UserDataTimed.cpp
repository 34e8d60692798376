// UserData's rules that run on time: the energy recharge and the fever.
#include "engine/core/WeakCallback.h"
#include "engine/log/Log.h"
#include "game/Defs/DefsReward.h"
#include "game/Defs/DefsValue.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserData.h"
#include "game/User/UserMath.h"
#include "game/User/UserServices.h"

using UserServices::Constants;
using UserServices::Now;
using UserServices::PostMessage;

bool UserData::_SetDrawRewardTime(engine::DateTime time) {
    if (!_save.SetString(std::string(DefsValue::saveDrawTime), DefsValue::ToTimeString(time))) return false;
    engine::DateTime previous = _drawRewardTime;
    _drawRewardTime = time;
    _save.OnUndo([this, previous] { _drawRewardTime = previous; });
    return true;
}

void UserData::UpdateSecond() {
    // Nothing moves at or above the maximum, so the time spent there counts as overdue once energy drops.
    if (_drawCount >= _maxDrawCount) return;
    const Tavo::CSVData::ConstantDatas& c = Constants();
    const int period = c.attempt_charging_time_sec;
    const int perStep = c.attempt_charging_per_num_of_time;
    if (period <= 0) {
        if (!_loggedNoPeriod)
            engine::Log::Errorf("UserData: attempt_charging_time_sec is {}; no recharge", period);
        _loggedNoPeriod = true;
        return;
    }
    engine::DateTime now = Now();
    int64_t remain = _DrawRemainSeconds();
    if (remain > period) {
        // Never saved more than a period ahead: the clock went back. Start a fresh period from now.
        engine::Log::Errorf(
            "UserData: the next recharge is {} s away, more than a period; the clock moved back", remain);
        UserSaveRule rule(_save);
        if (_SetDrawRewardTime(now.AddSeconds(period))) rule.Commit();
        return;
    }
    if (remain > 0) return;

    const int64_t overdue = -remain;
    if (overdue > DefsValue::TEN_YEARS_TIME_SEC)
        engine::Log::Errorf("UserData: the recharge is {} s overdue; the clock moved far forward", overdue);
    // Whole periods and the rest in exact 64-bit integers: the same as the single-precision division for
    // every span a player can see, and never wrong for long ones.
    const int64_t steps = overdue / period;
    const int64_t rest = overdue % period;
    int32_t add = steps >= 1 ? UserMath::SaturatingMul(steps + 1, perStep) : perStep;
    // The maximum itself caps the gain, not the room left below it: energy may end above the maximum.
    add = std::min(add, _maxDrawCount);

    UserSaveRule rule(_save);
    if (!_SetDrawRewardTime(now.AddSeconds(static_cast<double>(period - rest)))) return;
    if (!AddDrawCount(add)) return;
    rule.Commit();
}

engine::Task UserData::StartFever(engine::Vec3 pos, int fishPerIcon) {
    _isFever = true;
    PostMessage(_save, [](MessageSender& s) { s.UpdateFeverMode(true); });
    const int icons = Constants().fish_produced_per_fever;
    for (int i = 0; i < icons; ++i) {
        // The fly-in keeps the grant until the icon's fade ends: bound weakly to the facade.
        std::function<void()> grant = engine::WeakCallback<>::Bind(
            &_owner, [fishPerIcon](UserDataManager& m) { m.PayFeverFish(fishPerIcon); });
        PostMessage(_save, [pos, grant](MessageSender& s) {
            s.ShowRewardAnimation(pos, "Card", "ic_fever_fish", 1, RewardAnimaitonCategory::Gauge, grant,
                                  RewardAniRangeType::Floor, 500, 0.0f);
        });
        co_await engine::WaitSeconds(0.1f);
    }
    _isFever = false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateFeverMode(false); });
}

int UserData::FeverFishPerIcon(MagnificationType magnificationType) const {
    const int amount = DefsReward::PerIconAmount(_owner.GetBuffValue(BuffType::Mul_Fever_Fish));
    return magnificationType == MagnificationType::X5 ? UserMath::SaturatingMul(amount, 5) : amount;
}

void UserData::PayFeverFish(int amount) {
    // The draw that started the fever owes these fish: the grant pays its debt down in the same rule.
    UserSaveRule rule(_save);
    if (!DefsReward::GetReward(RewardType::Fish, amount)) return;
    if (!_owner.RewardDebt().PaidFish(amount)) return;
    if (!rule.Commit()) return;
    PostMessage(_save, [amount](MessageSender& s) { s.AddFishCount(GradeType::Special, amount); });
}

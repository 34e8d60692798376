/*
 * Pays, checks and charges rewards through one UserDataManager. GetReward, CheckFee and UseFee
 * share one path: IsPaid filters the kind first, Player then fetches the manager, and a switch
 * calls the matching operation. Kinds outside IsPaid return true before the manager is needed, so
 * they succeed even without one. The overloads with an id drop it and forward. The rounding
 * helpers are pure arithmetic and touch no player data.
 */
#include "game/Defs/DefsReward.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/System/UserDataManager.h"

namespace {

UserDataManager* Player() {
    UserDataManager* user = UserDataManager::Instance();
    if (!user) engine::Log::Error("DefsReward: no UserDataManager; the reward is not paid");
    return user;
}

// Gold, fish and energy are the kinds paid through the player data.
bool IsPaid(RewardType type) {
    return type == RewardType::Gold || type == RewardType::Fish || type == RewardType::DrawCount;
}

}  // namespace

bool DefsReward::GetReward(RewardType rewardType, int /*rewardId*/, int rewardAmount) {
    return GetReward(rewardType, rewardAmount);
}

bool DefsReward::GetReward(RewardType rewardType, int rewardAmount) {
    if (!IsPaid(rewardType)) return true;  // other kinds grant and cost nothing
    UserDataManager* user = Player();
    if (!user) return false;
    switch (rewardType) {
        case RewardType::Gold:
            return user->AddGold(rewardAmount);
        case RewardType::Fish:
            return user->AddFish(rewardAmount);
        // Only DrawCount reaches the default, because IsPaid has filtered the rest. A kind added
        // to IsPaid without its own case here, in CheckFee and in UseFee would be handled as
        // energy.
        default:
            return user->AddDrawCount(rewardAmount);
    }
}

bool DefsReward::CheckFee(RewardType rewardType, int /*rewardId*/, int rewardAmount) {
    return CheckFee(rewardType, rewardAmount);
}

bool DefsReward::CheckFee(RewardType rewardType, int rewardAmount) {
    if (!IsPaid(rewardType)) return true;  // other kinds grant and cost nothing
    UserDataManager* user = Player();
    // A missing manager also gives false, so false does not always mean the player holds too
    // little.
    if (!user) return false;
    switch (rewardType) {
        case RewardType::Gold:
            return user->GetGold() >= rewardAmount;
        case RewardType::Fish:
            return user->GetFish() >= rewardAmount;
        default:
            return user->GetDrawCount() >= rewardAmount;
    }
}

bool DefsReward::UseFee(RewardType rewardType, int /*rewardId*/, int rewardAmount) {
    return UseFee(rewardType, rewardAmount);
}

bool DefsReward::UseFee(RewardType rewardType, int rewardAmount) {
    if (!IsPaid(rewardType)) return true;  // other kinds grant and cost nothing
    UserDataManager* user = Player();
    if (!user) return false;
    switch (rewardType) {
        case RewardType::Gold:
            return user->RemoveGold(rewardAmount);
        case RewardType::Fish:
            return user->RemoveFish(rewardAmount);
        default:
            return user->RemoveDrawCount(rewardAmount);
    }
}

int DefsReward::PerIconAmount(float buffValue) {
    return RoundHalfToEven(1.0f + buffValue);
}

int DefsReward::RoundHalfToEven(float value) {
    // NaN would fail both clamps below and reach the int cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    double floor = std::floor(static_cast<double>(value));
    double fraction = static_cast<double>(value) - floor;
    double rounded = floor;
    // 2.5 has the even floor 2 and stays 2; 3.5 has the odd floor 3 and becomes 4; -2.5 has the
    // floor -3 and becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    // The clamps come before the cast, since casting a double outside the int range is undefined.
    // Infinities end here too.
    if (rounded >= 2147483647.0) return 2147483647;
    if (rounded <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(rounded);
}

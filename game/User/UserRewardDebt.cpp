/*
 * Keeps four counters of unpaid rewards in memory and in the save, moving both together. Raising
 * and lowering them goes through _Set inside a UserSaveRule, which joins the caller's rule if one
 * is open, so a debt and the spending or grant it belongs to succeed or fail as one. Init has to
 * run first, since later changes build on the values it loads. Settle then turns owed steals into
 * fish, pays the sums out through the owner and zeroes the counters.
 */
#include "game/User/UserRewardDebt.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/save/SaveStore.h"
#include "game/CSV/EnemyData.h"
#include "game/Defs/DefsReward.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserMath.h"
#include "game/User/UserSaveRule.h"
#include "game/User/UserServices.h"

// Anything but X5 counts as X1, the same test that picks the counter in OwedSteals, OweSteal and
// TakeSteal; key and counter must keep matching. Renaming a key would orphan debts already saved
// under it.
std::string UserRewardDebt::StealKey(MagnificationType magnificationType) {
    return magnificationType == MagnificationType::X5 ? "SaveOwedSteal_X5" : "SaveOwedSteal_X1";
}

void UserRewardDebt::Init() {
    auto read = [](const std::string& key) {
        return std::max<int32_t>(0, engine::SaveStore::GetInt(key, 0));
    };
    _fish = read(kOwedFishKey);
    _def = read(kOwedDefKey);
    _stealX1 = read(StealKey(MagnificationType::X1));
    _stealX5 = read(StealKey(MagnificationType::X5));
}

int UserRewardDebt::OwedSteals(MagnificationType magnificationType) const {
    return magnificationType == MagnificationType::X5 ? _stealX5 : _stealX1;
}

// An unchanged value succeeds without a write. Otherwise the store goes first, so a refused write
// leaves the field alone. The undo holds a reference to the field and may run after this returns,
// so pass a member, not a local.
bool UserRewardDebt::_Set(const std::string& key, int32_t& field, int32_t value) {
    if (field == value) return true;
    if (!_save.SetInt(key, value)) return false;
    int32_t previous = field;
    field = value;
    _save.OnUndo([&field, previous] { field = previous; });
    return true;
}

bool UserRewardDebt::Owe(int fish, int def) {
    UserSaveRule rule(_save);
    if (!_Set(kOwedFishKey, _fish, UserMath::SaturatingAdd(_fish, std::max(0, fish)))) return false;
    // If this second write is refused, the rule ends without Commit and the fish raised above are
    // undone too.
    if (!_Set(kOwedDefKey, _def, UserMath::SaturatingAdd(_def, std::max(0, def)))) return false;
    return rule.Commit();
}

bool UserRewardDebt::OweSteal(MagnificationType magnificationType) {
    UserSaveRule rule(_save);
    int32_t& field = magnificationType == MagnificationType::X5 ? _stealX5 : _stealX1;
    if (!_Set(StealKey(magnificationType), field, UserMath::SaturatingAdd(field, 1))) return false;
    return rule.Commit();
}

bool UserRewardDebt::TakeSteal(MagnificationType magnificationType) {
    int32_t& field = magnificationType == MagnificationType::X5 ? _stealX5 : _stealX1;
    // Tested before the rule opens: returning false from inside an uncommitted rule would fail the
    // caller's outer rule as well.
    if (field <= 0) return false;
    UserSaveRule rule(_save);
    if (!_Set(StealKey(magnificationType), field, field - 1)) return false;
    return rule.Commit();
}

bool UserRewardDebt::PaidFish(int amount) {
    UserSaveRule rule(_save);
    // The inner max keeps a negative amount from raising the debt; the outer one absorbs
    // overpayment: 5 owed and 8 paid leaves 0.
    if (!_Set(kOwedFishKey, _fish, std::max(0, _fish - std::max(0, amount)))) return false;
    return rule.Commit();
}

bool UserRewardDebt::PaidDef(int count) {
    UserSaveRule rule(_save);
    if (!_Set(kOwedDefKey, _def, std::max(0, _def - std::max(0, count)))) return false;
    return rule.Commit();
}

// Example: 2 fish per icon at X5 makes 10, so a haul of 3 icons pays 30.
int UserRewardDebt::StealFish(int count, MagnificationType magnificationType) const {
    int perIcon = DefsReward::PerIconAmount(_owner.GetBuffValue(BuffType::Mul_Steal_Fish));
    if (magnificationType == MagnificationType::X5) perIcon = UserMath::SaturatingMul(perIcon, 5);
    return UserMath::SaturatingMul(perIcon, std::max(0, count));
}

int UserRewardDebt::_LeastStealFish(MagnificationType magnificationType) const {
    Tavo::CSVData::CSVDataManager* tables = UserServices::Tables();
    if (!tables || tables->GetEnemyDatas().empty()) return 0;
    int least = std::numeric_limits<int>::max();
    for (const Tavo::CSVData::EnemyData* enemy : tables->GetEnemyDatas())
        least = std::min(least, std::min(enemy->min_fish, enemy->max_fish));
    return StealFish(least, magnificationType);
}

bool UserRewardDebt::Settle() {
    if (_fish == 0 && _def == 0 && _stealX1 == 0 && _stealX5 == 0) return true;
    UserSaveRule rule(_save);
    constexpr int32_t kFull = std::numeric_limits<int32_t>::max();
    int fish = _fish;
    for (MagnificationType kind : {MagnificationType::X1, MagnificationType::X5}) {
        Tavo::CSVData::CSVDataManager* tables = UserServices::Tables();
        const int steals = OwedSteals(kind);
        // When even the smallest hauls fill the fish to the limit, every haul drawn would only be added to
        // a full count: the owed steals are paid in one step. Otherwise each steal draws its own haul, and
        // once the fish are full the rest cannot add anything.
        if (steals > 0 &&
            UserMath::SaturatingAdd(fish, UserMath::SaturatingMul(steals, _LeastStealFish(kind))) == kFull) {
            // Example: with 2,147,483,600 fish, 5 steals of at least 10 each would pass
            // 2,147,483,647, so no haul is drawn.
            fish = kFull;
            continue;
        }
        for (int i = steals; i > 0 && fish < kFull; --i) {
            const Tavo::CSVData::EnemyData* enemy = tables ? tables->GetRandomEnemyData() : nullptr;
            if (!enemy) break;
            // The two table columns may stand in either order.
            int lo = std::min(enemy->min_fish, enemy->max_fish);
            int hi = std::max(enemy->min_fish, enemy->max_fish);
            fish = UserMath::SaturatingAdd(fish, StealFish(engine::Random::Range(lo, hi + 1), kind));
        }
    }
    // A restart after a long background leaves the fly-ins it cut short owed: nothing went wrong.
    engine::Log::Infof("UserRewardDebt: paying what the last session still owed: {} fish, {} shields", fish,
                       _def);
    if (fish > 0 && !_owner.AddFish(fish)) return false;
    // Shields stop at the maximum, as they would have when their icons landed one by one.
    const int room = UserServices::Constants().defense_have_max_count - _owner.GetDef();
    // With 3 shields owed and room for 1, one is added and the whole debt is still cleared below.
    if (_def > 0 && room > 0) _owner.AddDef(std::min(_def, room));
    if (!_Set(kOwedFishKey, _fish, 0) || !_Set(kOwedDefKey, _def, 0)) return false;
    if (!_Set(StealKey(MagnificationType::X1), _stealX1, 0)) return false;
    if (!_Set(StealKey(MagnificationType::X5), _stealX5, 0)) return false;
    return rule.Commit();
}

/*
 * Holds the player's gold, fish, shields, energy and hint counts, with the times that drive
 * recharging and shield loss, as a memory copy of the save store. Init fills the copy and repairs
 * implausible values in memory. Later changes of an amount open a rule, go through _SetAmount,
 * which writes the save before the field, post a message where the display must follow, and
 * commit. Spending is checked against the held amount before a rule is opened.
 */
#include "game/User/UserData.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsValue.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserMath.h"
#include "game/User/UserServices.h"

using engine::SaveStore;
using UserServices::Constants;
using UserServices::Now;
using UserServices::PostMessage;

namespace {

// Init loads a count for each value from the first to the last hint. A type outside this range has
// no entry, so AddTutorialCount and CheckTutorial return false for it; a new hint must lie within
// these bounds.
constexpr int kFirstHint = static_cast<int>(TutorialType::Inven);
constexpr int kLastHint = static_cast<int>(TutorialType::InvenDecoClose);

std::string Key(std::string_view key) {
    return std::string(key);
}

// A saved count the rules never let go below zero (gold, fish, shields, energy, hint counts). A negative
// one came from elsewhere: it reads as 0 until the next change writes a sound value.
int32_t ReadCount(const std::string& key, int32_t absentDefault) {
    int32_t value = SaveStore::GetInt(key, absentDefault);
    if (value >= 0) return value;
    engine::Log::Errorf("UserData: {} holds {}, below zero; it reads as 0", key, value);
    return 0;
}

}  // namespace

void UserData::Init() {
    const Tavo::CSVData::ConstantDatas& c = Constants();
    _gold = ReadCount(Key(DefsValue::saveGold), 0);
    _fish = ReadCount(Key(DefsValue::saveFish), 0);
    _def = ReadCount(Key(DefsValue::saveDef), 0);
    // The starting energy applies only when the key is absent; a saved 0 stays 0.
    _drawCount = ReadCount(Key(DefsValue::saveDrawCount), c.start_draw_count);
    // The decorations are not read yet: this first maximum has no buff, they recompute it as they are added.
    UpdateMaxDrawCount();

    _tutorialCountDic.clear();
    for (int i = kFirstHint; i <= kLastHint; ++i) {
        auto type = static_cast<TutorialType>(i);
        _tutorialCountDic[type] = ReadCount(DefsValue::KeyOf(DefsValue::saveTutorialCount, type), 0);
    }

    engine::DateTime now = Now();
    // A negative setting counts as 0, which keeps the latest plausible recharge time from falling
    // before now.
    int period = std::max(c.attempt_charging_time_sec, 0);
    _drawRewardTime = _ReadTime(DefsValue::saveDrawTime, now.AddSeconds(period));
    // With a period of 600 s, a saved time 600 s ahead is kept and one 601 s ahead is replaced by
    // 600 s ahead. A time already past is kept too: it means the recharge is due.
    if (_drawRewardTime > now.AddSeconds(period)) {
        // Never saved further ahead than one period: the clock went back since. Not written; the next
        // recharge writes a sound time.
        engine::Log::Errorf(
            "UserData: the next recharge {} is more than a period ahead of now {}; the clock moved "
            "back, counting from now",
            DefsValue::ToTimeString(_drawRewardTime), DefsValue::ToTimeString(now));
        _drawRewardTime = now.AddSeconds(period);
    }
    // An absent time reads as now, so no minutes have passed for the shield loss roll below.
    _defRewardTime = _ReadTime(DefsValue::saveDefRewardTime, now);
    if (_defRewardTime > now) {
        engine::Log::Errorf(
            "UserData: the last shield change {} is after now {}; the clock moved back, counting "
            "from now",
            DefsValue::ToTimeString(_defRewardTime), DefsValue::ToTimeString(now));
        _defRewardTime = now;
    }

    // One shield loss roll per start-up; the random value is drawn only when the first two conditions hold.
    double minutes = now.SecondsSince(_defRewardTime) / 60.0;
    // With a minimum of 30 minutes, 1799 s is too early and 1800 s is enough. With a weight of
    // 0.25, a drawn 0.2 takes a shield and 0.3 does not. A roll that takes nothing leaves the time
    // as it was, so the next start-up can roll again.
    if (_def > 0 && minutes >= c.defense_check_min && engine::Random::Value() <= c.defense_check_weight) {
        UserSaveRule rule(_save);
        // RemoveDef does not touch the shield time, so it is restarted here; the outer rule
        // commits only when both changes succeeded.
        if (RemoveDef(1) && _UpdateDefRewardTime()) rule.Commit();
    }
}

// The caller supplies the default because the two times differ: one period ahead for the recharge,
// now for the shield change. A readable time is returned unchecked, and Init compares it with the
// clock.
engine::DateTime UserData::_ReadTime(std::string_view key, engine::DateTime absentDefault) const {
    std::string k(key);
    if (!SaveStore::HasKey(k)) return absentDefault;
    std::string text = SaveStore::GetString(k, "");
    if (std::optional<engine::DateTime> t = DefsValue::TryToDateTime(text)) return *t;
    // A damaged value must not stop every start-up: the key's absent default, until the next write repairs
    // it.
    engine::Log::Errorf("UserData: {} holds no readable time ('{}'); using its default", k, text);
    return absentDefault;
}

int UserData::DrawRemainTime() const {
    return UserMath::ClampToInt(_DrawRemainSeconds());
}

// Falls below zero once the recharge is overdue.
int64_t UserData::_DrawRemainSeconds() const {
    return _drawRewardTime.WholeSecondsSince(Now());
}

// The result is always false, so a spending method can log and fail in one return statement.
bool UserData::_Refuse(const char* what, int count, int held) const {
    engine::Log::Errorf("UserData: refused to spend {} {} with {} held; the caller must check first", count,
                        what, held);
    return false;
}

// Needs a rule opened by the caller. The undo keeps a reference to the field, not a copy, so the
// field must stay in place until the rule ends; for a hint count that means its map entry must not
// be erased meanwhile.
bool UserData::_SetAmount(std::string_view key, int32_t& field, int32_t value) {
    if (!_save.SetInt(std::string(key), value)) return false;
    int32_t previous = field;
    field = value;
    _save.OnUndo([&field, previous] { field = previous; });
    return true;
}

bool UserData::AddGold(int count) {
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveGold, _gold, UserMath::SaturatingAdd(_gold, count))) return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateGold(); });
    // The posted check finds the manager through a Ref when it runs and does nothing if the
    // manager is gone by then.
    engine::Ref<UserDataManager> owner(&_owner);
    _save.Post([owner] {
        UserDataManager* m = owner.Get();
        if (m && m->CheckFirstDecoBuyAble()) m->UpdateTutorial(TutorialType::DecoShop, true);
    });
    return rule.Commit();
}

bool UserData::RemoveGold(int count) {
    // A negative count is refused because subtracting it would add gold. Past this check the
    // result lies between 0 and the held amount, so plain subtraction cannot overflow. Spending
    // exactly what is held is allowed and leaves 0.
    if (count < 0 || count > _gold) return _Refuse("gold", count, _gold);
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveGold, _gold, _gold - count)) return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateGold(); });
    return rule.Commit();
}

bool UserData::AddFish(int count) {
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveFish, _fish, UserMath::SaturatingAdd(_fish, count))) return false;
    // Fish messages carry the size of the change, while the gold message only tells that the
    // amount changed.
    PostMessage(_save, [count](MessageSender& s) { s.AddFish(count); });
    return rule.Commit();
}

bool UserData::RemoveFish(int count) {
    if (count < 0 || count > _fish) return _Refuse("fish", count, _fish);
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveFish, _fish, _fish - count)) return false;
    PostMessage(_save, [count](MessageSender& s) { s.RemoveFish(count); });
    return rule.Commit();
}

bool UserData::AddDef(int count) {
    // At the maximum this returns false without an error line, and nothing is saved or posted.
    if (_def >= Constants().defense_have_max_count) return false;
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveDef, _def, UserMath::SaturatingAdd(_def, count))) return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateDef(); });
    // A gain also restarts the wait before a shield can be lost at start-up. If this write fails,
    // the return skips Commit, so the gain is not kept either.
    if (!_UpdateDefRewardTime()) return false;
    return rule.Commit();
}

bool UserData::RemoveDef(int count) {
    if (count < 0 || count > _def) return _Refuse("shields", count, _def);
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveDef, _def, _def - count)) return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateDef(); });
    return rule.Commit();
}

bool UserData::_UpdateDefRewardTime() {
    engine::DateTime now = Now();
    if (!_save.SetString(Key(DefsValue::saveDefRewardTime), DefsValue::ToTimeString(now))) return false;
    engine::DateTime previous = _defRewardTime;
    _defRewardTime = now;
    _save.OnUndo([this, previous] { _defRewardTime = previous; });
    return true;
}

// The sum is bounded only by the 32-bit limit; _maxDrawCount is not applied here.
bool UserData::AddDrawCount(int count) {
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveDrawCount, _drawCount, UserMath::SaturatingAdd(_drawCount, count)))
        return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateDrawCount(); });
    return rule.Commit();
}

bool UserData::RemoveDrawCount(int count) {
    if (count < 0 || count > _drawCount) return _Refuse("energy", count, _drawCount);
    UserSaveRule rule(_save);
    if (!_SetAmount(DefsValue::saveDrawCount, _drawCount, _drawCount - count)) return false;
    PostMessage(_save, [](MessageSender& s) { s.UpdateDrawCount(); });
    return rule.Commit();
}

void UserData::UpdateMaxDrawCount() {
    float buff = _owner.GetBuffValue(BuffType::Attempt_Max_Count_Up);
    int32_t previous = _maxDrawCount;
    // The cast drops the fraction of the buff: a base of 50 with a buff of 2.9 gives 52. The
    // maximum is derived and not saved, so it must be computed again whenever the buff changes.
    _maxDrawCount = UserMath::SaturatingAdd(Constants().attempt_max_count,
                                            UserMath::ClampToInt(static_cast<int64_t>(buff)));
    _save.OnUndo([this, previous] { _maxDrawCount = previous; });
    PostMessage(_save, [](MessageSender& s) { s.UpdateMaxDrawCount(); });
}

bool UserData::CheckDrawCard(MagnificationType magnificationType) const {
    // These thresholds must match the costs in GetDrawCard, 5 and 1: with 4 energy a single draw
    // is possible and a five-fold one is not.
    return magnificationType == MagnificationType::X5 ? _drawCount > 4 : _drawCount > 0;
}

std::vector<const Tavo::CSVData::CardData*> UserData::GetDrawCard(MagnificationType magnificationType) {
    // No energy at all gives an empty list without a log line; having 1 to 4 on a five-fold draw
    // is logged as a caller's error.
    if (_drawCount <= 0) return {};
    if (!CheckDrawCard(magnificationType)) {
        _Refuse("energy on a five-fold draw", 5, _drawCount);
        return {};
    }
    Tavo::CSVData::CSVDataManager* tables = UserServices::Tables();
    if (!tables) return {};
    // Cards first: a weight table that yields none must not cost energy.
    std::vector<const Tavo::CSVData::CardData*> cards = tables->GetDrawCardList();
    // A draw is exactly three cards; any other number gives an empty list and leaves the energy
    // alone.
    if (cards.size() != 3) return {};
    // When the energy cannot be taken, the cards already picked are dropped, so no draw goes
    // unpaid.
    if (!RemoveDrawCount(magnificationType == MagnificationType::X5 ? 5 : 1)) return {};
    return cards;
}

bool UserData::AddTutorialCount(TutorialType tutorialType) {
    auto it = _tutorialCountDic.find(tutorialType);
    if (it == _tutorialCountDic.end()) return false;
    UserSaveRule rule(_save);
    // A reference into the map, so _SetAmount updates the stored entry itself.
    int32_t& count = it->second;
    if (!_SetAmount(DefsValue::KeyOf(DefsValue::saveTutorialCount, tutorialType), count,
                    UserMath::SaturatingAdd(count, 1)))
        return false;
    return rule.Commit();
}

// A hint is due while its count is below its limit and its precondition holds. With a limit of 3,
// counts 0, 1 and 2 pass and 3 does not; a limit of 0 turns the hint off.
bool UserData::CheckTutorial(TutorialType tutorialType) const {
    auto it = _tutorialCountDic.find(tutorialType);
    if (it == _tutorialCountDic.end()) return false;
    const Tavo::CSVData::ConstantDatas& c = Constants();
    bool precondition = true;
    int limit = 0;
    switch (tutorialType) {
        case TutorialType::Inven:
            limit = c.inven_tutorial_count;
            break;
        case TutorialType::Draw:
            limit = c.draw_tutorial_count;
            break;
        case TutorialType::Cartoon:
            limit = c.cartoon_tutorial_count;
            break;
        case TutorialType::InvenCat:
        case TutorialType::CatDetail:
            // Hints about cats need at least one owned cat and share the inventory limit.
            precondition = _owner.GetDrawCatCount() != 0;
            limit = c.inven_tutorial_count;
            break;
        case TutorialType::DecoShop:
        case TutorialType::ShopDeco:
        case TutorialType::ShopDetail:
            // The shop hints wait until the first decoration can be bought; the group below waits
            // until it is owned. Both use the same limit, but each type keeps its own count.
            precondition = _owner.CheckFirstDecoBuyAble();
            limit = c.deco_tutorial_count;
            break;
        case TutorialType::DecoInven:
        case TutorialType::InvenDeco:
        case TutorialType::InvenWear:
        case TutorialType::InvenDecoClose:
            precondition = _owner.CheckHaveDeco(DefsValue::firstDecoId);
            limit = c.deco_tutorial_count;
            break;
        case TutorialType::Max:
            return false;
    }
    return precondition && it->second < limit;
}

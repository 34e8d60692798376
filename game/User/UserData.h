#pragma once
// The player's numbers and their rules: gold, fish, shields with the start-up
// loss roll, energy (the draw count) with its maximum and timed recharge, the
// fever and the tutorial hint counts. Owned by UserDataManager, which forwards
// to it; every change is saved at once and announced after its rule commits.
//
// Amounts are 32-bit: additions saturate at the limits. Spending more than is
// held (or a negative amount) is refused: nothing is spent, saved or posted, and
// an error line tells the developer which caller forgot its check.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/task/Task.h"
#include "engine/time/DateTime.h"
#include "game/CSV/CardData.h"
#include "game/Defs/GameEnums.h"

class UserDataManager;
class UserSaveContext;

class UserData {
  public:
    UserData(UserDataManager& owner, UserSaveContext& save) : _owner(owner), _save(save) {}

    // Reads every number back from SaveStore, then the shield loss roll (once per start-up).
    void Init();

    int Gold() const { return _gold; }
    int Exp() const { return _exp; }
    int Fish() const { return _fish; }
    int Def() const { return _def; }
    int DrawCount() const { return _drawCount; }
    int MaxDrawCount() const { return _maxDrawCount; }
    bool IsFever() const { return _isFever; }
    const std::map<TutorialType, int>& TutorialCountDic() const { return _tutorialCountDic; }
    // Whole seconds from now until the next recharge (negative once due), clamped to 32 bits.
    int DrawRemainTime() const;

    // Each changes one amount, saves it and posts its message; true when done and saved.
    bool AddGold(int count);     // then shows the DecoShop hint when decoration 10001 became affordable
    bool RemoveGold(int count);  // refused beyond the gold held
    bool AddFish(int count);
    bool RemoveFish(int count);  // refused beyond the fish held
    bool AddDef(int count);     // only below defense_have_max_count (false otherwise); stamps the shield time
    bool RemoveDef(int count);  // refused beyond the shields held; the shield time is kept
    bool AddDrawCount(int count);     // no cap
    bool RemoveDrawCount(int count);  // refused beyond the energy held
    // Maximum = attempt_max_count + the Attempt_Max_Count_Up buff (truncated); posts UpdateMaxDrawCount.
    void UpdateMaxDrawCount();

    bool CheckGold(int count) const { return _gold >= count; }
    // X5: more than 4 energy; X1: more than 0.
    bool CheckDrawCard(MagnificationType magnificationType) const;
    bool CheckMaxDrawCount() const { return _drawCount >= _maxDrawCount; }
    // Three cards, having spent 5 (X5) or 1 energy; empty, spending nothing, without the energy or
    // when the card table yields no card.
    std::vector<const Tavo::CSVData::CardData*> GetDrawCard(MagnificationType magnificationType);

    // The fever as a timed task for the facade to run on itself: fever on, fish_produced_per_fever fly-ins
    // 0.1 s of game time apart, each paying fishPerIcon when it lands, fever off.
    engine::Task StartFever(engine::Vec3 pos, int fishPerIcon);
    // One fever fish icon under the fever buff now: 1 + the buff (halves to even), × 5 for X5.
    int FeverFishPerIcon(MagnificationType magnificationType) const;
    // The grant of one fever fish icon priced now (FeverFishPerIcon).
    void GrantFeverFish(MagnificationType magnificationType) {
        PayFeverFish(FeverFishPerIcon(magnificationType));
    }
    // The grant of one fever fish icon of that amount, priced when the fever was owed; pays the debt down.
    void PayFeverFish(int amount);

    // Counts one completion of a hint (0 to 11) and saves it; false when it could not be saved.
    bool AddTutorialCount(TutorialType tutorialType);
    // The hint is still due: its precondition holds and its count is below its limit.
    bool CheckTutorial(TutorialType tutorialType) const;

    // The energy recharge, once a second of game time.
    void UpdateSecond();

  private:
    bool _SetAmount(std::string_view key, int32_t& field, int32_t value);
    bool _UpdateDefRewardTime();
    bool _SetDrawRewardTime(engine::DateTime time);
    engine::DateTime _ReadTime(std::string_view key, engine::DateTime absentDefault) const;
    int64_t _DrawRemainSeconds() const;
    bool _Refuse(const char* what, int count, int held) const;

    UserDataManager& _owner;
    UserSaveContext& _save;
    int32_t _gold = 0;
    int32_t _exp = 0;
    int32_t _fish = 0;
    int32_t _def = 0;
    engine::DateTime _defRewardTime;
    int32_t _drawCount = 0;
    std::map<TutorialType, int> _tutorialCountDic;
    int32_t _maxDrawCount = 0;
    engine::DateTime _drawRewardTime;
    bool _isFever = false;
    bool _loggedNoPeriod = false;
};

#pragma once
// The single entry to the player's progress: gold, fish, shields, energy with
// its recharge, fever, tutorial counts, owned and placed cats with their gold
// production, collections, and owned and applied decorations with their buffs.
// The rules live in three parts (UserData, UserCatDatas, UserDecoDatas); the
// facade adds the start-up order, the once-a-second tick, the analytics events
// and a few list queries.
//
// Progress is kept in SaveStore, one key per value, written when it changes:
// each rule is one SaveStore transaction (a kill keeps all of it or none), and
// its bus messages are posted after the commit. Reading goes back to SaveStore
// only at start-up. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/task/TaskHandle.h"
#include "game/System/Listeners.h"
#include "game/System/Singleton.h"
#include "game/User/UserCatDatas.h"
#include "game/User/UserData.h"
#include "game/User/UserDecoDatas.h"
#include "game/User/UserRewardDebt.h"
#include "game/User/UserSaveRule.h"

class UserDataManager : public BasePlatform::Pattern::SingletonMB<UserDataManager>,
                        public IUpdateMinuteListener,
                        public IUpdateSecondListener {
  public:
    UserDataManager();

    // Once per manager (a second call logs and does nothing): registers for the ticks, reads the numbers
    // (with the shield loss roll), the cats, then the decorations, in one rule; then the analytics
    // game-started event with the number of owned cats.
    void Init();
    bool IsInitialized() const { return _initialized; }
    // Energy recharge, then gold production, as one rule.
    void UpdateSecond() override;
    void UpdateMinute() override {}

    // Goods. Adds saturate at the 32-bit limit; removes beyond what is held are refused (false, nothing
    // changed). Each saves, then posts its message; true when done.
    bool AddGold(int count);
    bool RemoveGold(int count);
    bool AddFish(int count);
    bool RemoveFish(int count);
    bool AddDef(int count);  // only below defense_have_max_count
    bool RemoveDef(int count);
    bool AddDrawCount(int count);
    bool RemoveDrawCount(int count);
    int GetGold() const { return _userData.Gold(); }
    int GetFish() const { return _userData.Fish(); }
    int GetDef() const { return _userData.Def(); }
    int GetDrawCount() const { return _userData.DrawCount(); }
    int GetMaxDrawCount() const { return _userData.MaxDrawCount(); }
    // Whole seconds until the next recharge (negative once due).
    int GetDrawRemainTime() const { return _userData.DrawRemainTime(); }
    bool CheckMaxDrawCount() const { return _userData.CheckMaxDrawCount(); }
    // Recomputes the energy maximum and posts UpdateMaxDrawCount.
    void UpdateMaxDrawCount() { _userData.UpdateMaxDrawCount(); }
    bool CheckGold(int count) const { return _userData.CheckGold(count); }

    // Tutorial hints: still due; and show (isOpen) or count-and-hide (!isOpen) a due hint, posting
    // UpdateTutorial.
    bool CheckTutorial(TutorialType tutorialType) const { return _userData.CheckTutorial(tutorialType); }
    void UpdateTutorial(TutorialType tutorialType, bool isOpen);

    // Draws: enough energy; spend it and draw three cards (empty when refused).
    bool CheckDrawCard(MagnificationType magnificationType) const {
        return _userData.CheckDrawCard(magnificationType);
    }
    std::vector<const Tavo::CSVData::CardData*> GetDrawCard(MagnificationType magnificationType);
    // Fever: running; start it as a timed task of this manager (ignored, logged, while one runs).
    bool CheckFever() const { return _userData.IsFever(); }
    // Each fever fish pays what one is worth under the fever buff now; the draw that owes the fever passes
    // the amount it priced at its tap, so that what lands is what was owed.
    void StartFever(MagnificationType magnificationType, engine::Vec3 pos) {
        StartFever(pos, FeverFishPerIcon(magnificationType));
    }
    void StartFever(engine::Vec3 pos, int fishPerIcon);
    int FeverFishPerIcon(MagnificationType magnificationType) const {
        return _userData.FeverFishPerIcon(magnificationType);
    }
    // Pays one fever fish icon (priced now, or at the amount given); the fever's fly-ins call it when each
    // icon's fade ends.
    void GrantFeverFish(MagnificationType magnificationType) { _userData.GrantFeverFish(magnificationType); }
    void PayFeverFish(int amount) { _userData.PayFeverFish(amount); }

    // Rewards promised but not yet paid (see UserRewardDebt): Init pays what a killed session still owed.
    UserRewardDebt& RewardDebt() { return _debt; }
    const UserRewardDebt& RewardDebt() const { return _debt; }
    // Runs body as one rule: kept (saved, then its messages posted) when body returns true and every
    // write was saved, else rolled back. True when kept.
    bool RunRule(const std::function<bool()>& body);
    // Saves an int of the caller's own key in the open rule (alone outside one); false when refused.
    bool SaveInt(const std::string& key, int value) { return _save.SetInt(key, value); }
    // One landed icon of an owed reward: pays amount fish / one shield (below the maximum) and lowers
    // what is owed, in one rule.
    void PayOwedFish(int amount);
    void PayOwedDef();
    // True once for each spell of failing saves, the first time it is asked after the spell began: the
    // HUD tells the player that progress can't be saved.
    bool TakeSaveFailingNotice();

    // Cats and collections (UserCatDatas).
    int GetDrawCatCount() const { return _userCatDatas.GetDrawCatCount(); }
    bool CheckDrawCat() const { return _userCatDatas.CheckDrawCat(); }
    int GetCatNeedFish() const { return _userCatDatas.GetCatNeedFish(); }
    std::shared_ptr<UserCatData> DrawCat(engine::Vec3 spwanPos) { return _userCatDatas.DrawCat(spwanPos); }
    int GetDecoCatCount() const { return _userCatDatas.GetDecoCatCount(); }
    bool AddCat(int id) { return _userCatDatas.AddCat(id); }
    bool AddDecoCat(int id) { return _userCatDatas.AddDecoCat(id); }
    bool RemoveDecoCat(int id) { return _userCatDatas.RemoveDecoCat(id); }
    bool CheckDecoCat() const { return _userCatDatas.CheckDecoCat(); }
    bool CheckDecoCat(int id) const { return _userCatDatas.CheckDecoCat(id); }
    bool CheckHaveCat(int id) const { return _userCatDatas.CheckHaveCat(id); }
    // A new list of the placed cats, in owned-list order.
    std::vector<std::shared_ptr<UserCatData>> GetCatDecoList() const;
    // The owned cat with that cat id, or null.
    std::shared_ptr<UserCatData> GetCatData(int id) const { return _userCatDatas.Find(id); }
    int GoldRewardTime(int id) const { return _userCatDatas.GetGoldRewardTime(id); }
    bool GetCatCollectionReward(int id) { return _userCatDatas.GetCatCollectionReward(id); }
    std::string GetCatCollectionProgressText(int id) const {
        return _userCatDatas.GetCatCollectionProgressText(id);
    }
    bool CheckCatCollectionRewardAble(int id) const { return _userCatDatas.CheckCatCollectionRewardAble(id); }
    bool CheckCatCollectionRewardAble() const { return _userCatDatas.CheckCatCollectionRewardAble(); }
    bool CheckCatCollectionComplete(int id) const { return _userCatDatas.CheckCatCollectionComplete(id); }

    // Decorations and buffs (UserDecoDatas).
    bool CheckHaveDeco(int id) const { return _userDecoDatas.CheckHaveDeco(id); }
    bool CheckApplayDeco(DecoType decoType, int id) const {
        return _userDecoDatas.CheckApplayDeco(decoType, id);
    }
    bool CheckApplayDecoAble(DecoType decoType, int id) const {
        return _userDecoDatas.CheckApplayDecoAble(decoType, id);
    }
    bool CheckFirstDecoBuyAble() const { return _userDecoDatas.CheckFirstDecoBuyAble(); }
    int GetApplayDeco(DecoType decoType) const { return _userDecoDatas.GetApplayDecoId(decoType); }
    bool BuyDeco(int id) { return _userDecoDatas.BuyDeco(id); }
    bool AddDeco(int id) { return _userDecoDatas.AddDeco(id); }
    bool ApplyDeco(DecoType decoType, int id) { return _userDecoDatas.ApplyDeco(decoType, id); }
    bool ReleaseDeco(DecoType decoType) { return _userDecoDatas.ReleaseDeco(decoType); }
    bool ReleaseDeco(DecoType decoType, int id) { return _userDecoDatas.ReleaseDeco(decoType, id); }
    float GetBuffValue(BuffType buffType) const { return _userDecoDatas.GetBuffValue(buffType); }
    // A new list of the owned decorations of that kind, in owned-list order.
    std::vector<UserDecoData> GetDecoList(DecoType decoType) const;

    // The parts, for reading.
    const UserData& Numbers() const { return _userData; }
    const UserCatDatas& Cats() const { return _userCatDatas; }
    const UserDecoDatas& Decos() const { return _userDecoDatas; }

  protected:
    // The analytics game-finished event with the number of owned cats (only after Init).
    void OnApplicationQuit() override;
    // Unregisters from the ticks, then the singleton's own clean-up.
    void OnDestroy() override;

  private:
    UserSaveContext _save;
    UserData _userData;
    UserCatDatas _userCatDatas;
    UserDecoDatas _userDecoDatas;
    UserRewardDebt _debt;
    bool _initialized = false;
    int _toldFailingSpells = 0;
    engine::TaskHandle _fever;
};

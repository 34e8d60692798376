/*
 * Passes each change of the player's progress to the part that holds its rule, and joins steps
 * that span several parts into one UserSaveRule. The parts share the single _save context, which
 * is what lets one rule cover them all. A rule that goes out of scope without Commit is rolled
 * back, so an early return is how a change is refused here. Init comes first: it registers for the
 * ticks that drive UpdateSecond, loads the parts and settles owed rewards.
 */
#include "game/System/UserDataManager.h"

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/Defs/DefsReward.h"
#include "game/System/GamePlayManager.h"
#include "game/User/UserServices.h"

// The parts receive this manager while it is still being built, so their constructors may keep the
// reference but not call through it. _save is declared before them and therefore exists first and
// is destroyed last.
UserDataManager::UserDataManager()
    : _userData(*this, _save),
      _userCatDatas(*this, _save),
      _userDecoDatas(*this, _save),
      _debt(*this, _save) {}

void UserDataManager::Init() {
    if (_initialized) {
        engine::Log::Error("UserDataManager: Init runs once per manager; ignored");
        return;
    }
    // Set before the loading starts, so a call that came back into Init from there would be
    // refused too.
    _initialized = true;
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
    {
        // One rule: the start-up repeats the ownership keys and may take a shield; all of it or none lands.
        UserSaveRule rule(_save, UserSaveRule::Kind::Load);
        _userData.Init();
        _userCatDatas.Init();
        _userDecoDatas.Init();
        _debt.Init();
        rule.Commit();
    }
    // After the buffs are known: a steal still owed pays as its popup would have.
    _debt.Settle();
    engine::AnalyticsSdk::GameStarted(GetDrawCatCount());
}

void UserDataManager::UpdateSecond() {
    {
        UserSaveRule rule(_save);
        _userData.UpdateSecond();
        _userCatDatas.UpdateSecond();
        rule.Commit();
    }
}

bool UserDataManager::TakeSaveFailingNotice() {
    // Compares a running count with the last one told. With a count of 1 and 0 told, the first
    // call returns true and the next ones false until the count reaches 2. Two spells begun
    // between calls give one notice.
    if (_save.failingSpells() == _toldFailingSpells) return false;
    _toldFailingSpells = _save.failingSpells();
    return true;
}

bool UserDataManager::AddGold(int count) {
    return _userData.AddGold(count);
}
bool UserDataManager::RemoveGold(int count) {
    return _userData.RemoveGold(count);
}
bool UserDataManager::AddFish(int count) {
    return _userData.AddFish(count);
}
bool UserDataManager::RemoveFish(int count) {
    return _userData.RemoveFish(count);
}
bool UserDataManager::AddDef(int count) {
    return _userData.AddDef(count);
}
bool UserDataManager::RemoveDef(int count) {
    return _userData.RemoveDef(count);
}
bool UserDataManager::AddDrawCount(int count) {
    return _userData.AddDrawCount(count);
}
bool UserDataManager::RemoveDrawCount(int count) {
    return _userData.RemoveDrawCount(count);
}

void UserDataManager::UpdateTutorial(TutorialType tutorialType, bool isOpen) {
    // Tested before the count is raised, so the closing that uses up the last showing still posts
    // its message.
    if (!CheckTutorial(tutorialType)) return;
    // A count that could not be saved is not announced: the screens answer a count by closing what counted
    // it, which would count it again, and again.
    if (!isOpen && !_userData.AddTutorialCount(tutorialType)) return;
    // The values are captured by copy because the message may be delivered after this call has
    // returned.
    UserServices::PostMessage(
        _save, [tutorialType, isOpen](MessageSender& s) { s.UpdateTutorial(tutorialType, isOpen); });
}

std::vector<const Tavo::CSVData::CardData*> UserDataManager::GetDrawCard(
    MagnificationType magnificationType) {
    return _userData.GetDrawCard(magnificationType);
}

void UserDataManager::StartFever(engine::Vec3 pos, int fishPerIcon) {
    if (CheckFever()) {
        engine::Log::Error("UserDataManager: a fever is already running; the new one is ignored");
        return;
    }
    // _fever holds one task, which is why a second start is turned away above instead of replacing
    // the handle.
    _fever = StartTask(_userData.StartFever(pos, fishPerIcon));
}

bool UserDataManager::RunRule(const std::function<bool()>& body) {
    UserSaveRule rule(_save);
    if (!body || !body()) return false;
    return rule.Commit();
}

// Payment and debt change together: with 30 owed and 10 landing, either 10 fish are added and 20
// stay owed, or neither happens. Split in two, a kill in between could pay the same fish again at
// the next start.
void UserDataManager::PayOwedFish(int amount) {
    UserSaveRule rule(_save);
    if (!DefsReward::GetReward(RewardType::Fish, amount)) return;
    if (!_debt.PaidFish(amount)) return;
    rule.Commit();
}

void UserDataManager::PayOwedDef() {
    UserSaveRule rule(_save);
    AddDef(1);  // nothing at the shield maximum; the shield is settled all the same
    if (!_debt.PaidDef(1)) return;
    rule.Commit();
}

std::vector<std::shared_ptr<UserCatData>> UserDataManager::GetCatDecoList() const {
    // The list is new but its pointers lead to the live cats, whereas GetDecoList returns copies
    // of the decorations.
    std::vector<std::shared_ptr<UserCatData>> out;
    for (const auto& cat : _userCatDatas.CatList())
        if (cat->IsDecoCat()) out.push_back(cat);
    return out;
}

std::vector<UserDecoData> UserDataManager::GetDecoList(DecoType decoType) const {
    std::vector<UserDecoData> out;
    for (const UserDecoData& deco : _userDecoDatas.DecoList())
        if (deco.DecoData()->deco_type == decoType) out.push_back(deco);
    return out;
}

void UserDataManager::OnApplicationQuit() {
    if (_initialized) engine::AnalyticsSdk::GameFinished(GetDrawCatCount());
}

void UserDataManager::OnDestroy() {
    // GamePlayManager may already be gone at shutdown, hence the check. Unregistering keeps it
    // from ticking a destroyed manager.
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
    SingletonMB::OnDestroy();
}

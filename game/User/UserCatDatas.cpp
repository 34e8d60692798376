/*
 * Holds the owned cats and the collections, and runs the rules that change them. The public
 * changes share one shape: check the conditions, open a rule, write through the cat, the
 * collection or the owner, queue the message, and commit last. An early return after the rule is
 * opened leaves it uncommitted. Prices and drawing depend on the owned list, while room on the map
 * depends on the placed flags of the cats in it. UpdateSecond passes the regular tick on to each
 * cat.
 */
#include "game/User/UserCatDatas.h"

#include <limits>

#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsReward.h"
#include "game/Defs/DefsValue.h"
#include "game/System/UserDataManager.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/User/UserServices.h"

using UserServices::Constants;
using UserServices::PostMessage;
using UserServices::Tables;

void UserCatDatas::Init() {
    // Both lists are rebuilt from nothing, so a second Init does not duplicate entries; without
    // tables they stay empty.
    _catList.clear();
    _collectionList.clear();
    Tavo::CSVData::CSVDataManager* tables = Tables();
    if (!tables) return;
    // The presence of the key alone marks a cat as owned; its stored value is not read.
    for (const Tavo::CSVData::CatData* row : tables->GetCatDatas())
        if (engine::SaveStore::HasKey(DefsValue::KeyOf(DefsValue::saveCat, row->id))) _AddCat(row);
    for (const Tavo::CSVData::CatCollectionData* row : tables->GetCatCollectionDataAll()) {
        UserCatCollectionData collection;
        collection.Init(row);
        _collectionList.push_back(collection);
    }
}

// Does not look for duplicates: AddCat checks first, DrawCat draws from the unowned cats, and Init
// visits each table row once. The key is written before the list grows, so a failed write leaves
// the list as it was.
std::shared_ptr<UserCatData> UserCatDatas::_AddCat(const Tavo::CSVData::CatData* catData) {
    if (!catData) return nullptr;
    if (!_save.SetInt(DefsValue::KeyOf(DefsValue::saveCat, catData->id), catData->id)) return nullptr;
    auto cat = std::make_shared<UserCatData>();
    cat->Init(catData);
    _catList.push_back(cat);
    // Removes the last entry, which is this cat only while anything appended later has been undone
    // before it.
    _save.OnUndo([this] { _catList.pop_back(); });
    return cat;
}

std::shared_ptr<UserCatData> UserCatDatas::Find(int id) const {
    for (const auto& cat : _catList)
        if (cat->CatData()->id == id) return cat;
    return nullptr;
}

// The function keeps this pointer and looks at the live list, so it must not outlive this object.
std::function<bool(int)> UserCatDatas::_HaveCat() const {
    return [this](int id) { return CheckHaveCat(id); };
}

bool UserCatDatas::AddCat(int id) {
    Tavo::CSVData::CSVDataManager* tables = Tables();
    const Tavo::CSVData::CatData* row = tables ? tables->GetCatData(id) : nullptr;
    // One test covers both refusals, and the row tells the log which of them it was.
    if (!row || CheckHaveCat(id)) {
        engine::Log::Errorf("UserCatDatas: AddCat({}) refused: {}", id,
                            row ? "already owned" : "no such cat");
        return false;
    }
    UserSaveRule rule(_save);
    if (!_AddCat(row)) return false;
    return rule.Commit();
}

bool UserCatDatas::AddDecoCat(int id) {
    std::shared_ptr<UserCatData> cat = Find(id);
    if (!cat || cat->IsDecoCat()) return false;
    UserSaveRule rule(_save);
    // UpdateDecoCat opens a rule of its own on the same save, inside the one opened here; the
    // message is queued before the outer commit.
    if (!cat->UpdateDecoCat(_save, true)) return false;
    PostMessage(_save, [id](MessageSender& s) { s.AddDecoCat(id); });
    return rule.Commit();
}

bool UserCatDatas::RemoveDecoCat(int id) {
    std::shared_ptr<UserCatData> cat = Find(id);
    if (!cat || !cat->IsDecoCat()) return false;
    UserSaveRule rule(_save);
    if (!cat->UpdateDecoCat(_save, false)) return false;
    PostMessage(_save, [id](MessageSender& s) { s.RemoveDecoCat(id); });
    return rule.Commit();
}

int UserCatDatas::GetDecoCatCount() const {
    int count = 0;
    for (const auto& cat : _catList) count += cat->IsDecoCat() ? 1 : 0;
    return count;
}

int UserCatDatas::GetGoldRewardTime(int id) const {
    std::shared_ptr<UserCatData> cat = Find(id);
    return cat && cat->IsDecoCat() ? cat->GoldRewardTime() : 0;
}

bool UserCatDatas::CheckDecoCat() const {
    return GetDecoCatCount() < Constants().deco_cat_max_count;
}

bool UserCatDatas::CheckDecoCat(int id) const {
    std::shared_ptr<UserCatData> cat = Find(id);
    return cat && cat->IsDecoCat();
}

bool UserCatDatas::CheckHaveCat(int id) const {
    return Find(id) != nullptr;
}

// The price depends on how many cats are owned, not on which: with 3 owned, the row for 3 is used.
int UserCatDatas::GetCatNeedFish() const {
    Tavo::CSVData::CSVDataManager* tables = Tables();
    const Tavo::CSVData::CatSummonData* price =
        tables ? tables->GetCatSummonData(GetDrawCatCount()) : nullptr;
    if (price) return price->need_fish;
    engine::Log::Errorf("UserCatDatas: no CatSummonData row for {} owned cats; no cat can be summoned",
                        GetDrawCatCount());
    return std::numeric_limits<int>::max();
}

bool UserCatDatas::CheckDrawCat() const {
    Tavo::CSVData::CSVDataManager* tables = Tables();
    if (!tables) return false;
    for (const Tavo::CSVData::CatData* row : tables->GetCatDatas())
        if (!CheckHaveCat(row->id)) return true;
    return false;
}

// Everything that can refuse the summon without a change is checked before the rule opens, so
// those paths spend nothing.
std::shared_ptr<UserCatData> UserCatDatas::DrawCat(engine::Vec3 spwanPos) {
    Tavo::CSVData::CSVDataManager* tables = Tables();
    if (!tables || !CheckDrawCat()) return nullptr;
    // The row is tested itself instead of relying on GetCatNeedFish: a fish count saturated at the
    // 32-bit maximum would not be below the maximum which that method returns for a missing row.
    const Tavo::CSVData::CatSummonData* priceRow = tables->GetCatSummonData(GetDrawCatCount());
    if (!priceRow) {
        GetCatNeedFish();  // says why
        return nullptr;
    }
    const int price = priceRow->need_fish;
    if (_owner.GetFish() < price) return nullptr;
    // The table needs the owned ids to leave those cats out of the draw.
    std::vector<int> owned;
    owned.reserve(_catList.size());
    for (const auto& cat : _catList) owned.push_back(cat->CatData()->id);
    const Tavo::CSVData::CatData* row = tables->GetDrawCat(owned);
    if (!row) return nullptr;

    UserSaveRule rule(_save);
    // The fish go first, inside the rule; when a later step fails, the rule is left without a
    // commit, so the price does not stand alone.
    if (!_owner.RemoveFish(price)) return nullptr;
    std::shared_ptr<UserCatData> cat = _AddCat(row);
    if (!cat) return nullptr;
    // The new cat is already in the list, but this counts placed cats only. With a maximum of 5, 4
    // placed cats leave room for it and 5 do not; then the cat is still owned, just not placed.
    if (CheckDecoCat()) {
        if (!cat->UpdateDecoCat(_save, true)) return nullptr;
        PostMessage(_save, [cat, spwanPos](MessageSender& s) { s.DrawCat(cat, spwanPos); });
    } else {
        _save.Post([] { ToastMessage::Show("Pell ghost is placed to the maximum quantity."); });
    }
    if (!rule.Commit()) return nullptr;
    return cat;
}

// The pointer leads into _collectionList and holds only until Init refills that list.
const UserCatCollectionData* UserCatDatas::_FindCollection(int id) const {
    for (const UserCatCollectionData& collection : _collectionList)
        if (collection.CollectionData() && collection.CollectionData()->id == id) return &collection;
    return nullptr;
}

UserCatCollectionData* UserCatDatas::_FindCollection(int id) {
    for (UserCatCollectionData& collection : _collectionList)
        if (collection.CollectionData() && collection.CollectionData()->id == id) return &collection;
    return nullptr;
}

// Marking the reward taken and paying it share one rule, so a payment that fails returns before
// the commit that would make the mark final.
bool UserCatDatas::GetCatCollectionReward(int id) {
    UserCatCollectionData* collection = _FindCollection(id);
    if (!collection || !collection->CheckRewardAble(_HaveCat())) return false;
    // This refers to the table row, not to the list entry, and gives the reward's type, id and
    // amount.
    const Tavo::CSVData::CatCollectionData& row = *collection->CollectionData();
    UserSaveRule rule(_save);
    if (!collection->GetReward(_save)) return false;
    if (!DefsReward::GetReward(row.reward_type, row.reward_id, row.reward_amount)) return false;
    PostMessage(_save, [id](MessageSender& s) { s.GetCatCollectionReward(id); });
    return rule.Commit();
}

std::string UserCatDatas::GetCatCollectionProgressText(int id) const {
    const UserCatCollectionData* collection = _FindCollection(id);
    return collection ? collection->GetCatCollectionProgressText(_HaveCat()) : std::string();
}

bool UserCatDatas::CheckCatCollectionRewardAble(int id) const {
    const UserCatCollectionData* collection = _FindCollection(id);
    return collection && collection->CheckRewardAble(_HaveCat());
}

bool UserCatDatas::CheckCatCollectionRewardAble() const {
    for (const UserCatCollectionData& collection : _collectionList)
        if (collection.CheckRewardAble(_HaveCat())) return true;
    return false;
}

// Complete means claimed: a collection whose cats are all owned but whose reward is still waiting
// gives false.
bool UserCatDatas::CheckCatCollectionComplete(int id) const {
    const UserCatCollectionData* collection = _FindCollection(id);
    return collection && collection->IsReward();
}

// The loop walks the live list, so nothing reached from ProductGold may add or remove a cat.
void UserCatDatas::UpdateSecond() {
    for (const auto& cat : _catList) cat->ProductGold(_save);
}

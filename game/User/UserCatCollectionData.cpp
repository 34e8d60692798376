/*
 * Keeps a collection's taken flag in step with its save key: Init reads the key, and GetReward
 * writes it before it changes the flag. Cat ownership is asked through the haveCat callback, so no
 * cat list is held here. GetReward neither tests ownership nor pays anything, so its caller must
 * call CheckRewardAble first and pay the reward itself.
 */
#include "game/User/UserCatCollectionData.h"

#include <fmt/format.h>

#include "engine/save/SaveStore.h"
#include "game/Defs/DefsValue.h"
#include "game/User/UserSaveRule.h"

void UserCatCollectionData::Init(const Tavo::CSVData::CatCollectionData* collectionData) {
    _collectionData = collectionData;
    _isReward = _collectionData && engine::SaveStore::GetInt(SaveCollectionKey(), 0) == 1;
}

std::string UserCatCollectionData::SaveCollectionKey() const {
    return DefsValue::KeyOf(DefsValue::saveCatCollection, _collectionData ? _collectionData->id : 0);
}

bool UserCatCollectionData::CheckRewardAble(const std::function<bool(int catId)>& haveCat) const {
    if (_isReward || !_collectionData) return false;
    for (int id : _collectionData->CatList())
        if (!haveCat(id)) return false;
    return true;
}

std::string UserCatCollectionData::GetCatCollectionProgressText(
    const std::function<bool(int catId)>& haveCat) const {
    if (!_collectionData) return {};
    const std::vector<int>& cats = _collectionData->CatList();
    int owned = 0;
    for (int id : cats) owned += haveCat(id) ? 1 : 0;
    return fmt::format("{}/{}", owned, cats.size());
}

bool UserCatCollectionData::GetReward(UserSaveContext& save) {
    if (!_collectionData) return false;
    UserSaveRule rule(save);
    if (!save.SetInt(SaveCollectionKey(), 1)) return false;
    bool previous = _isReward;
    _isReward = true;
    // The undo keeps this pointer, so the object must not move or die while the rule can still be
    // undone.
    save.OnUndo([this, previous] { _isReward = previous; });
    return rule.Commit();
}

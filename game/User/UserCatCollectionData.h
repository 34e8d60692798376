#pragma once
// One cat collection and whether its one-time reward has been taken.
#include <functional>
#include <string>

#include "game/CSV/CatCollectionData.h"

class UserSaveContext;

class UserCatCollectionData {
  public:
    // Keeps the row; taken = "SaveCatCollection_{id}" is 1.
    void Init(const Tavo::CSVData::CatCollectionData* collectionData);

    const Tavo::CSVData::CatCollectionData* CollectionData() const { return _collectionData; }
    bool IsReward() const { return _isReward; }
    // "SaveCatCollection_{id}".
    std::string SaveCollectionKey() const;

    // Not taken, and every cat of the collection is owned (haveCat); a collection without cats is claimable.
    bool CheckRewardAble(const std::function<bool(int catId)>& haveCat) const;
    // "{owned}/{size}" of the collection's cats, whether or not the reward is taken.
    std::string GetCatCollectionProgressText(const std::function<bool(int catId)>& haveCat) const;
    // Marks the reward taken and saves it, in the open rule of save; false when not saved.
    bool GetReward(UserSaveContext& save);

  private:
    const Tavo::CSVData::CatCollectionData* _collectionData = nullptr;
    bool _isReward = false;
};

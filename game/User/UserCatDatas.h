#pragma once
// The cats the player owns and the progress of the cat collections. Cats are
// summoned for fish, up to deco_cat_max_count of them are placed on the map
// and every placed cat produces gold; a collection pays its reward once when
// all of its cats are owned and the player claims it. Owned by UserDataManager.
//
// The owned list: the cats found at start-up in "CatData" table order, then
// those summoned since, in summon order; a cat id appears at most once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/User/UserCatCollectionData.h"
#include "game/User/UserCatData.h"

class UserDataManager;
class UserSaveContext;

class UserCatDatas {
  public:
    UserCatDatas(UserDataManager& owner, UserSaveContext& save) : _owner(owner), _save(save) {}

    // Owns every cat whose "SaveCat_{id}" exists (rewriting the key), in table order; one entry per
    // collection.
    void Init();

    const std::vector<std::shared_ptr<UserCatData>>& CatList() const { return _catList; }
    const std::vector<UserCatCollectionData>& CollectionList() const { return _collectionList; }
    // The owned cat with that cat id, or null.
    std::shared_ptr<UserCatData> Find(int id) const;

    // Owns the cat of that id without a summon; false for an unknown or already owned cat.
    bool AddCat(int id);
    // Places / unplaces an owned cat (no limit check: callers check CheckDecoCat() first); posts AddDecoCat /
    // RemoveDecoCat. False (nothing posted) when not owned, already in that state, or not saved.
    bool AddDecoCat(int id);
    bool RemoveDecoCat(int id);
    int GetDecoCatCount() const;
    // The placed cat's seconds into its gold period, else 0.
    int GetGoldRewardTime(int id) const;
    // Room for one more placed cat (placed count below deco_cat_max_count).
    bool CheckDecoCat() const;
    // That owned cat is placed.
    bool CheckDecoCat(int id) const;
    bool CheckHaveCat(int id) const;

    // The summon: spends the price in fish, draws an unowned cat by weight and owns it; placed (and DrawCat
    // posted) when there is room, else the toast "Pell ghost is placed to the maximum quantity.". One rule.
    // Null, spending nothing, without the fish, with every cat owned, without a price row or a drawable cat.
    std::shared_ptr<UserCatData> DrawCat(engine::Vec3 spwanPos);
    // need_fish of the price row for the owned count; without that row an error line and the 32-bit
    // maximum, so no summon is ever afforded.
    int GetCatNeedFish() const;
    int GetDrawCatCount() const { return static_cast<int>(_catList.size()); }
    // Some "CatData" row is not owned yet (false for an empty table).
    bool CheckDrawCat() const;

    // Claims a claimable collection: marks it taken and pays its reward in one rule, then posts
    // GetCatCollectionReward. False (nothing changed) when unknown or not claimable.
    bool GetCatCollectionReward(int id);
    std::string GetCatCollectionProgressText(int id) const;  // "" for an unknown collection
    bool CheckCatCollectionRewardAble(int id) const;         // false for an unknown collection
    bool CheckCatCollectionRewardAble() const;               // any collection claimable
    bool CheckCatCollectionComplete(int id) const;           // known and taken

    // Gold production of every owned cat, in owned-list order.
    void UpdateSecond();

  private:
    std::shared_ptr<UserCatData> _AddCat(const Tavo::CSVData::CatData* catData);
    const UserCatCollectionData* _FindCollection(int id) const;
    UserCatCollectionData* _FindCollection(int id);
    std::function<bool(int)> _HaveCat() const;

    UserDataManager& _owner;
    UserSaveContext& _save;
    std::vector<std::shared_ptr<UserCatData>> _catList;
    std::vector<UserCatCollectionData> _collectionList;
};

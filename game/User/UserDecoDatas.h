#pragma once
// The decorations the player owns, the one applied per kind (tomb, theme,
// object) and the buffs. Every owned decoration with a buff raises that buff
// for good, applied or not: buffs come from owning and never go down. Owned by
// UserDataManager.
//
// The owned list: those owned at start-up in ascending `order`, then purchases
// in purchase order; a decoration appears at most once.
#include <map>
#include <vector>

#include "game/CSV/DecoData.h"
#include "game/Defs/TableEnums.h"

class UserDataManager;
class UserSaveContext;

// One owned decoration: its table row (alive while the table store lives).
class UserDecoData {
  public:
    void Init(const Tavo::CSVData::DecoData* decoData) { _decoData = decoData; }
    const Tavo::CSVData::DecoData* DecoData() const { return _decoData; }

  private:
    const Tavo::CSVData::DecoData* _decoData = nullptr;
};

class UserDecoDatas {
  public:
    UserDecoDatas(UserDataManager& owner, UserSaveContext& save) : _owner(owner), _save(save) {}

    // Owns every decoration that is saved or free (writing its key), then reads the applied one per kind:
    // tomb 10010, theme 20005 and object none when nothing is saved. A saved id that names no decoration of
    // that kind is logged and the kind's default used.
    void Init();

    const std::vector<UserDecoData>& DecoList() const { return _decoList; }
    // The summed buff of the owned decorations; 0 when none has it.
    float GetBuffValue(BuffType buffType) const;

    // Owns the decoration without payment and posts BuyDeco; false for an unknown or owned one.
    bool AddDeco(int id);
    // The purchase, one rule: spends unlock_need_gold, owns it, posts BuyDeco, shows "Your purchase has been
    // completed". Refused (false, nothing spent or shown) for an unknown or owned decoration or without the
    // gold.
    bool BuyDeco(int id);
    // Makes id the kind's applied decoration (ownership is the inventory's check), saves it, posts ApplyDeco.
    bool ApplyDeco(DecoType decoType, int id);
    // Takes off the kind's applied decoration, saves 0, posts ReleaseDeco with id 0; false when none.
    bool ReleaseDeco(DecoType decoType);
    // The same only when id is the kind's applied one, posting ReleaseDeco with id.
    bool ReleaseDeco(DecoType decoType, int id);

    bool CheckHaveDeco(int id) const;
    bool CheckApplayDeco(DecoType decoType, int id) const;      // id is the kind's applied one
    bool CheckApplayDecoAble(DecoType decoType, int id) const;  // the kind has none applied, or another
    int GetApplayDecoId(DecoType decoType) const;               // 0 for none
    // Decoration 10001 is not owned and the gold covers its price (false, logged once, without that row).
    bool CheckFirstDecoBuyAble() const;

  private:
    bool _AddDeco(const Tavo::CSVData::DecoData* decoData);
    void _LoadApplyDeco(DecoType decoType, int defaultId);
    void _UpdateStat(BuffType buffType);
    bool _SetApplied(DecoType decoType, int id);

    UserDataManager& _owner;
    UserSaveContext& _save;
    std::vector<UserDecoData> _decoList;
    std::map<BuffType, float> _buffDic;
    std::map<DecoType, int> _applyDecoDic;
    mutable bool _loggedNoFirstDeco = false;
};

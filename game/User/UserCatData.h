#pragma once
// One owned cat: its table row, whether it is placed on the map, and the start
// of its current gold period. Held by shared_ptr (the play mode and the draw
// message keep it too); only the owned-cat list (UserCatDatas) changes it, in
// the rule it is running.
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"
#include "game/CSV/CatData.h"

class UserSaveContext;

class UserCatData {
  public:
    // Keeps the row; placed = "SaveDecoCat_{id}" is 1; the period start is "SaveCatGold_{id}", or now when
    // absent, unreadable (logged) or after now (the clock went back; logged). The default is not written.
    void Init(const Tavo::CSVData::CatData* catData);

    // The cat's row (alive while the table store lives).
    const Tavo::CSVData::CatData* CatData() const { return _catData; }
    bool IsDecoCat() const { return _isDecoCat; }
    // Whole seconds from the period start to now, clamped to 32 bits.
    int GoldRewardTime() const;
    // The same in 64 bits.
    int64_t GoldRewardSeconds() const;

    // Placing starts a fresh period now (saved) and saves "SaveDecoCat_{id}" = 1; unplacing deletes that key
    // (the period start stays until the next placing). In the open rule of save; false when not saved.
    bool UpdateDecoCat(UserSaveContext& save, bool isDecoCat);
    // Pays the completed gold periods of a placed cat whose actor is on the map (once a second), moves the
    // period start on by those periods and asks for its gold pop-up and gauge.
    void ProductGold(UserSaveContext& save);

  private:
    std::string _SaveProductKey() const;
    std::string _SaveDecoKey() const;
    bool _SetPeriodStart(UserSaveContext& save, engine::DateTime start);

    const Tavo::CSVData::CatData* _catData = nullptr;
    bool _isDecoCat = false;
    engine::DateTime _goldRewardTime;
    bool _loggedNoPeriod = false;
};

#pragma once
// One steal target of table "EnemyData".
#include <string>
#include <string_view>

#include "game/CSV/BaseCSVData.h"
#include "game/CSV/BaseCsvDatas.h"

namespace Tavo::CSVData {

// icon_path and icon_name are the enemy's profile icon.
class EnemyData : public BaseIconData {
  public:
    static constexpr std::string_view TableName = "EnemyData";

    std::string nickname;  // shown unchanged, not a localisation key
    int min_fish = 0;      // the stolen amount is drawn from min_fish to max_fish, both included
    int max_fish = 0;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseIconData::Fields(v, r);
        v("nickname", r.nickname);
        v("min_fish", r.min_fish);
        v("max_fish", r.max_fish);
    }
};

class EnemyDatas : public BaseCsvDatas<EnemyData> {};

}  // namespace Tavo::CSVData

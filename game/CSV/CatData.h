#pragma once
// One cat of table "CatData", its summon price by owned count ("CatSummonData")
// and its draw weight ("CatWeightData").
#include <string>
#include <string_view>

#include "game/CSV/BaseCSVData.h"
#include "game/CSV/BaseCsvDatas.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {

// prefab_path and prefab_name are the skin group and skin name of the cat's skeleton.
class CatData : public BasePrefabData {
  public:
    static constexpr std::string_view TableName = "CatData";

    GradeType grade{};
    std::string local_name;
    std::string local_desc;
    std::string icon_path;
    std::string icon_name;
    int product_gold = 0;      // gold per completed production period while placed
    int product_gold_sec = 0;  // length of the production period, seconds

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BasePrefabData::Fields(v, r);
        v("grade", r.grade);
        v("local_name", r.local_name);
        v("local_desc", r.local_desc);
        v("icon_path", r.icon_path);
        v("icon_name", r.icon_name);
        v("product_gold", r.product_gold);
        v("product_gold_sec", r.product_gold_sec);
    }
};

// The price of the next cat when `count` cats are owned; no id.
class CatSummonData : public BaseCSVData {
  public:
    static constexpr std::string_view TableName = "CatSummonData";

    int count = 0;
    int need_fish = 0;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("count", r.count);
        v("need_fish", r.need_fish);
    }
};

// id is a cat id; weight is its draw weight.
class CatWeightData : public BaseData {
  public:
    static constexpr std::string_view TableName = "CatWeightData";

    float weight = 0.0f;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("weight", r.weight);
    }
};

class CatDatas : public BaseCsvDatas<CatData> {};
class CatSummonDatas : public BaseCsvDatas<CatSummonData> {};
class CatWeightDatas : public BaseCsvDatas<CatWeightData> {};

}  // namespace Tavo::CSVData

#pragma once
// One collection of table "CatCollectionData": up to five cats and a one-time reward.
#include <string_view>
#include <vector>

#include "game/CSV/BaseCSVData.h"
#include "game/CSV/BaseCsvDatas.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {

class CatCollectionData : public BaseData {
  public:
    static constexpr std::string_view TableName = "CatCollectionData";

    int cat_id_1 = 0;  // 0 is an empty place
    int cat_id_2 = 0;
    int cat_id_3 = 0;
    int cat_id_4 = 0;
    int cat_id_5 = 0;
    RewardType reward_type{};
    int reward_id = 0;  // carried to the payment, which does not use it
    int reward_amount = 0;

    // The non-zero cat ids in column order. Built on the first read and kept while
    // non-empty (later changes to cat_id_N are not seen); an empty one is rebuilt at every read.
    const std::vector<int>& CatList() const;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("cat_id_1", r.cat_id_1);
        v("cat_id_2", r.cat_id_2);
        v("cat_id_3", r.cat_id_3);
        v("cat_id_4", r.cat_id_4);
        v("cat_id_5", r.cat_id_5);
        v("reward_type", r.reward_type);
        v("reward_id", r.reward_id);
        v("reward_amount", r.reward_amount);
    }

  private:
    mutable std::vector<int> _catList;
};

class CatCollectionDatas : public BaseCsvDatas<CatCollectionData> {};

}  // namespace Tavo::CSVData

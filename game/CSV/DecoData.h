#pragma once
// One decoration of table "DecoData".
#include <string>
#include <string_view>

#include "game/CSV/BaseCSVData.h"
#include "game/CSV/BaseCsvDatas.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {

class DecoData : public BaseData {
  public:
    static constexpr std::string_view TableName = "DecoData";

    int order = 0;  // display and ownership order, ascending
    DecoType deco_type{};
    BuffType buff_type{};  // the buff that owning it gives
    // Attempt_Max_Count_Up: extra energy; other buffs: ten-thousandths of a multiplier.
    int value = 0;
    int unlock_need_gold = 0;  // 0: free, owned from the start and not in the shop
    std::string local_name;
    std::string local_desc;  // shown for themes and objects
    std::string icon_path;
    std::string icon_name;
    // Tomb: atlas and sprite of the tomb; theme: prefab_name is the background texture;
    // object: folder and file name of the object's template.
    std::string prefab_path;
    std::string prefab_name;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("order", r.order);
        v("deco_type", r.deco_type);
        v("buff_type", r.buff_type);
        v("value", r.value);
        v("unlock_need_gold", r.unlock_need_gold);
        v("local_name", r.local_name);
        v("local_desc", r.local_desc);
        v("icon_path", r.icon_path);
        v("icon_name", r.icon_name);
        v("prefab_path", r.prefab_path);
        v("prefab_name", r.prefab_name);
    }
};

class DecoDatas : public BaseCsvDatas<DecoData> {};

}  // namespace Tavo::CSVData

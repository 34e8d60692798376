#pragma once
// One card of table "CardData", and the card's draw weight of table "CardDrawWeightData".
#include <string>
#include <string_view>

#include "game/CSV/BaseCSVData.h"
#include "game/CSV/BaseCsvDatas.h"
#include "game/Defs/TableEnums.h"

namespace Tavo::CSVData {

class CardData : public BaseData {
  public:
    static constexpr std::string_view TableName = "CardData";

    CardType card_type{};  // the forced draws take the first card of a kind
    int reward_fish = 0;   // fish paid in a draw; 0 or less pays nothing
    std::string local_name;
    std::string local_desc;
    std::string icon_path;  // atlas of the card face
    std::string icon_name;  // sprite of the card face (fever cards have a face of their own)

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("card_type", r.card_type);
        v("reward_fish", r.reward_fish);
        v("local_name", r.local_name);
        v("local_desc", r.local_desc);
        v("icon_path", r.icon_path);
        v("icon_name", r.icon_name);
    }
};

// id is a card id; weight is its draw weight.
class CardDrawWeightData : public BaseData {
  public:
    static constexpr std::string_view TableName = "CardDrawWeightData";

    float weight = 0.0f;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        BaseData::Fields(v, r);
        v("weight", r.weight);
    }
};

class CardDatas : public BaseCsvDatas<CardData> {};
class CardDrawWeightDatas : public BaseCsvDatas<CardDrawWeightData> {};

}  // namespace Tavo::CSVData

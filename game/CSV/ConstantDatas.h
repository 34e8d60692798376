#pragma once
// The single record of tuning numbers, table "ConstantDatas", written as an
// id/value CSV text (one line per field: its name, then its value).
#include <string_view>

namespace Tavo::CSVData {

class ConstantDatas {
  public:
    static constexpr std::string_view TableName = "ConstantDatas";

    int attempt_max_count = 0;                 // base energy maximum
    int attempt_charging_time_sec = 0;         // seconds per recharge step
    int attempt_charging_per_num_of_time = 0;  // energy per recharge step
    int deco_cat_max_count = 0;                // most cats placed at once
    int fish_produced_per_fever = 0;           // fever fish icons per fever
    float defense_check_weight = 0.0f;         // chance, 0 to 1, of losing a shield at start-up
    int defense_have_max_count = 0;            // shields are added only below this
    int defense_check_min = 0;                 // minutes since the last shield change before that loss
    float first_card_multiple = 0.0f;          // weight factor of the first card once one card is drawn
    float second_card_multiple = 0.0f;         // weight factor of the first card once two are drawn
    int start_draw_count = 0;                  // energy of a new player
    int draw_tutorial_count = 0;
    int inven_tutorial_count = 0;
    int cartoon_tutorial_count = 0;
    int deco_tutorial_count = 0;
    int fever_force_event_count = 0;  // the draw (from 0) that is a forced fever draw
    int steal_force_event_count = 0;
    int def_force_event_count = 0;

    template <class V, class Self>
    static void Fields(V&& v, Self& r) {
        v("attempt_max_count", r.attempt_max_count);
        v("attempt_charging_time_sec", r.attempt_charging_time_sec);
        v("attempt_charging_per_num_of_time", r.attempt_charging_per_num_of_time);
        v("deco_cat_max_count", r.deco_cat_max_count);
        v("fish_produced_per_fever", r.fish_produced_per_fever);
        v("defense_check_weight", r.defense_check_weight);
        v("defense_have_max_count", r.defense_have_max_count);
        v("defense_check_min", r.defense_check_min);
        v("first_card_multiple", r.first_card_multiple);
        v("second_card_multiple", r.second_card_multiple);
        v("start_draw_count", r.start_draw_count);
        v("draw_tutorial_count", r.draw_tutorial_count);
        v("inven_tutorial_count", r.inven_tutorial_count);
        v("cartoon_tutorial_count", r.cartoon_tutorial_count);
        v("deco_tutorial_count", r.deco_tutorial_count);
        v("fever_force_event_count", r.fever_force_event_count);
        v("steal_force_event_count", r.steal_force_event_count);
        v("def_force_event_count", r.def_force_event_count);
    }
};

}  // namespace Tavo::CSVData

/*
 * Checks the content rules against tables built in memory, without reading files. ValidTables()
 * makes a complete set that must give no issues at all; each case then takes a fresh set, changes
 * it through a small function and expects CheckContent to report the given rule, table, row and
 * field. The clean set is the ground for the rest: if it had an issue of its own, a case could
 * pass without its change doing anything. Rows are positions in the vectors counted from 0, and -1
 * stands for a fault of the table as a whole, so reordering the fixture's rows means updating the
 * cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tools/TableImporter/ContentRules.h"

using namespace Tavo::CSVData;
using TableImport::CheckContent;
using TableImport::ContentIssue;
using TableImport::ContentTables;

namespace {

// The smallest set of tables that keeps every rule; each case below breaks one.
ContentTables ValidTables() {
    ContentTables t;
    // Ids run from 1 while rows run from 0, so cat 3 is row 2 in both the cats and their weights.
    for (int i = 1; i <= 24; ++i) {
        CatData c;
        c.id = i;
        c.prefab_path = "normal";
        c.prefab_name = "cat";
        // Cats 23 and 24 (rows 22 and 23) are the only Special ones; the one_grade case turns
        // exactly these two to Normal.
        c.grade = i > 22 ? GradeType::Special : GradeType::Normal;
        c.local_name = "Cat_Name";
        c.icon_path = "InvenShop";
        c.icon_name = "cat";
        c.product_gold = 5;
        c.product_gold_sec = 10;
        t.cats.push_back(c);
        // Every cat gets a weight row with its own id, because the cat-weights rule looks for
        // partners in both directions.
        CatWeightData w;
        w.id = i, w.weight = 1.0f;
        t.catWeights.push_back(w);
    }
    // One price for each count from 0 to the 24 cats, so 25 rows whose row number equals the
    // count. The price rises with it: 10 at 0, 45 at 7, 130 at 24. That is why 11 in row 7 is a
    // falling price.
    for (int count = 0; count <= 24; ++count) {
        CatSummonData s;
        s.count = count, s.need_fish = 10 + 5 * count;
        t.catSummons.push_back(s);
    }
    // Two cats are named here; collection_without_cats clears both, and collection_names_no_cat
    // fills a further slot with an id that no cat has.
    CatCollectionData col;
    col.id = 1, col.cat_id_1 = 1, col.cat_id_2 = 2, col.reward_type = RewardType::Gold,
    col.reward_amount = 100;
    t.catCollections.push_back(col);
    // One card of each kind, so changing the type of a single card is enough to leave a kind
    // without any.
    const std::pair<CardType, float> cards[] = {
        {CardType::Normal, 5.0f}, {CardType::Fever, 1.0f}, {CardType::Atk, 1.0f}, {CardType::Def, 1.0f}};
    int id = 1;
    for (auto [type, weight] : cards) {
        CardData c;
        c.id = id, c.card_type = type, c.reward_fish = 3, c.local_name = "Card", c.icon_path = "Card",
        c.icon_name = "c";
        t.cards.push_back(c);
        CardDrawWeightData w;
        // The card above has already used this id; it moves on only here, after both rows of the
        // pair have it.
        w.id = id++, w.weight = weight;
        t.cardWeights.push_back(w);
    }
    // Three rows are just enough: the too_few_enemies case removes one.
    for (int i = 1; i <= 3; ++i) {
        EnemyData e;
        e.id = i, e.icon_path = "Main2", e.icon_name = "enemy", e.nickname = "Rival", e.min_fish = 10,
        e.max_fish = 20;
        t.enemies.push_back(e);
    }
    // Holds just the columns that differ between decorations; the loop below fills in the rest.
    struct D {
        int id, order;
        DecoType type;
        BuffType buff;
        int value, price;
    };
    // The order column is the row plus one. 10001 is the first priced tomb, and it is cheaper than
    // 10002 (100 against 300) and comes before it; the deco-first cases upset one of these at a
    // time. Each buff other than None occurs once, so changing the buff of 30003 leaves the table
    // with no Mul_Steal_Fish.
    const D decos[] = {{10010, 1, DecoType::Tomb, BuffType::None, 0, 0},
                       {10001, 2, DecoType::Tomb, BuffType::Mul_Fish_Get, 1000, 100},
                       {10002, 3, DecoType::Tomb, BuffType::None, 0, 300},
                       {20005, 4, DecoType::Theme, BuffType::None, 0, 0},
                       {30001, 5, DecoType::Object, BuffType::Attempt_Max_Count_Up, 5, 500},
                       {30002, 6, DecoType::Object, BuffType::Mul_Fever_Fish, 500, 600},
                       {30003, 7, DecoType::Object, BuffType::Mul_Steal_Fish, 500, 700}};
    for (const D& d : decos) {
        DecoData row;
        row.id = d.id, row.order = d.order, row.deco_type = d.type, row.buff_type = d.buff,
        row.value = d.value;
        row.unlock_need_gold = d.price, row.local_name = "Deco", row.icon_path = "Deco",
        row.icon_name = "deco";
        // The path's form depends on the kind: tombs name "Map", which tomb_sprite_atlas replaces,
        // and the others name a prefab folder.
        row.prefab_path = d.type == DecoType::Tomb ? "Map" : "Assets/01BuiltInAssets/Prefabs/Deco";
        row.prefab_name = "look";
        t.decos.push_back(row);
    }
    // A reference, so the assignments below land in the tables that are returned.
    ConstantDatas& k = t.constants;
    k.attempt_max_count = 30, k.attempt_charging_time_sec = 60, k.attempt_charging_per_num_of_time = 1;
    k.deco_cat_max_count = 10, k.fish_produced_per_fever = 20, k.defense_check_weight = 0.5f;
    k.defense_have_max_count = 3, k.defense_check_min = 30, k.first_card_multiple = 2.0f,
    k.second_card_multiple = 3.0f;
    // The forced draws at 3, 6 and 9 must stay apart; the forced_draws_collide case moves the last
    // one onto 3. The tutorial counts are all 1, and tutorial_twice raises one of them to 2.
    k.start_draw_count = 30, k.draw_tutorial_count = 1, k.inven_tutorial_count = 1,
    k.cartoon_tutorial_count = 1;
    k.deco_tutorial_count = 1, k.fever_force_event_count = 3, k.steal_force_event_count = 6,
    k.def_force_event_count = 9;
    return t;
}

// Lets a case name a decoration by id instead of by row. The reference points into the vector, so
// it must be used before rows are added or removed.
DecoData& Deco(ContentTables& t, int id) {
    for (DecoData& d : t.decos)
        if (d.id == id) return d;
    // A wrong id in a case then fails the test loudly instead of leaving the tables unbroken.
    throw std::out_of_range("no such decoration in the fixture");
}

// One way to break the tables, and the place where the fault must be reported.
struct RuleCase {
    const char* name;
    // Changes the tables in place. The cases pass generic lambdas, which take their parameter type
    // from this signature.
    std::function<void(ContentTables&)> breakIt;
    const char* rule;
    const char* table;
    // Counted from 0 after the change, so a row that the case appends is counted as well; -1 when
    // no single row is to blame, as with a missing kind of card.
    int row;
    const char* field;
};

// One line per issue for the failure messages, starting like "CatData[5].id unique-id: " and
// ending with the reason.
std::string Describe(const std::vector<ContentIssue>& issues) {
    std::string out;
    for (const ContentIssue& i : issues)
        out += i.table + "[" + std::to_string(i.row) + "]." + i.field + " " + i.rule + ": " + i.reason + "\n";
    return out;
}

TEST(ContentRules, TheFixtureKeepsEveryRule) {
    auto issues = CheckContent(ValidTables());
    // The message lists every issue, so a new rule that the fixture does not keep shows at once
    // what to add to ValidTables().
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

TEST(ContentRules, EachBrokenRuleIsFoundWhereItIs) {
    // A duplicate is reported at the later row: cats[5] takes the id of cats[0] and row 5 is
    // named; the weight pushed behind the four existing ones is row 4. A missing partner is
    // reported where the remaining half is, so dropping the last cat weight points to CatData row
    // 23. When two rows are compared, the row named need not be the one changed: making 10002
    // cheaper or earlier is reported at 10001, row 1. The field can differ too, as min_fish raised
    // to 30 above a max_fish of 20 is reported at max_fish.
    const RuleCase cases[] = {
        {"duplicate_cat_id", [](auto& t) { t.cats[5].id = 1; }, "unique-id", "CatData", 5, "id"},
        {"duplicate_card_weight", [](auto& t) { t.cardWeights.push_back(t.cardWeights[0]); }, "unique-id",
         "CardDrawWeightData", 4, "id"},
        {"duplicate_deco_order", [](auto& t) { t.decos[3].order = 1; }, "unique-order", "DecoData", 3,
         "order"},
        {"cat_without_weight", [](auto& t) { t.catWeights.pop_back(); }, "cat-weights", "CatData", 23, "id"},
        {"weight_without_cat", [](auto& t) { t.catWeights[2].id = 99; }, "cat-weights", "CatWeightData", 2,
         "id"},
        {"zero_cat_weight", [](auto& t) { t.catWeights[4].weight = 0.0f; }, "cat-weights", "CatWeightData", 4,
         "weight"},
        {"weight_without_card", [](auto& t) { t.cardWeights[1].id = 42; }, "card-weights",
         "CardDrawWeightData", 1, "id"},
        {"negative_card_weight", [](auto& t) { t.cardWeights[0].weight = -1.0f; }, "card-weights",
         "CardDrawWeightData", 0, "weight"},
        {"no_fever_card", [](auto& t) { t.cards[1].card_type = CardType::Normal; }, "card-kinds", "CardData",
         -1, "card_type"},
        {"normal_card_pays_nothing", [](auto& t) { t.cards[0].reward_fish = 0; }, "cards", "CardData", 0,
         "reward_fish"},
        {"card_atlas", [](auto& t) { t.cards[2].icon_path = "Cards"; }, "cards", "CardData", 2, "icon_path"},
        {"summon_count_missing", [](auto& t) { t.catSummons.pop_back(); }, "summons", "CatSummonData", -1,
         "count"},
        {"summon_count_outside", [](auto& t) { t.catSummons[24].count = 25; }, "summons", "CatSummonData", 24,
         "count"},
        {"summon_price_zero", [](auto& t) { t.catSummons[3].need_fish = 0; }, "summons", "CatSummonData", 3,
         "need_fish"},
        {"summon_price_falls", [](auto& t) { t.catSummons[7].need_fish = 11; }, "summons", "CatSummonData", 7,
         "need_fish"},
        {"cat_gold_zero", [](auto& t) { t.cats[3].product_gold = 0; }, "cats", "CatData", 3, "product_gold"},
        {"cat_period_zero", [](auto& t) { t.cats[3].product_gold_sec = 0; }, "cats", "CatData", 3,
         "product_gold_sec"},
        {"one_grade", [](auto& t) { t.cats[22].grade = t.cats[23].grade = GradeType::Normal; }, "cat-grades",
         "CatData", -1, "grade"},
        {"too_few_cats",
         [](auto& t) {
             // All three tables shrink together, so the 23 cats still match their weights and the
             // summon counts 0 to 23, and the number of cats is what is left to complain about.
             t.cats.pop_back();
             t.catWeights.pop_back();
             t.catSummons.pop_back();
         },
         "cat-count", "CatData", -1, "id"},
        {"collection_names_no_cat", [](auto& t) { t.catCollections[0].cat_id_4 = 77; }, "collections",
         "CatCollectionData", 0, "cat_id_4"},
        {"collection_without_cats",
         [](auto& t) { t.catCollections[0].cat_id_1 = t.catCollections[0].cat_id_2 = 0; }, "collections",
         "CatCollectionData", 0, "cat_id_1"},
        {"collection_pays_a_cat", [](auto& t) { t.catCollections[0].reward_type = RewardType::Cat; },
         "collections", "CatCollectionData", 0, "reward_type"},
        {"no_collection", [](auto& t) { t.catCollections.clear(); }, "collections", "CatCollectionData", -1,
         "id"},
        {"default_tomb_priced", [](auto& t) { Deco(t, 10010).unlock_need_gold = 5; }, "deco-defaults",
         "DecoData", 0, "unlock_need_gold"},
        {"default_theme_is_an_object", [](auto& t) { Deco(t, 20005).deco_type = DecoType::Object; },
         "deco-defaults", "DecoData", 3, "deco_type"},
        {"default_theme_missing", [](auto& t) { Deco(t, 20005).id = 20006; }, "deco-defaults", "DecoData", -1,
         "id"},
        {"first_deco_free", [](auto& t) { Deco(t, 10001).unlock_need_gold = 0; }, "deco-first", "DecoData", 1,
         "deco_type"},
        {"cheaper_tomb", [](auto& t) { Deco(t, 10002).unlock_need_gold = 50; }, "deco-first", "DecoData", 1,
         "unlock_need_gold"},
        {"tomb_before_first", [](auto& t) { Deco(t, 10002).order = 0; }, "deco-first", "DecoData", 1,
         "order"},
        {"first_deco_missing", [](auto& t) { Deco(t, 10001).id = 10009; }, "deco-first", "DecoData", -1,
         "id"},
        {"no_steal_buff", [](auto& t) { Deco(t, 30003).buff_type = BuffType::Mul_Fever_Fish; }, "deco-buffs",
         "DecoData", -1, "buff_type"},
        {"value_without_buff", [](auto& t) { Deco(t, 10002).value = 5; }, "deco-values", "DecoData", 2,
         "value"},
        {"energy_buff_too_big", [](auto& t) { Deco(t, 30001).value = 500; }, "deco-values", "DecoData", 4,
         "value"},
        {"multiplier_zero", [](auto& t) { Deco(t, 30002).value = 0; }, "deco-values", "DecoData", 5, "value"},
        {"deco_without_kind", [](auto& t) { Deco(t, 30001).deco_type = DecoType::None; }, "decos", "DecoData",
         4, "deco_type"},
        {"tomb_sprite_atlas", [](auto& t) { Deco(t, 10002).prefab_path = "Tombs"; }, "decos", "DecoData", 2,
         "prefab_path"},
        {"too_few_enemies", [](auto& t) { t.enemies.pop_back(); }, "enemies", "EnemyData", -1, "id"},
        {"enemy_range_upside_down", [](auto& t) { t.enemies[1].min_fish = 30; }, "enemies", "EnemyData", 1,
         "max_fish"},
        {"enemy_negative_fish", [](auto& t) { t.enemies[2].min_fish = -1; }, "enemies", "EnemyData", 2,
         "min_fish"},
        {"recharge_period_zero", [](auto& t) { t.constants.attempt_charging_time_sec = 0; }, "constants",
         "ConstantDatas", -1, "attempt_charging_time_sec"},
        {"recharge_amount_zero", [](auto& t) { t.constants.attempt_charging_per_num_of_time = 0; },
         "constants", "ConstantDatas", -1, "attempt_charging_per_num_of_time"},
        {"energy_max_four", [](auto& t) { t.constants.attempt_max_count = 4; }, "constants", "ConstantDatas",
         -1, "attempt_max_count"},
        {"shield_chance_above_one", [](auto& t) { t.constants.defense_check_weight = 1.5f; }, "constants",
         "ConstantDatas", -1, "defense_check_weight"},
        {"card_multiple_zero", [](auto& t) { t.constants.second_card_multiple = 0.0f; }, "constants",
         "ConstantDatas", -1, "second_card_multiple"},
        {"forced_draws_collide", [](auto& t) { t.constants.def_force_event_count = 3; }, "constants",
         "ConstantDatas", -1, "def_force_event_count"},
        {"tutorial_twice", [](auto& t) { t.constants.cartoon_tutorial_count = 2; }, "constants",
         "ConstantDatas", -1, "cartoon_tutorial_count"},
        {"first_cat_too_dear", [](auto& t) { t.catSummons[0].need_fish = 1000; }, "pacing-first-cat",
         "CatSummonData", 0, "need_fish"},
        {"first_deco_too_dear",
         [](auto& t) {
             // 280 is too dear for the pacing rule but still below the 300 of the other priced
             // tomb, so the first decoration stays the cheapest and the deco-first rule is kept.
             Deco(t, 10001).unlock_need_gold = 280;
             // The same price as in the fixture, written out so that the case holds even if the
             // fixture's price changes.
             Deco(t, 10002).unlock_need_gold = 300;
         },
         "pacing-first-deco", "DecoData", 1, "unlock_need_gold"},
    };
    for (const RuleCase& c : cases) {
        // Built anew for each case, so that one break cannot leak into the next.
        ContentTables t = ValidTables();
        c.breakIt(t);
        auto issues = CheckContent(t);
        bool found = false;
        // Looks for the expected issue among all of them, because one change can break more than
        // one thing: giving a weight the id 99 also leaves cat 3 without a weight. All four parts
        // must match in the same issue.
        for (const ContentIssue& i : issues)
            found = found || (i.rule == c.rule && i.table == c.table && i.row == c.row && i.field == c.field);
        // EXPECT lets the remaining cases run after a failure, and since they share one test the
        // name is needed to tell which one failed.
        EXPECT_TRUE(found) << c.name << " gave:\n" << Describe(issues);
    }
}

}  // namespace

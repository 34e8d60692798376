/*
 * Tests a loaded set of design tables for repeated ids, links to rows that don't exist, values out
 * of range and kinds or counts that are absent. CheckContent builds one Issues collector around
 * the tables and passes it to the checks in turn; a check reads the tables through it and appends
 * what it finds. A broken rule doesn't end the run and the checks leave the tables unchanged, so
 * one call reports the faults of all of them. The order of the calls sets the order of the
 * returned issues.
 */
#include "tools/TableImporter/ContentRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/CSV/TableLookup.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/DefsValue.h"
#include "tools/TableImporter/ContentRulesDetail.h"
#include "tools/TableImporter/DrawOdds.h"

namespace TableImport {

using namespace Tavo::CSVData;

namespace {

// CatSummonData isn't listed because its key is the count, which CheckSummons tests under the same
// rule name; the constants have no rows to compare.
void CheckUniqueIds(Issues& out) {
    const ContentTables& t = out.tables;
    UniqueIds(out, "CatData", t.cats);
    UniqueIds(out, "CatWeightData", t.catWeights);
    UniqueIds(out, "CatCollectionData", t.catCollections);
    UniqueIds(out, "CardData", t.cards);
    UniqueIds(out, "CardDrawWeightData", t.cardWeights);
    UniqueIds(out, "EnemyData", t.enemies);
    UniqueIds(out, "DecoData", t.decos);
    // One set serves all kinds of decoration, so a tomb and a theme can't share an order either.
    // The first row to use a number keeps it: with the orders 3, 5, 3 only row 2 is reported.
    std::set<int> orders;
    for (size_t i = 0; i < t.decos.size(); ++i)
        if (!orders.insert(t.decos[i].order).second)
            out.Add(
                "DecoData", i, "order", "unique-order",
                "the order " + std::to_string(t.decos[i].order) + " is already taken by another decoration");
}

// Cats and weights are matched in both directions: the first loop finds weights without a cat, the
// second finds cats without a weight.
void CheckCatWeights(Issues& out) {
    const ContentTables& t = out.tables;
    for (size_t i = 0; i < t.catWeights.size(); ++i) {
        const CatWeightData& w = t.catWeights[i];
        if (!FindById<CatData>(t.cats, w.id))
            out.Add("CatWeightData", i, "id", "cat-weights",
                    "the id " + std::to_string(w.id) + " names no cat");
        // The negated comparison also catches NaN, which "weight <= 0" would let through; isfinite
        // then refuses infinity. Either one would spoil a sum of weights.
        if (!(w.weight > 0.0f) || !std::isfinite(w.weight))
            out.Add("CatWeightData", i, "weight", "cat-weights", "the weight must be above 0");
    }
    for (size_t i = 0; i < t.cats.size(); ++i)
        if (!FindById<CatWeightData>(t.catWeights, t.cats[i].id))
            out.Add("CatData", i, "id", "cat-weights",
                    "the cat " + std::to_string(t.cats[i].id) + " has no row in CatWeightData");
}

// Checks each card on its own, then that the special kinds occur, then the weight rows. The link
// between cards and weights is tested from both sides, once in each loop.
void CheckCards(Issues& out) {
    const ContentTables& t = out.tables;
    std::set<CardType> kinds;
    for (size_t i = 0; i < t.cards.size(); ++i) {
        const CardData& c = t.cards[i];
        kinds.insert(c.card_type);
        if (c.card_type == CardType::None)
            out.Add("CardData", i, "card_type", "cards", "a card needs a kind");
        // A normal card with -2 fish breaks this rule and the one below, so it gives two issues.
        // Cards of other kinds may pay 0.
        if (c.card_type == CardType::Normal && c.reward_fish < 1)
            out.Add("CardData", i, "reward_fish", "cards", "a normal card pays at least 1 fish");
        if (c.reward_fish < 0) out.Add("CardData", i, "reward_fish", "cards", "a card pays no negative fish");
        CheckText(out, "CardData", i, "local_name", c.local_name, "cards");
        CheckAtlas(out, "CardData", i, "icon_path", c.icon_path, "cards");
        CheckText(out, "CardData", i, "icon_name", c.icon_name, "cards");
        if (!FindById<CardDrawWeightData>(t.cardWeights, c.id))
            out.Add("CardData", i, "id", "card-weights",
                    "the card " + std::to_string(c.id) + " has no row in CardDrawWeightData");
    }
    // Only these three kinds are asked for; a table without a normal card passes this test.
    for (CardType kind : {CardType::Fever, CardType::Atk, CardType::Def})
        if (!kinds.count(kind))
            out.Add("CardData", -1, "card_type", "card-kinds",
                    "no card of the kind " + std::string(BasePlatform::Util::EnumName(kind)));
    for (size_t i = 0; i < t.cardWeights.size(); ++i) {
        const CardDrawWeightData& w = t.cardWeights[i];
        if (!FindById<CardData>(t.cards, w.id))
            out.Add("CardDrawWeightData", i, "id", "card-weights",
                    "the id " + std::to_string(w.id) + " names no card");
        if (!(w.weight > 0.0f) || !std::isfinite(w.weight))
            out.Add("CardDrawWeightData", i, "weight", "card-weights", "the weight must be above 0");
    }
}

// Prices are keyed by the number in count, so the rows may stand in any order in the table. The
// first loop checks rows and builds the index, the second looks for gaps and the third compares
// neighbouring prices.
void CheckSummons(Issues& out) {
    const ContentTables& t = out.tables;
    const int catCount = static_cast<int>(t.cats.size());
    // From count to row index. emplace keeps the first row of a repeated count, so the price
    // comparison below uses that row and passes over the repeats.
    std::map<int, size_t> byCount;
    for (size_t i = 0; i < t.catSummons.size(); ++i) {
        const CatSummonData& s = t.catSummons[i];
        if (!byCount.emplace(s.count, i).second)
            out.Add("CatSummonData", i, "count", "unique-id",
                    "the count " + std::to_string(s.count) + " appears twice");
        // Both ends are allowed: count 0 is the price of the first cat, and a row for the full
        // number of cats is needed too.
        if (s.count < 0 || s.count > catCount)
            out.Add("CatSummonData", i, "count", "summons",
                    "the count must be from 0 to the number of cats, " + std::to_string(catCount));
        if (s.need_fish < 1)
            out.Add("CatSummonData", i, "need_fish", "summons", "a cat costs at least 1 fish");
    }
    // With 24 cats this asks for 25 rows, the counts 0 to 24.
    for (int count = 0; count <= catCount; ++count)
        if (!byCount.count(count))
            out.Add("CatSummonData", -1, "count", "summons",
                    "no price for the count " + std::to_string(count));
    // The map runs in rising order of count, so each price is compared with that of the next lower
    // count present. Equal prices pass. The prices 10, 20, 15, 18 give one issue, for the 15: the
    // 18 is measured against the 15, since previous moves on even after a fall.
    const CatSummonData* previous = nullptr;
    for (const auto& [count, index] : byCount) {
        const CatSummonData& s = t.catSummons[index];
        if (previous && s.need_fish < previous->need_fish)
            out.Add("CatSummonData", index, "need_fish", "summons",
                    "the price falls below that of the count " + std::to_string(previous->count));
        previous = &s;
    }
}

// Besides the fields of each cat, this checks the table as a whole: both grades must occur and
// there must be enough cats. An empty table therefore gives three issues, two for the grades and
// one for the count.
void CheckCats(Issues& out, const PacingTargets& targets) {
    const ContentTables& t = out.tables;
    std::set<GradeType> grades;
    for (size_t i = 0; i < t.cats.size(); ++i) {
        const CatData& c = t.cats[i];
        grades.insert(c.grade);
        if (c.product_gold < 1)
            out.Add("CatData", i, "product_gold", "cats", "a cat produces at least 1 gold");
        if (c.product_gold_sec < 1)
            out.Add("CatData", i, "product_gold_sec", "cats", "the production period is at least 1 second");
        CheckText(out, "CatData", i, "prefab_path", c.prefab_path, "cats");
        CheckText(out, "CatData", i, "prefab_name", c.prefab_name, "cats");
        CheckText(out, "CatData", i, "local_name", c.local_name, "cats");
        CheckAtlas(out, "CatData", i, "icon_path", c.icon_path, "cats");
        CheckText(out, "CatData", i, "icon_name", c.icon_name, "cats");
    }
    for (GradeType grade : {GradeType::Normal, GradeType::Special})
        if (!grades.count(grade))
            out.Add("CatData", -1, "grade", "cat-grades",
                    "no cat of the grade " + std::string(BasePlatform::Util::EnumName(grade)));
    // The size is cast so that the comparison with the int target stays signed.
    if (static_cast<int>(t.cats.size()) < targets.minimumCats)
        out.Add("CatData", -1, "id", "cat-count",
                std::to_string(t.cats.size()) + " cats; collecting needs at least " +
                    std::to_string(targets.minimumCats));
}

void CheckCollections(Issues& out) {
    const ContentTables& t = out.tables;
    if (t.catCollections.empty())
        out.Add("CatCollectionData", -1, "id", "collections", "the game needs a collection");
    for (size_t i = 0; i < t.catCollections.size(); ++i) {
        const CatCollectionData& c = t.catCollections[i];
        // The two arrays run in parallel: kFields[k] must name the column that ids[k] comes from,
        // or an issue points at the wrong cell.
        static constexpr const char* kFields[] = {"cat_id_1", "cat_id_2", "cat_id_3", "cat_id_4", "cat_id_5"};
        const int ids[] = {c.cat_id_1, c.cat_id_2, c.cat_id_3, c.cat_id_4, c.cat_id_5};
        std::set<int> seen;
        for (int k = 0; k < 5; ++k) {
            // 0 marks an unused slot and may stand in any of the five. The ids 3, 0, 7, 3, 0 give
            // one repeat, reported at cat_id_4.
            if (ids[k] == 0) continue;
            if (!FindById<CatData>(t.cats, ids[k]))
                out.Add("CatCollectionData", i, kFields[k], "collections",
                        "the id " + std::to_string(ids[k]) + " names no cat");
            if (!seen.insert(ids[k]).second)
                out.Add("CatCollectionData", i, kFields[k], "collections",
                        "the cat appears twice in the collection");
        }
        // Ids that name no cat were put in the set as well, so this fires only when all five slots
        // are 0 and doesn't add to the issues of a wrong id.
        if (seen.empty())
            out.Add("CatCollectionData", i, "cat_id_1", "collections", "a collection needs a cat");
        if (c.reward_type != RewardType::Gold && c.reward_type != RewardType::Fish &&
            c.reward_type != RewardType::DrawCount)
            out.Add("CatCollectionData", i, "reward_type", "collections",
                    "a collection pays Gold, Fish or DrawCount");
        if (c.reward_amount < 1)
            out.Add("CatCollectionData", i, "reward_amount", "collections", "the reward is at least 1");
    }
}

// The minimum is tested on the table's size, so an empty table still gives an issue although the
// loop has no rows to visit.
void CheckEnemies(Issues& out, const PacingTargets& targets) {
    const ContentTables& t = out.tables;
    if (static_cast<int>(t.enemies.size()) < targets.minimumEnemies)
        out.Add("EnemyData", -1, "id", "enemies",
                "the steal card needs at least " + std::to_string(targets.minimumEnemies) + " enemies");
    for (size_t i = 0; i < t.enemies.size(); ++i) {
        const EnemyData& e = t.enemies[i];
        if (e.min_fish < 0) out.Add("EnemyData", i, "min_fish", "enemies", "min_fish is at least 0");
        // Equal bounds are allowed and give a fixed amount. The issue is placed on max_fish, even
        // if min_fish is the number that was mistyped.
        if (e.min_fish > e.max_fish)
            out.Add("EnemyData", i, "max_fish", "enemies", "max_fish is below min_fish");
        CheckText(out, "EnemyData", i, "nickname", e.nickname, "enemies");
        CheckAtlas(out, "EnemyData", i, "icon_path", e.icon_path, "enemies");
        CheckText(out, "EnemyData", i, "icon_name", e.icon_name, "enemies");
    }
}

}  // namespace

// The checks don't rely on an earlier one having passed; they repeat their own lookups and guards.
// A new check can be put anywhere in the list, at the cost of changing the order of the output.
// The list is moved explicitly because returning a member of a local object would otherwise copy
// it.
std::vector<ContentIssue> CheckContent(const ContentTables& tables, const PacingTargets& targets) {
    Issues out{tables, {}};
    CheckUniqueIds(out);
    CheckCats(out, targets);
    CheckCatWeights(out);
    CheckSummons(out);
    CheckCollections(out);
    CheckCards(out);
    CheckEnemies(out, targets);
    CheckDecos(out, targets);
    CheckConstants(out);
    CheckPacing(out, targets);
    return std::move(out.list);
}

}  // namespace TableImport

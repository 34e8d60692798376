// Content rules of the decorations, the constants and the first hour's pacing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "game/CSV/TableLookup.h"
#include "game/Defs/DefsValue.h"
#include "tools/TableImporter/ContentRulesDetail.h"
#include "tools/TableImporter/DrawOdds.h"

namespace TableImport {

using namespace Tavo::CSVData;

namespace {

// Turns a row found by pointer back into its index, which an issue needs. The pointer must point
// into this same vector; the subtraction means nothing for a copy of the row or for null.
size_t IndexOf(const std::vector<DecoData>& decos, const DecoData* row) {
    return static_cast<size_t>(row - decos.data());
}

// Looks up one default decoration by id and requires the given kind and a price of 0. CheckDecos
// calls it once for the tomb and once for the theme.
void CheckDefault(Issues& out, int id, DecoType kind) {
    const std::vector<DecoData>& decos = out.tables.decos;
    std::string kindName(BasePlatform::Util::EnumName(kind));
    const DecoData* d = FindById<DecoData>(decos, id);
    if (!d) {
        out.Add("DecoData", -1, "id", "deco-defaults",
                "the default " + kindName + " " + std::to_string(id) + " is missing");
        // The tests below read through d, so a missing row ends the check here. When the row
        // exists, a wrong kind and a price are reported separately.
        return;
    }
    if (d->deco_type != kind)
        out.Add("DecoData", static_cast<long>(IndexOf(decos, d)), "deco_type", "deco-defaults",
                "the default " + std::to_string(id) + " must be a " + kindName);
    if (d->unlock_need_gold != 0)
        out.Add("DecoData", static_cast<long>(IndexOf(decos, d)), "unlock_need_gold", "deco-defaults",
                "the default " + std::to_string(id) + " must be free");
}

// Requires the first decoration to be the entry among the priced tombs: no other may be cheaper or
// stand before it. All comparisons are reported on the first decoration's own row, with the other
// tomb named in the text, so one low-priced tomb doesn't hide another.
void CheckFirstDeco(Issues& out) {
    const std::vector<DecoData>& decos = out.tables.decos;
    const DecoData* first = FindById<DecoData>(decos, DefsValue::firstDecoId);
    if (!first) {
        out.Add("DecoData", -1, "id", "deco-first", "the first decoration 10001 is missing");
        return;
    }
    long row = static_cast<long>(IndexOf(decos, first));
    // The comparisons below assume a tomb with a price, so any other kind, or a price of 0 or
    // less, ends the check after one issue.
    if (first->deco_type != DecoType::Tomb || first->unlock_need_gold <= 0) {
        out.Add("DecoData", row, "deco_type", "deco-first",
                "the first decoration 10001 must be a tomb with a price");
        return;
    }
    for (const DecoData& d : decos) {
        // Left out are the row itself, found by address rather than by id, the other kinds, and
        // free tombs. Without the last condition the default tomb, which must cost 0, would count
        // as cheaper.
        if (&d == first || d.deco_type != DecoType::Tomb || d.unlock_need_gold <= 0) continue;
        // An equal price passes, an equal order below doesn't. If the first decoration has price
        // 500 and order 2, a tomb with price 500 and order 3 is fine, while one with price 400 and
        // order 1 gives two issues.
        if (d.unlock_need_gold < first->unlock_need_gold)
            out.Add("DecoData", row, "unlock_need_gold", "deco-first",
                    "the tomb " + std::to_string(d.id) + " is cheaper than the first decoration 10001");
        if (d.order <= first->order)
            out.Add(
                "DecoData", row, "order", "deco-first",
                "the tomb " + std::to_string(d.id) + " comes before the first decoration 10001 in the shop");
    }
}

// The meaning of value depends on the buff type, so each case has its own range. CheckDecos calls
// this once for each row.
void CheckBuffValue(Issues& out, size_t i, const PacingTargets& targets) {
    const DecoData& d = out.tables.decos[i];
    long row = static_cast<long>(i);
    switch (d.buff_type) {
        case BuffType::None:
            if (d.value != 0)
                out.Add("DecoData", row, "value", "deco-values", "a decoration without a buff has value 0");
            break;
        case BuffType::Attempt_Max_Count_Up:
            if (d.value < 1 || d.value > targets.maxEnergyBuff)
                out.Add("DecoData", row, "value", "deco-values",
                        "extra energy must be from 1 to " + std::to_string(targets.maxEnergyBuff));
            break;
        // Any buff type without a case of its own is read as a multiplier, including one added to
        // the enum later. A value of 500 means +5 %; 0 is refused because the buff would do
        // nothing.
        default:
            if (d.value < 1 || d.value > targets.maxMultiplierBuff)
                out.Add("DecoData", row, "value", "deco-values",
                        "a multiplier buff is in ten-thousandths, from 1 to " +
                            std::to_string(targets.maxMultiplierBuff));
            break;
    }
}

}  // namespace

// Runs the checks of the special ids first, then goes through the rows while gathering the buff
// types in use, and last reports the buffs that no row gives.
void CheckDecos(Issues& out, const PacingTargets& targets) {
    const std::vector<DecoData>& decos = out.tables.decos;
    CheckDefault(out, DefsValue::defaultTombDecoId, DecoType::Tomb);
    CheckDefault(out, DefsValue::defaultThemeDecoId, DecoType::Theme);
    CheckFirstDeco(out);
    std::set<BuffType> buffs;
    for (size_t i = 0; i < decos.size(); ++i) {
        const DecoData& d = decos[i];
        buffs.insert(d.buff_type);
        CheckBuffValue(out, i, targets);
        if (d.deco_type == DecoType::None)
            out.Add("DecoData", static_cast<long>(i), "deco_type", "decos", "a decoration needs a kind");
        if (d.unlock_need_gold < 0)
            out.Add("DecoData", static_cast<long>(i), "unlock_need_gold", "decos", "a price is at least 0");
        CheckText(out, "DecoData", i, "local_name", d.local_name, "decos");
        CheckAtlas(out, "DecoData", i, "icon_path", d.icon_path, "decos");
        CheckText(out, "DecoData", i, "icon_name", d.icon_name, "decos");
        CheckText(out, "DecoData", i, "prefab_name", d.prefab_name, "decos");
        // What prefab_path must hold depends on the kind: a known sprite atlas for a tomb, any
        // text that isn't empty for an object. Themes aren't tested for it.
        if (d.deco_type == DecoType::Tomb)
            CheckAtlas(out, "DecoData", i, "prefab_path", d.prefab_path, "decos");
        if (d.deco_type == DecoType::Object)
            CheckText(out, "DecoData", i, "prefab_path", d.prefab_path, "decos");
    }
    // A buff counts as given if some row names it, even when that row's value was refused above.
    for (BuffType buff : {BuffType::Mul_Fish_Get, BuffType::Attempt_Max_Count_Up, BuffType::Mul_Fever_Fish,
                          BuffType::Mul_Steal_Fish})
        if (!buffs.count(buff))
            out.Add("DecoData", -1, "buff_type", "deco-buffs",
                    "no decoration gives " + std::string(BasePlatform::Util::EnumName(buff)));
}

// Each constant is tested by itself, apart from the forced draws, which are also compared with one
// another.
void CheckConstants(Issues& out) {
    const ConstantDatas& c = out.tables.constants;
    // The constants are one record without row numbers, so the row is -1 and the field name alone
    // tells DescribeIssue which line to point at. It must therefore match the name in the table.
    auto add = [&](const char* field, std::string reason) {
        out.Add("ConstantDatas", -1, field, "constants", std::move(reason));
    };
    if (c.attempt_charging_time_sec < 1)
        add("attempt_charging_time_sec", "the recharge period is at least 1 second");
    if (c.attempt_charging_per_num_of_time < 1)
        add("attempt_charging_per_num_of_time", "a recharge gives at least 1 energy");
    if (c.attempt_max_count < 5)
        add("attempt_max_count", "the energy maximum allows a five-fold draw (at least 5)");
    if (c.deco_cat_max_count < 1) add("deco_cat_max_count", "at least one cat can be placed");
    if (c.fish_produced_per_fever < 1) add("fish_produced_per_fever", "a fever pays at least 1 fish");
    // Written as a negated range so that NaN fails too. 0 and 1 themselves are allowed.
    if (!(c.defense_check_weight >= 0.0f && c.defense_check_weight <= 1.0f))
        add("defense_check_weight", "the chance of losing a shield is from 0 to 1");
    if (c.defense_have_max_count < 1) add("defense_have_max_count", "at least one shield can be held");
    if (c.defense_check_min < 0) add("defense_check_min", "the minutes before a shield loss are at least 0");
    // NaN, 0 and negative numbers fail the first half, infinity the second. CheckPacing passes
    // both multiples on to ComputeDrawOdds as factors on a weight.
    if (!(c.first_card_multiple > 0.0f) || !std::isfinite(c.first_card_multiple))
        add("first_card_multiple", "the card multiple must be above 0");
    if (!(c.second_card_multiple > 0.0f) || !std::isfinite(c.second_card_multiple))
        add("second_card_multiple", "the card multiple must be above 0");
    if (c.start_draw_count < 1) add("start_draw_count", "a new player starts with energy");
    const std::pair<const char*, int> tutorials[] = {{"draw_tutorial_count", c.draw_tutorial_count},
                                                     {"inven_tutorial_count", c.inven_tutorial_count},
                                                     {"cartoon_tutorial_count", c.cartoon_tutorial_count},
                                                     {"deco_tutorial_count", c.deco_tutorial_count}};
    for (const auto& [field, count] : tutorials)
        if (count != 1) add(field, "each tutorial hint is shown once (1)");
    const std::pair<const char*, int> events[] = {{"fever_force_event_count", c.fever_force_event_count},
                                                  {"steal_force_event_count", c.steal_force_event_count},
                                                  {"def_force_event_count", c.def_force_event_count}};
    // The bound must equal the length of events. The inner loop looks only at earlier entries, so
    // each equal pair is reported once, on the later field; if all three are 2, that makes three
    // issues.
    for (size_t i = 0; i < 3; ++i) {
        if (events[i].second < 0) add(events[i].first, "a forced draw is counted from 0");
        for (size_t j = 0; j < i; ++j)
            if (events[i].second == events[j].second)
                add(events[i].first, std::string("the forced draw is the same as ") + events[j].first);
    }
}

// Estimates what a new player can afford and compares it with two prices. A table that lacks the
// needed row is passed over here, because CheckSummons and CheckFirstDeco report the missing row
// themselves.
void CheckPacing(Issues& out, const PacingTargets& targets) {
    const ContentTables& t = out.tables;
    // A first cat within the first minute: the first price is covered by the fish that the first
    // minute's single draws pay on average (fever and steal fish come on top).
    const CatSummonData* first =
        FindFirst<CatSummonData>(t.catSummons, [](const auto& s) { return s.count == 0; });
    if (first) {
        DrawOdds odds = ComputeDrawOdds(t.cards, t.cardWeights, t.constants.first_card_multiple,
                                        t.constants.second_card_multiple);
        // A player can't make more draws than the starting energy allows: with a target of 5 and a
        // start_draw_count of 3, three draws are counted.
        int draws = std::min(targets.firstMinuteDraws, t.constants.start_draw_count);
        double fish = odds.expectedFish * draws;
        // The comparison uses the unrounded average. At 4.5 fish a draw, 5 draws pay 22.5: a price
        // of 22 passes and 23 fails, while the message shows 22 because the cast drops the
        // fraction.
        if (first->need_fish > fish)
            out.Add("CatSummonData", static_cast<long>(first - t.catSummons.data()), "need_fish",
                    "pacing-first-cat",
                    "the first cat costs " + std::to_string(first->need_fish) + " fish but the first " +
                        std::to_string(draws) + " draws pay " + std::to_string(static_cast<int>(fish)) +
                        " on average");
    }
    // The first decoration within about ten minutes: the slowest cat alone earns its price from minute 1
    // to 10.
    const DecoData* deco = FindById<DecoData>(t.decos, DefsValue::firstDecoId);
    if (deco && !t.cats.empty()) {
        // LLONG_MAX means that no cat has been counted yet.
        long long slowest = LLONG_MAX;
        // The integer division counts complete production periods only: 3 gold every 7 seconds
        // gives 540 / 7 = 77 periods and 231 gold, not 231.4. The cast comes before the product so
        // that it is worked out in long long. Cats with a period of 0 or less are skipped, which
        // avoids dividing by zero; CheckCats reports them.
        for (const CatData& c : t.cats)
            if (c.product_gold_sec > 0)
                slowest = std::min(slowest, static_cast<long long>(c.product_gold) *
                                                (targets.firstDecoSeconds / c.product_gold_sec));
        // If no cat had a usable period there is nothing to compare with. A price equal to the
        // earnings passes.
        if (slowest != LLONG_MAX && deco->unlock_need_gold > slowest)
            out.Add("DecoData", static_cast<long>(deco - t.decos.data()), "unlock_need_gold",
                    "pacing-first-deco",
                    "the first decoration costs " + std::to_string(deco->unlock_need_gold) +
                        " gold but the slowest cat earns " + std::to_string(slowest) + " in " +
                        std::to_string(targets.firstDecoSeconds) + " s");
    }
}

}  // namespace TableImport

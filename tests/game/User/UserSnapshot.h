#pragma once
// Text pictures of the player's progress: what the facade holds in memory, and
// every key the player data may have written in SaveStore. Equal pictures mean
// equal progress; on a failure the difference reads plainly.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TableFixture.h"
#include "engine/save/SaveStore.h"
#include "game/Defs/DefsValue.h"
#include "game/System/UserDataManager.h"

// Cats and decorations are listed by id: a restart lists them in table order, not in the order owned.
inline std::string MemorySnapshot(const UserDataManager& u) {
    std::string s = fmt::format("gold {} fish {} def {} energy {}/{} next {}\n", u.GetGold(), u.GetFish(),
                                u.GetDef(), u.GetDrawCount(), u.GetMaxDrawCount(), u.GetDrawRemainTime());
    for (const auto& [type, count] : u.Numbers().TutorialCountDic())
        s += fmt::format("tutorial {} {}\n", static_cast<int>(type), count);
    std::vector<std::string> lines;
    for (const auto& cat : u.Cats().CatList())
        // Only a placed cat's period start is kept: an unplaced one starts afresh when placed.
        lines.push_back(cat->IsDecoCat() ? fmt::format("cat {} placed, {} s into its period\n",
                                                       cat->CatData()->id, cat->GoldRewardTime())
                                         : fmt::format("cat {} unplaced\n", cat->CatData()->id));
    for (const auto& d : u.Decos().DecoList()) lines.push_back(fmt::format("deco {}\n", d.DecoData()->id));
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) s += line;
    for (const auto& c : u.Cats().CollectionList())
        s += fmt::format("collection {} taken {}\n", c.CollectionData()->id, c.IsReward());
    for (DecoType t : {DecoType::Tomb, DecoType::Theme, DecoType::Object})
        s += fmt::format("applied {} {}\n", static_cast<int>(t), u.GetApplayDeco(t));
    for (BuffType b : {BuffType::Mul_Fish_Get, BuffType::Attempt_Max_Count_Up, BuffType::Mul_Fever_Fish,
                       BuffType::Mul_Steal_Fish})
        s += fmt::format("buff {} {}\n", static_cast<int>(b), u.GetBuffValue(b));
    return s;
}

namespace detail {
inline std::string KeyText(const std::string& key) {
    using engine::SaveStore;
    if (!SaveStore::HasKey(key)) return key + " -\n";
    constexpr int32_t kNoInt = -2147483647;
    int32_t i = SaveStore::GetInt(key, kNoInt);
    if (i != kNoInt) return fmt::format("{} {}\n", key, i);
    return fmt::format("{} '{}'\n", key, SaveStore::GetString(key, "?"));
}
}  // namespace detail

// Every key the player data writes, for the tables' ids.
inline std::string StoreSnapshot(const TableFixture& t) {
    using detail::KeyText;
    std::string s;
    for (std::string_view k :
         {DefsValue::saveGold, DefsValue::saveFish, DefsValue::saveDef, DefsValue::saveDefRewardTime,
          DefsValue::saveDrawCount, DefsValue::saveDrawTime})
        s += KeyText(std::string(k));
    for (int i = 0; i < static_cast<int>(TutorialType::Max); ++i)
        s += KeyText(DefsValue::KeyOf(DefsValue::saveTutorialCount, static_cast<TutorialType>(i)));
    for (const auto& c : t.cats.datas)
        for (std::string_view k : {DefsValue::saveCat, DefsValue::saveDecoCat, DefsValue::saveCatGold})
            s += KeyText(DefsValue::KeyOf(k, c.id));
    for (const auto& c : t.collections.datas)
        s += KeyText(DefsValue::KeyOf(DefsValue::saveCatCollection, c.id));
    for (const auto& d : t.decos.datas) s += KeyText(DefsValue::KeyOf(DefsValue::saveDeco, d.id));
    for (DecoType type : {DecoType::Tomb, DecoType::Theme, DecoType::Object})
        s += KeyText(DefsValue::KeyOf(DefsValue::saveDecoApply, type));
    return s;
}

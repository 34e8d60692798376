#pragma once
// The game's global enumerations that appear in the design tables and in save
// keys. Their numbers are stored (tables, SaveStore) and compared; their names
// appear in table cells, in keys and in logs, so neither may change.
#include <array>
#include <string_view>

#include "game/Defs/EnumNames.h"

// Kind of a reward: collection rewards and DefsReward; DrawCount is energy.
enum class RewardType { None = -1, Gold = 0, Fish = 1, DrawCount = 2, Cat = 10 };
template <>
struct BasePlatform::Util::EnumInfo<RewardType> {
    static constexpr std::string_view typeName = "RewardType";
    static constexpr std::array<EnumEntry<RewardType>, 5> entries{{{"None", RewardType::None},
                                                                   {"Gold", RewardType::Gold},
                                                                   {"Fish", RewardType::Fish},
                                                                   {"DrawCount", RewardType::DrawCount},
                                                                   {"Cat", RewardType::Cat}}};
};

// Kind of a decoration.
enum class DecoType { None = -1, Tomb = 0, Theme = 1, Object = 2 };
template <>
struct BasePlatform::Util::EnumInfo<DecoType> {
    static constexpr std::string_view typeName = "DecoType";
    static constexpr std::array<EnumEntry<DecoType>, 4> entries{{{"None", DecoType::None},
                                                                 {"Tomb", DecoType::Tomb},
                                                                 {"Theme", DecoType::Theme},
                                                                 {"Object", DecoType::Object}}};
};

// Grade of a cat; also the look of granted fish (Special for fever fish).
enum class GradeType { Normal = 0, Special = 1 };
template <>
struct BasePlatform::Util::EnumInfo<GradeType> {
    static constexpr std::string_view typeName = "GradeType";
    static constexpr std::array<EnumEntry<GradeType>, 2> entries{
        {{"Normal", GradeType::Normal}, {"Special", GradeType::Special}}};
};

// The buff that owning a decoration gives.
enum class BuffType {
    None = -1,
    Mul_Fish_Get = 0,
    Attempt_Max_Count_Up = 1,
    Mul_Fever_Fish = 2,
    Mul_Steal_Fish = 3
};
template <>
struct BasePlatform::Util::EnumInfo<BuffType> {
    static constexpr std::string_view typeName = "BuffType";
    static constexpr std::array<EnumEntry<BuffType>, 5> entries{
        {{"None", BuffType::None},
         {"Mul_Fish_Get", BuffType::Mul_Fish_Get},
         {"Attempt_Max_Count_Up", BuffType::Attempt_Max_Count_Up},
         {"Mul_Fever_Fish", BuffType::Mul_Fever_Fish},
         {"Mul_Steal_Fish", BuffType::Mul_Steal_Fish}}};
};

// Kind of a card; Atk is the steal card, Def the shield card.
enum class CardType { None = -1, Normal = 0, Fever = 1, Atk = 2, Def = 3 };
template <>
struct BasePlatform::Util::EnumInfo<CardType> {
    static constexpr std::string_view typeName = "CardType";
    static constexpr std::array<EnumEntry<CardType>, 5> entries{{{"None", CardType::None},
                                                                 {"Normal", CardType::Normal},
                                                                 {"Fever", CardType::Fever},
                                                                 {"Atk", CardType::Atk},
                                                                 {"Def", CardType::Def}}};
};

// Single or five-fold draw.
enum class MagnificationType { X1 = 0, X5 = 1 };
template <>
struct BasePlatform::Util::EnumInfo<MagnificationType> {
    static constexpr std::string_view typeName = "MagnificationType";
    static constexpr std::array<EnumEntry<MagnificationType>, 2> entries{
        {{"X1", MagnificationType::X1}, {"X5", MagnificationType::X5}}};
};

// Tutorial hints; Max is the number of hints and never a hint.
enum class TutorialType {
    Inven = 0,
    Draw = 1,
    Cartoon = 2,
    InvenCat = 3,
    CatDetail = 4,
    DecoShop = 5,
    ShopDeco = 6,
    ShopDetail = 7,
    DecoInven = 8,
    InvenDeco = 9,
    InvenWear = 10,
    InvenDecoClose = 11,
    Max = 12
};
template <>
struct BasePlatform::Util::EnumInfo<TutorialType> {
    static constexpr std::string_view typeName = "TutorialType";
    static constexpr std::array<EnumEntry<TutorialType>, 13> entries{
        {{"Inven", TutorialType::Inven},
         {"Draw", TutorialType::Draw},
         {"Cartoon", TutorialType::Cartoon},
         {"InvenCat", TutorialType::InvenCat},
         {"CatDetail", TutorialType::CatDetail},
         {"DecoShop", TutorialType::DecoShop},
         {"ShopDeco", TutorialType::ShopDeco},
         {"ShopDetail", TutorialType::ShopDetail},
         {"DecoInven", TutorialType::DecoInven},
         {"InvenDeco", TutorialType::InvenDeco},
         {"InvenWear", TutorialType::InvenWear},
         {"InvenDecoClose", TutorialType::InvenDecoClose},
         {"Max", TutorialType::Max}}};
};

// One-time card guides; the name is part of the save key "SaveGuideId_{0}".
enum class GuideType { None = -1, NormalDouble = 0, Atk = 1, Def = 2 };
template <>
struct BasePlatform::Util::EnumInfo<GuideType> {
    static constexpr std::string_view typeName = "GuideType";
    static constexpr std::array<EnumEntry<GuideType>, 4> entries{{{"None", GuideType::None},
                                                                  {"NormalDouble", GuideType::NormalDouble},
                                                                  {"Atk", GuideType::Atk},
                                                                  {"Def", GuideType::Def}}};
};

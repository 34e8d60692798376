/*
 * Declares enumerations with fixed numbers and pairs each with a compile-time name table. The
 * table is a specialisation of EnumInfo holding the type name and the member list, which is what
 * makes the enumeration a NamedEnum. EnumName, IsDefined and ParseEnum then search that list from
 * the front, with no registration at run time. Members and entries are kept in step by hand: a
 * member left out of its list still compiles, but counts as undefined.
 */
#pragma once
// The game's other global enumerations (screens, world icons, fly-ins,
// animations, sound, modes). Numbers and names are exact: screens are looked up
// by number and names appear in logs.
#include <array>
#include <string_view>

#include "game/Defs/EnumNames.h"
#include "game/Defs/TableEnums.h"

// The screens.
enum class UIType {
    // None is listed like a real screen, so IsDefined(UIType::None) is true. Code that needs an
    // actual screen has to compare with None as well.
    None = 0,
    TitleUI = 1,
    MenuUI = 2,
    IndicatorUI = 3,
    WorldUI = 4,
    ExitGamePopupUI = 5,
    GameLoadingUI = 6,
    ShopUI = 7,
    RewardAnimationUI = 8,
    DecoInventoryUI = 9,
    ToastMessageUI = 10,
    InventoryUI = 11,
    DefCardUI = 12,
    ShopDetailUI = 13,
    AtkCardUI = 14,
    CompleteDrawCatUI = 15,
    CatDrawResultUI = 16,
    CatDetailUI = 17,
    CardGuideUI = 18,
    CatCollectionUI = 19,
    // The numbers run from 0 to 20 without gaps. Inserting a screen in the middle would shift the
    // later numbers and break lookups by number, so a new one takes 21 and needs its own entry
    // below.
    CartoonUI = 20
};
// The specialisation has to be visible before the first use of the name helpers with this type,
// because the primary EnumInfo template is only declared. Inside the body names are looked up in
// BasePlatform::Util too, so EnumEntry needs no qualifier.
template <>
struct BasePlatform::Util::EnumInfo<UIType> {
    static constexpr std::string_view typeName = "UIType";
    // The size must equal the number of entries. Too small a size does not compile; too large a
    // one does, but leaves trailing entries with an empty name and the value 0, and ParseEnum of
    // an empty text would then give None instead of nullopt.
    static constexpr std::array<EnumEntry<UIType>, 21> entries{
        {{"None", UIType::None},
         {"TitleUI", UIType::TitleUI},
         {"MenuUI", UIType::MenuUI},
         {"IndicatorUI", UIType::IndicatorUI},
         {"WorldUI", UIType::WorldUI},
         {"ExitGamePopupUI", UIType::ExitGamePopupUI},
         {"GameLoadingUI", UIType::GameLoadingUI},
         {"ShopUI", UIType::ShopUI},
         {"RewardAnimationUI", UIType::RewardAnimationUI},
         {"DecoInventoryUI", UIType::DecoInventoryUI},
         {"ToastMessageUI", UIType::ToastMessageUI},
         {"InventoryUI", UIType::InventoryUI},
         {"DefCardUI", UIType::DefCardUI},
         {"ShopDetailUI", UIType::ShopDetailUI},
         {"AtkCardUI", UIType::AtkCardUI},
         {"CompleteDrawCatUI", UIType::CompleteDrawCatUI},
         {"CatDrawResultUI", UIType::CatDrawResultUI},
         {"CatDetailUI", UIType::CatDetailUI},
         {"CardGuideUI", UIType::CardGuideUI},
         {"CatCollectionUI", UIType::CatCollectionUI},
         {"CartoonUI", UIType::CartoonUI}}};
};

// How a screen stacks.
enum class UIOpenType { Menu = 0, OnlyPopup = 1, MultiPopup = 2 };
template <>
struct BasePlatform::Util::EnumInfo<UIOpenType> {
    static constexpr std::string_view typeName = "UIOpenType";
    // The three opening braces belong to the std::array, to the plain array inside it and to the
    // first EnumEntry.
    static constexpr std::array<EnumEntry<UIOpenType>, 3> entries{{{"Menu", UIOpenType::Menu},
                                                                   {"OnlyPopup", UIOpenType::OnlyPopup},
                                                                   {"MultiPopup", UIOpenType::MultiPopup}}};
};

// State of a three-state widget.
enum class OnOffLockStateType { Off = 0, On = 1, Lock = 2 };
template <>
struct BasePlatform::Util::EnumInfo<OnOffLockStateType> {
    static constexpr std::string_view typeName = "OnOffLockStateType";
    // ParseEnum takes "Lock" and "2" alike for Lock, while "lock" and "3" give nullopt.
    static constexpr std::array<EnumEntry<OnOffLockStateType>, 3> entries{
        {{"Off", OnOffLockStateType::Off},
         {"On", OnOffLockStateType::On},
         {"Lock", OnOffLockStateType::Lock}}};
};

// Kind of a world icon; All only as a wildcard of removals.
enum class WorldUISlotType { Normal = 0, SunGague = 1, CatGold = 2, CatGague = 3, All = 4 };
template <>
struct BasePlatform::Util::EnumInfo<WorldUISlotType> {
    static constexpr std::string_view typeName = "WorldUISlotType";
    // All is in the list, so IsDefined accepts it and a loop over the entries meets it after the
    // four real kinds. Code that handles single icons has to exclude it itself.
    static constexpr std::array<EnumEntry<WorldUISlotType>, 5> entries{
        {{"Normal", WorldUISlotType::Normal},
         {"SunGague", WorldUISlotType::SunGague},
         {"CatGold", WorldUISlotType::CatGold},
         {"CatGague", WorldUISlotType::CatGague},
         {"All", WorldUISlotType::All}}};
};

// Whether a world-icon request updates the target's icon of its kind or always adds one.
enum class WorldUIUpdateType { Only = 0, Multi = 1 };
template <>
struct BasePlatform::Util::EnumInfo<WorldUIUpdateType> {
    static constexpr std::string_view typeName = "WorldUIUpdateType";
    // Only is 0, so a zero-initialised request type updates the existing icon instead of adding
    // one.
    static constexpr std::array<EnumEntry<WorldUIUpdateType>, 2> entries{
        {{"Only", WorldUIUpdateType::Only}, {"Multi", WorldUIUpdateType::Multi}}};
};

// Spread of a reward fly-in.
enum class RewardAniRangeType { None = 0, Circle = 1, Top = 2, Bottom = 3, Floor = 4 };
template <>
struct BasePlatform::Util::EnumInfo<RewardAniRangeType> {
    static constexpr std::string_view typeName = "RewardAniRangeType";
    // None is 0 here, unlike in RewardAnimaitonCategory below, where it is -1.
    static constexpr std::array<EnumEntry<RewardAniRangeType>, 5> entries{
        {{"None", RewardAniRangeType::None},
         {"Circle", RewardAniRangeType::Circle},
         {"Top", RewardAniRangeType::Top},
         {"Bottom", RewardAniRangeType::Bottom},
         {"Floor", RewardAniRangeType::Floor}}};
};

// End target of a reward fly-in.
enum class RewardAnimaitonCategory { None = -1, Gauge = 0, Gold = 1, Def = 2 };
template <>
struct BasePlatform::Util::EnumInfo<RewardAnimaitonCategory> {
    static constexpr std::string_view typeName = "RewardAnimaitonCategory";
    // None is -1, so a zero-initialised value means Gauge and "no target" must be set explicitly.
    // The numbers also differ from RewardType: Gold is 1 here and 0 there, so casting
    // RewardType::Gold to this type would give Gauge.
    static constexpr std::array<EnumEntry<RewardAnimaitonCategory>, 4> entries{
        {{"None", RewardAnimaitonCategory::None},
         {"Gauge", RewardAnimaitonCategory::Gauge},
         {"Gold", RewardAnimaitonCategory::Gold},
         {"Def", RewardAnimaitonCategory::Def}}};
};

// Cat and fish animations.
enum class UserAnimationType {
    Idle1 = 0,
    Idle2 = 1,
    Dance1 = 2,
    Dance2 = 3,
    BodyTouch = 4,
    Rotating = 5,
    Cry = 6,
    Punch = 7
};
template <>
struct BasePlatform::Util::EnumInfo<UserAnimationType> {
    static constexpr std::string_view typeName = "UserAnimationType";
    // Lookups compare values, not positions: 5 gives "Rotating" because that entry holds 5, and 8
    // matches nothing and gives an empty name. Reordering the entries is harmless; changing a
    // number is not.
    static constexpr std::array<EnumEntry<UserAnimationType>, 8> entries{
        {{"Idle1", UserAnimationType::Idle1},
         {"Idle2", UserAnimationType::Idle2},
         {"Dance1", UserAnimationType::Dance1},
         {"Dance2", UserAnimationType::Dance2},
         {"BodyTouch", UserAnimationType::BodyTouch},
         {"Rotating", UserAnimationType::Rotating},
         {"Cry", UserAnimationType::Cry},
         {"Punch", UserAnimationType::Punch}}};
};

// Mixer group of a sound.
enum class MixerGroupType { None = 0, BGM = 1, SFX = 2 };
template <>
struct BasePlatform::Util::EnumInfo<MixerGroupType> {
    static constexpr std::string_view typeName = "MixerGroupType";
    // Names match by exact case, so "BGM" is found and "bgm" is not.
    static constexpr std::array<EnumEntry<MixerGroupType>, 3> entries{
        {{"None", MixerGroupType::None}, {"BGM", MixerGroupType::BGM}, {"SFX", MixerGroupType::SFX}}};
};

// When an event controller plays.
enum class SoundPlayType { OnAwake = 0, OnEnable = 1, OnCalled = 2 };
template <>
struct BasePlatform::Util::EnumInfo<SoundPlayType> {
    static constexpr std::string_view typeName = "SoundPlayType";
    // OnAwake is 0 and therefore what a zero-initialised play type means; a sound meant to wait
    // for a call needs OnCalled set.
    static constexpr std::array<EnumEntry<SoundPlayType>, 3> entries{{{"OnAwake", SoundPlayType::OnAwake},
                                                                      {"OnEnable", SoundPlayType::OnEnable},
                                                                      {"OnCalled", SoundPlayType::OnCalled}}};
};

// Play mode.
enum class ModeType { None = -1, Deco = 0 };
template <>
struct BasePlatform::Util::EnumInfo<ModeType> {
    static constexpr std::string_view typeName = "ModeType";
    // Zero is Deco, not None, so a mode that has not been chosen yet must be set to None
    // explicitly.
    static constexpr std::array<EnumEntry<ModeType>, 2> entries{
        {{"None", ModeType::None}, {"Deco", ModeType::Deco}}};
};

// How the cat detail popup is opened.
enum class CatDetailInfoType { Inven = 0, Detail = 1 };
template <>
struct BasePlatform::Util::EnumInfo<CatDetailInfoType> {
    static constexpr std::string_view typeName = "CatDetailInfoType";
    static constexpr std::array<EnumEntry<CatDetailInfoType>, 2> entries{
        {{"Inven", CatDetailInfoType::Inven}, {"Detail", CatDetailInfoType::Detail}}};
};

// Direction of a recycling list.
enum class InfiniteScrollType { Horizontal = 0, Vertical = 1 };
template <>
struct BasePlatform::Util::EnumInfo<InfiniteScrollType> {
    static constexpr std::string_view typeName = "InfiniteScrollType";
    // The names are views of string literals, so a view returned by EnumName stays valid for the
    // whole run.
    static constexpr std::array<EnumEntry<InfiniteScrollType>, 2> entries{
        {{"Horizontal", InfiniteScrollType::Horizontal}, {"Vertical", InfiniteScrollType::Vertical}}};
};

// Declared; unused.
enum class ActorState { Idle = 0, Move = 1, Hit = 2, Dead = 3 };
template <>
struct BasePlatform::Util::EnumInfo<ActorState> {
    static constexpr std::string_view typeName = "ActorState";
    static constexpr std::array<EnumEntry<ActorState>, 4> entries{{{"Idle", ActorState::Idle},
                                                                   {"Move", ActorState::Move},
                                                                   {"Hit", ActorState::Hit},
                                                                   {"Dead", ActorState::Dead}}};
};

// Declared; unused.
enum class PartsType { Weapon = 0 };
template <>
struct BasePlatform::Util::EnumInfo<PartsType> {
    static constexpr std::string_view typeName = "PartsType";
    static constexpr std::array<EnumEntry<PartsType>, 1> entries{{{"Weapon", PartsType::Weapon}}};
};

// Declared; unused.
enum class WorldUIAniType { NormalUp = 0, NormalDown = 1, Move = 2 };
template <>
struct BasePlatform::Util::EnumInfo<WorldUIAniType> {
    static constexpr std::string_view typeName = "WorldUIAniType";
    static constexpr std::array<EnumEntry<WorldUIAniType>, 3> entries{
        {{"NormalUp", WorldUIAniType::NormalUp},
         {"NormalDown", WorldUIAniType::NormalDown},
         {"Move", WorldUIAniType::Move}}};
};

// Declared; unused.
enum class BuildingType { Shop = 0, Delivery = 1, Grow = 2, Trade = 3 };
template <>
struct BasePlatform::Util::EnumInfo<BuildingType> {
    static constexpr std::string_view typeName = "BuildingType";
    static constexpr std::array<EnumEntry<BuildingType>, 4> entries{{{"Shop", BuildingType::Shop},
                                                                     {"Delivery", BuildingType::Delivery},
                                                                     {"Grow", BuildingType::Grow},
                                                                     {"Trade", BuildingType::Trade}}};
};

// Declared; unused.
enum class MonsterState { Idle = 0, Move = 1, Range1 = 2, Range2 = 3, Range3 = 4, Dead = 5 };
template <>
struct BasePlatform::Util::EnumInfo<MonsterState> {
    static constexpr std::string_view typeName = "MonsterState";
    // Dead is 5 here and 3 in ActorState, where 3 in this list is Range2. The two share names but
    // not numbers, so convert by name, not by cast.
    static constexpr std::array<EnumEntry<MonsterState>, 6> entries{{{"Idle", MonsterState::Idle},
                                                                     {"Move", MonsterState::Move},
                                                                     {"Range1", MonsterState::Range1},
                                                                     {"Range2", MonsterState::Range2},
                                                                     {"Range3", MonsterState::Range3},
                                                                     {"Dead", MonsterState::Dead}}};
};

// Declared; unused.
enum class MapLocationType { Home = 0, Dungeon = 1 };
template <>
struct BasePlatform::Util::EnumInfo<MapLocationType> {
    static constexpr std::string_view typeName = "MapLocationType";
    static constexpr std::array<EnumEntry<MapLocationType>, 2> entries{
        {{"Home", MapLocationType::Home}, {"Dungeon", MapLocationType::Dungeon}}};
};

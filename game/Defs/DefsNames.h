#pragma once
// Names the game refers to by text: sprite atlases (the icon_path columns of the
// tables hold these), localised string tables, engine layers and the mixer's
// parameters and sound addresses. The operations of DefsSprite, DefsText and
// DefsLayer that need the asset loader, the UI or the engine's layers live with
// those services.
#include <array>
#include <string_view>

class DefsSprite {
  public:
    DefsSprite() = delete;

    static constexpr std::string_view resource_atlas = "Resource";
    static constexpr std::string_view main_atlas = "Main";
    static constexpr std::string_view main2_atlas = "Main2";
    static constexpr std::string_view map_atlas = "Map";
    static constexpr std::string_view card_atlas = "Card";
    static constexpr std::string_view inven_shop_atlas = "InvenShop";
    static constexpr std::string_view deco_atlas = "Deco";
    static constexpr std::string_view world_map_atlas = "WorldMap";

    // Every atlas name above, for checks of table content.
    static constexpr std::array<std::string_view, 8> allAtlases = {
        resource_atlas, main_atlas,       main2_atlas, map_atlas,
        card_atlas,     inven_shop_atlas, deco_atlas,  world_map_atlas};
};

class DefsText {
  public:
    DefsText() = delete;

    static constexpr std::string_view localSystem = "System";  // defined, not read
    static constexpr std::string_view localCommon =
        "Common";  // every local_name and local_desc is a key of it
};

class DefsLayer {
  public:
    DefsLayer() = delete;

    static constexpr std::string_view user = "User";
    static constexpr std::string_view monster = "Monster";
    static constexpr std::string_view building = "Building";
    static constexpr std::string_view opstacle = "Opstacle";
    static constexpr std::string_view Location = "Location";
};

class DefsSound {
  public:
    DefsSound() = delete;

    static constexpr std::string_view masterVolume = "MasterVolume";
    static constexpr std::string_view BGMVolume = "BGMVolume";
    static constexpr std::string_view SFXVolume = "SFXVolume";
    static constexpr std::string_view ingameSFXVolume = "SFXInGameVolume";  // no reader
    static constexpr std::string_view bgm_path = "Assets/01BuiltInAssets/Sound/Prefabs/BGM.prefab";
    static constexpr std::string_view monster_dead_sound_path =
        "Assets/01BuiltInAssets/Sound/Prefabs/MonsterDeadSound.prefab";  // no reader
};

#pragma once
// Names the game refers to by text: sprite atlases (the icon_path columns of the
// tables hold these), localised string tables, engine layers and the mixer's
// parameters and sound addresses. The operations of DefsSprite, DefsText and
// DefsLayer that need the asset loader, the UI or the engine's layers live with
// those services.
#include <array>
#include <string_view>
#include <vector>

#include "engine/localization/TextFormat.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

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

    // UI operations (game/Defs/DefsUI.cpp). Sets the image's sprite to sprite iconName
    // of atlas iconPath; a null image or a sprite that does not load leaves it as it was.
    static void UpdateSprite(engine::Image* image, std::string_view iconPath, std::string_view iconName);
};

class DefsText {
  public:
    DefsText() = delete;

    static constexpr std::string_view localSystem = "System";  // defined, not read
    static constexpr std::string_view localCommon =
        "Common";  // every local_name and local_desc is a key of it

    // UI operations (game/Defs/DefsUI.cpp); each does nothing for a null label.
    // The label's text becomes "", then the localised text of the key.
    static void UpdateLocalText(engine::Text* label, std::string_view groupName, std::string_view localKey);
    // The same with "{0}", "{1}"... filled from args.
    static void UpdateLocalTextFormat(engine::Text* label, std::string_view groupName, std::string_view localKey,
                                      const std::vector<engine::TextArg>& args);
    // The same with the text "{0} {1}" of the localised text and str.
    static void UpdateLocalText(engine::Text* label, std::string_view groupName, std::string_view localKey,
                                std::string_view str);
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

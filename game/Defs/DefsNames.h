#pragma once
// Names the game refers to by text: sprite atlases (the icon_path columns of the
// tables hold these), localised string tables, engine layers and the mixer's
// parameters and sound addresses. DefsText's operations put localised texts on
// labels (DefsText.cpp reads them through LocalizationManager); DefsSprite's
// put atlas sprites on images and world sprites (DefsSprite.cpp, through
// ResourceManager); DefsLayer's resolve the engine's layer numbers (DefsLayer.cpp).
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/localization/TextFormat.h"

namespace engine {
class Image;
class SpriteRenderer;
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

    // Sets the sprite iconName of atlas iconPath (ResourceManager::LoadSpriteFromAtlas) on a UI image or a
    // world sprite; a null target, or a sprite the loader does not give, leaves everything as it was.
    static void UpdateSprite(engine::Image* image, std::string_view iconPath, std::string_view iconName);
    static void UpdateSprite(engine::SpriteRenderer* spriteRenderer, std::string_view iconPath,
                             std::string_view iconName);
};

class DefsText {
  public:
    DefsText() = delete;

    static constexpr std::string_view localSystem = "System";  // defined, not read
    static constexpr std::string_view localCommon =
        "Common";  // every local_name and local_desc is a key of it

    // The entry of string table groupName in the current language ("" without a LocalizationManager).
    static std::string LocalText(std::string_view groupName, std::string_view localKey);
    // The same entry with "{0}", "{1}", ... filled from args.
    static std::string LocalTextFormat(std::string_view groupName, std::string_view localKey,
                                       const std::vector<engine::TextArg>& args);

    // Label: a UI text with SetText(std::string) or a `text` field (engine::Text). Each operation first
    // empties the label, then sets the localised text; a null label is left alone.
    template <class Label>
    static void UpdateLocalText(Label* label, std::string_view groupName, std::string_view localKey) {
        _Set(label, LocalText(groupName, localKey));
    }
    template <class Label>
    static void UpdateLocalTextFormat(Label* label, std::string_view groupName, std::string_view localKey,
                                      const std::vector<engine::TextArg>& args) {
        _Set(label, LocalTextFormat(groupName, localKey, args));
    }
    // The localised text, a space and str ("{0} {1}").
    template <class Label>
    static void UpdateLocalText(Label* label, std::string_view groupName, std::string_view localKey,
                                const std::string& str) {
        _Set(label, LocalText(groupName, localKey) + " " + str);
    }

  private:
    template <class Label>
    static void _Set(Label* label, std::string text) {
        if (!label) return;
        if constexpr (requires { label->SetText(std::string()); }) {
            label->SetText(std::string());
            label->SetText(std::move(text));
        } else {
            label->text = std::string();
            label->text = std::move(text);
        }
    }
};

class DefsLayer {
  public:
    DefsLayer() = delete;

    static constexpr std::string_view user = "User";
    static constexpr std::string_view monster = "Monster";
    static constexpr std::string_view building = "Building";
    static constexpr std::string_view opstacle = "Opstacle";
    static constexpr std::string_view Location = "Location";

    // The engine's layer number of each name (-1 when the engine has no such layer), looked up on the
    // first read and kept; nothing in the game reads them.
    static int UserLayer();
    static int MonsterLayer();
    static int OpstacleLayer();
    static int BuildingLayer();
    static int LocationLayer();

  private:
    static int _Cached(int& cache, std::string_view name);
    static inline int _userLayer = -1;
    static inline int _monsterLayer = -1;
    static inline int _opstacleLayer = -1;
    static inline int _buildingLayer = -1;
    static inline int _locationLayer = -1;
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

/*
 * Holds the asset addresses of tables, atlases, UI prefabs, actors, effects and weapons as
 * compile-time constants. Some are templates whose "{0}" must be filled through Format before they
 * name an asset; the others are used as they stand. The constants view string literals, so they
 * stay valid for the whole run, while Format returns a string that the caller owns.
 */
#pragma once
// Asset addresses; "{0}" is a name filled in by the reader (Format).
#include <string>
#include <string_view>

class DefsPath {
  public:
    // There is nothing to construct, as each member is static.
    DefsPath() = delete;

    static constexpr std::string_view csv_data_path = "Assets/CSVDatas/{0}.csv";  // a table's source text
    // Takes the same kind of table name as csv_data_path but points into the built-in assets
    // folder: "CatData" is "Assets/CSVDatas/CatData.csv" there and the ".asset" file here.
    static constexpr std::string_view csv_asset_path = "Assets/01BuiltInAssets/CSVDataAssets/{0}.asset";
    // A folder, with no "{0}", closing slash or extension, so a reader has to add the separator
    // and the file name itself.
    static constexpr std::string_view game_play_prefab_path = "Assets/01BuiltInAssets/Prefabs/GamePlay";
    // The extension is part of the template, here and in the UI templates below, so the name is
    // passed without one: "Main" gives "Assets/01BuiltInAssets/Atlas/Main.png".
    static constexpr std::string_view built_in_atlas_asset_path = "Assets/01BuiltInAssets/Atlas/{0}.png";
    static constexpr std::string_view common_ui_Path = "Assets/01BuiltInAssets/UI/Prefabs/Common/{0}.prefab";
    static constexpr std::string_view loading_ui_Path =
        "Assets/01BuiltInAssets/UI/Prefabs/Loading/{0}.prefab";
    static constexpr std::string_view shop_ui_Path = "Assets/01BuiltInAssets/UI/Prefabs/Shop/{0}.prefab";
    static constexpr std::string_view inven_ui_Path = "Assets/01BuiltInAssets/UI/Prefabs/Inven/{0}.prefab";
    static constexpr std::string_view card_ui_Path = "Assets/01BuiltInAssets/UI/Prefabs/Card/{0}.prefab";
    static constexpr std::string_view collection_ui_Path =
        "Assets/01BuiltInAssets/UI/Prefabs/Collection/{0}.prefab";
    // From here to the end of the list the addresses are complete and have no "{0}" to fill.
    static constexpr std::string_view user_actor_path =
        "Assets/01BuiltInAssets/Prefabs/User/UserActor.prefab";
    static constexpr std::string_view fly_item_path =
        "Assets/01BuiltInAssets/UI/Prefabs/Common/FlyItem.prefab";
    static constexpr std::string_view drop_item_path =
        "Assets/01BuiltInAssets/Prefabs/DropItem/DropItem.prefab";
    static constexpr std::string_view gold_icon_path = "Assets/01BuiltInAssets/Texture/Item/Gold.png";
    static constexpr std::string_view drop_gold_icon_path =
        "Assets/01BuiltInAssets/Texture/Common/DropGold.png";
    static constexpr std::string_view damage_effect_path =
        "Assets/01BuiltInAssets/Prefabs/Effect/DamageEffect.prefab";
    static constexpr std::string_view boss_damage1_effect_path =
        "Assets/01BuiltInAssets/Prefabs/Effect/BossDamageEffect1.prefab";
    static constexpr std::string_view boss_damage2_effect_path =
        "Assets/01BuiltInAssets/Prefabs/Effect/BossDamageEffect2.prefab";
    static constexpr std::string_view weapon1_path = "Assets/01BuiltInAssets/Prefabs/Weapon/Weapon1.prefab";
    static constexpr std::string_view weapon2_path = "Assets/01BuiltInAssets/Prefabs/Weapon/Weapon2.prefab";
    static constexpr std::string_view weapon3_path = "Assets/01BuiltInAssets/Prefabs/Weapon/Weapon3.prefab";
    static constexpr std::string_view flash_effect_path =
        "Assets/01BuiltInAssets/Prefabs/Effect/Prefab_FX/FlashEffect.prefab";

    // The address with "{0}" filled by the name ("CatData" gives ".../CSVDataAssets/CatData.asset").
    static std::string Format(std::string_view path, std::string_view name);
};

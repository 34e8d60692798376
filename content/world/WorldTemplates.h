#pragma once
// The game world's object templates, registered under their addresses: the play
// mode, the home map (background, tomb, fever overlay, floor point), the placed-cat
// actor, and one template per object decoration of the decoration table.
//
// Sorting layers of the world, back to front: the background, the floor props
// (tomb, decoration objects, shadows, glows, the fever's floor lights), the cats
// (one sorting order per cat id), and the fever's beams and mirror ball.
#include <string>

namespace Content::World {

inline constexpr int kLayerBackground = -2;
inline constexpr int kLayerFloor = -1;
inline constexpr int kLayerCats = 0;
inline constexpr int kLayerOverlay = 1;

inline constexpr const char* kModeAddress = "Assets/01BuiltInAssets/Prefabs/GamePlay/VelmoorMode.prefab";
inline constexpr const char* kMapAddress = "Assets/01BuiltInAssets/Prefabs/Map/Map_Deco.prefab";
inline constexpr const char* kDecoPrefabFolder = "Assets/01BuiltInAssets/Prefabs/Deco";
// The map's sprite atlas (tombs, decoration objects, fever lights, glows).
inline constexpr const char* kMapAtlasAddress = "Assets/01BuiltInAssets/Atlas/Map.png";

// The names of the object-decoration templates (the table's prefab_name without ".prefab").
inline constexpr const char* kDecoObjectNames[] = {"YarnBall",        "FlowerPot",   "Cushion",
                                                   "ScratchingPost",  "FishBowl",    "CatTower",
                                                   "CardboardCastle", "CatnipGarden"};

// The sprite "name" of the map atlas's address.
std::string MapSpriteAddress(const char* name);

// Registers every world template (call once at start-up, after the render loaders).
void RegisterWorldTemplates();

}  // namespace Content::World

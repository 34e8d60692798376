#pragma once
// Catalog addresses of the game's skeletons (made at build time by tools/CatArt).
namespace Content::World {

inline constexpr const char* kCatSkeletonAddress = "Assets/01BuiltInAssets/Spine/Cat.skel";
inline constexpr const char* kFishSkeletonAddress = "Assets/01BuiltInAssets/Spine/Fish.skel";
inline constexpr const char* kGoldFishSkeletonAddress = "Assets/01BuiltInAssets/Spine/GoldFish.skel";
// The sprite atlas the three draw from.
inline constexpr const char* kSkeletonAtlasAddress = "Assets/01BuiltInAssets/Spine/SkeletonParts.atlas";

// Skeleton units per world unit, and the cat's height in skeleton units.
inline constexpr float kSkeletonUnitsPerWorldUnit = 100.0f;
inline constexpr float kCatHeight = 160.0f;
inline constexpr float kFishWidth = 80.0f;

}  // namespace Content::World

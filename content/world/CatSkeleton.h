#pragma once
// Puts the game's skeletons under objects of templates and screens.
//
// The cat skeleton (kCatSkeletonAddress) is one figure with a skin per cat of
// CatData, named "{prefab_path}/{prefab_name}", and the animations Idle1, Idle2,
// Dance1, Dance2, BodyTouch, Rotating, Cry and Punch (all loop cleanly). It stands
// with its pivot at the feet: the skeleton's origin is the middle of the ground
// line under the paws, and the cat rises about 160 skeleton units above it
// (about 180 with a hat or crown), about 150 wide with the tail.
//
// The fish and gold-fish skeletons are about 80 × 50 units, their origin at the
// fish's middle, with one animation, "Swim" (a wiggle loop).
#include "content/world/SkeletonAddresses.h"
#include "game/Defs/DefsCustomDics.h"

namespace engine {
class GameObject;
}
class SpineAnimation;
class SpineUIAnimation;

namespace Content::World {

// The name table of the cat's animations: every UserAnimationType to its animation.
DefsCustomDics::UserAnimationNameDictionary CatAnimationNames();

// Adds a child "Spine" under parent (a template or a scene object) with a world
// skeleton of the cat, 1.6 world units tall (100 skeleton units a world unit), its
// feet at the parent's origin, default skin, playing Idle1, in sorting layer 0 at
// order 0 (the play mode sets the order per cat), and a SpineAnimation wired to it
// with CatAnimationNames. Returns the SpineAnimation (null when the skeleton asset
// cannot be loaded; the child is made all the same and draws nothing).
SpineAnimation* AddCatSkeleton(engine::GameObject& parent);

// Adds a UI child "Spine" under a UI parent: a cat `height` canvas units tall
// (feet at the bottom middle of a height × height rect centred on the parent's
// pivot), playing Idle1, with a SpineUIAnimation wired to it. Null when the asset
// cannot be loaded.
SpineUIAnimation* AddCatSkeletonUI(engine::GameObject& parent, float height = 300.0f);

// Adds a UI child "Spine" under a UI parent: a fish (gold: the gold fish) `width`
// canvas units long, centred on the parent's pivot, swimming. Every animation type
// is named "Swim". Null when the asset cannot be loaded.
SpineUIAnimation* AddFishSkeletonUI(engine::GameObject& parent, bool gold, float width = 80.0f);

}  // namespace Content::World

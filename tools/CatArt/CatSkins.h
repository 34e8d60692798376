#pragma once
// Writes the cat skeleton's text: the hand-made rig and animations, the special
// cats' twinkle added to every animation, and one skin per cat look.
#include <string>
#include <vector>

#include "tools/CatArt/CatLooks.h"
#include "tools/CatArt/CatParts.h"

namespace CatArt {

// The whole Cat skeleton text from the rig (bones, slots, animations) and the looks.
std::string CatSkeletonText(const std::string& rig, const std::vector<CatLook>& looks);
// Every accessory part the looks wear, once each.
std::vector<Part> AccessoryParts(const std::vector<CatLook>& looks);

}  // namespace CatArt

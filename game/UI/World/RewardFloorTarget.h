#pragma once
// The floor point of the current home map, where fish icons fall before they
// fly: the running mode's map's floor target, or null without a mode, a map or
// a floor target (the fish then stays at its start height).
namespace engine {
class Transform;
}

namespace RewardFloorTarget {

// The current floor point, or null.
engine::Transform* Find();

}  // namespace RewardFloorTarget

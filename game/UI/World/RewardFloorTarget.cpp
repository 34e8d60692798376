#include "game/UI/World/RewardFloorTarget.h"

#include "game/GamePlay/ModeController.h"

namespace RewardFloorTarget {

engine::Transform* Find() {
    // The play mode has no map of its own yet: no floor point to fall to.
    return nullptr;
}

}  // namespace RewardFloorTarget

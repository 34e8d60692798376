/*
 * Walks from the mode controller through its running mode to the current map on each call, and
 * stops with null at the first link that is absent.
 */
#include "game/UI/World/RewardFloorTarget.h"

#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/Map/MapObject.h"

namespace RewardFloorTarget {

engine::Transform* Find() {
    if (!ModeController::CheckInstance()) return nullptr;
    ModeController* controller = ModeController::Instance();
    BaseMode* mode = controller != nullptr ? controller->CurMode() : nullptr;
    MapObject* map = mode != nullptr ? mode->CurrentMap() : nullptr;
    return map != nullptr ? map->floorTarget.Get() : nullptr;
}

}  // namespace RewardFloorTarget

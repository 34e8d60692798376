#include "game/UI/World/WorldIconCamera.h"

#include "engine/render/Camera.h"
#include "game/System/CameraManager.h"

namespace WorldIconCamera {

namespace {
// The game camera is the camera manager's; without a manager or its camera there is none.
CameraManager* _Manager() {
    if (!CameraManager::CheckInstance()) return nullptr;
    CameraManager* manager = CameraManager::Instance();
    return manager != nullptr && manager->targetCamera.Get() != nullptr ? manager : nullptr;
}
}  // namespace

bool Position(engine::Vec3& out) {
    CameraManager* manager = _Manager();
    if (manager == nullptr) return false;
    out = manager->targetCamera.Get()->transform()->position();
    return true;
}

bool WorldToScreen(engine::Vec3 world, engine::Vec3& out) {
    CameraManager* manager = _Manager();
    if (manager == nullptr) return false;
    out = manager->WorldToScreenPoint(world);
    return true;
}

}  // namespace WorldIconCamera

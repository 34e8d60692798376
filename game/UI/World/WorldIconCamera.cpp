#include "game/UI/World/WorldIconCamera.h"

#include "engine/render/Camera.h"

namespace WorldIconCamera {

namespace {
engine::Camera* _GameCamera() {
    return engine::Camera::main();
}
}  // namespace

bool Position(engine::Vec3& out) {
    engine::Camera* camera = _GameCamera();
    if (camera == nullptr) return false;
    out = camera->transform()->position();
    return true;
}

bool WorldToScreen(engine::Vec3 world, engine::Vec3& out) {
    engine::Camera* camera = _GameCamera();
    if (camera == nullptr) return false;
    out = camera->WorldToScreenPoint(world);
    out.z = 0.0f;
    return true;
}

}  // namespace WorldIconCamera

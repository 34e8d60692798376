/*
 * Keeps the enabled cameras in one shared registry and converts between world and screen through a
 * single affine map. OnEnable and OnDisable maintain the registry, allCameras filters and sorts
 * it, and Main takes the first. Both point conversions build the map afresh, so they follow the
 * camera's current position and size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {
namespace {
ComponentRegistry<Camera>& Cameras() {
    static ComponentRegistry<Camera> registry;
    return registry;
}
}  // namespace

float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Affine2 Camera::worldToScreenMatrix() const {
    return WorldToScreenMatrixAt(orthographicSize);
}

Affine2 Camera::WorldToScreenMatrixAt(float orthographicSize) const {
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // The floor keeps the divisions below finite when the size is zero or negative.
    float size = std::max(orthographicSize, 1e-6f);
    float sy = h / (2.0f * size);
    float sx = w / (2.0f * size * std::max(aspect(), 1e-6f));
    Vec3 p = transform()->position();
    // The translation puts the camera's position at the screen's centre. On a 720x1280 screen with
    // size 5 and no set aspect, both scales are 128; a camera at x = 1 gets tx = 360 - 128 = 232,
    // so world x = 1 lands on 360.
    return {sx, 0.0f, 0.0f, sy, w * 0.5f - p.x * sx, h * 0.5f - p.y * sy};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = worldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, 0.0f};
}

Vec3 Camera::ScreenPointToWorld(Vec3 screen) const {
    Vec2 w = worldToScreenMatrix().inverse().Apply(screen.xy());
    return {w.x, w.y, 0.0f};
}

Camera* Camera::Main() {
    auto all = allCameras();
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live = Cameras().Live();
    std::erase_if(live, [](Camera* c) { return !c->isActiveAndEnabled(); });
    // Stable, so cameras of equal depth keep their registration order.
    std::stable_sort(live.begin(), live.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return live;
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
    v.Field("clearBackground", clearBackground);
    v.Field("depth", depth);
    v.Field("aspect", _aspect);
}

void Camera::OnEnable() {
    Cameras().Add(this);
}
void Camera::OnDisable() {
    Cameras().Remove(this);
}

}  // namespace engine

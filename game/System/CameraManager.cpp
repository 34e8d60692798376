/*
 * Sizes an orthographic camera to a fixed frame, then moves and zooms it towards a target or back
 * to rest. Start records the resting size, from which the followed zoom and the return glide are
 * derived. While a target is held, LateUpdate eases position and size every frame; ending the
 * follow clears the target and hands both to a tween sequence. The methods that start rasters
 * ahead only read the camera, so they can run before the follow begins.
 */
#include "game/System/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/WorldRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/Defs/DefsValue.h"
#include "game/System/TimeManager.h"

namespace {

// Both the follow and the glide aim at this depth, so the camera keeps its distance from the map.
constexpr float kRestZ = -10.0f;
constexpr float kDefaultPixelsPerUnit = 100.0f;
constexpr float kGlideSeconds = 0.3f;
// How much larger than at rest a drawn cat's spin in its popup draws it at most.
constexpr float kSpinSwell = 1.1f;

// The follow reads the game's scaled frame time; without a TimeManager, the engine's.
float ScaledDeltaTime() {
    if (TimeManager* time = TimeManager::Instance()) return time->GetDeltaTime(false);
    return engine::Time::deltaTime();
}

}  // namespace

void CameraManager::Fields(engine::FieldVisitor& v) {
    v.Field("targetCamera", targetCamera);
    v.Field("moveSpeed", moveSpeed);
    v.Field("pixelsPerUnit", pixelsPerUnit);
    v.Field("offset", offset);
    v.Field("zoomSpeed", zoomSpeed);
}

// The size must be calculated before it is recorded. With 100 pixels per unit it is 720 / 112.5 =
// 6.4. Without a camera _defaultZoom stays 0.
void CameraManager::Start() {
    CalculateSize();
    if (engine::Camera* camera = targetCamera.Get()) _defaultZoom = camera->orthographicSize;
}

void CameraManager::CalculateSize() {
    // Written as a negated comparison so that NaN is replaced too.
    if (!(pixelsPerUnit > 0.0f)) {
        engine::Log::Errorf("CameraManager: pixelsPerUnit {} is not positive; using 100", pixelsPerUnit);
        pixelsPerUnit = kDefaultPixelsPerUnit;
    }
    engine::Camera* camera = targetCamera.Get();
    if (!camera) {
        engine::Log::Error("CameraManager: no target camera");
        return;
    }
    const float aspect = DefsValue::DEFAULT_WIDTH / DefsValue::DEFAULT_HEIGHT;
    camera->SetAspect(aspect);
    // 720 / (ppu × 1.125) is half the 1280-pixel reference height in world units.
    camera->orthographicSize = DefsValue::DEFAULT_WIDTH / (pixelsPerUnit * 1.125f);
    // The half extents describe the resting frame and don't follow later zooming: 0.5625 × 6.4
    // gives 3.6 wide, 6.4 high.
    _cameraHalfWidth = aspect * camera->orthographicSize;
    _cameraHalfHeight = camera->orthographicSize;
}

void CameraManager::LateUpdate() {
    engine::Transform* target = _target.Get();
    // With no target the transform and the size are left alone, so the glide back can drive them.
    if (!target) return;
    const engine::Vec3 targetPos = target->position();
    // Half the resting extents keep the zoomed view inside the resting frame: at size 3.2 the
    // centre reaches y = 3.2 at most, so the top edge stops at 6.4.
    const engine::Vec3 goal{
        std::clamp(targetPos.x + offset.x, -0.5f * _cameraHalfWidth, 0.5f * _cameraHalfWidth),
        std::clamp(targetPos.y + offset.y, -0.5f * _cameraHalfHeight, 0.5f * _cameraHalfHeight), kRestZ};
    // The cap at 1 makes a long frame land on the goal instead of overshooting it. At speed 3, a
    // 0.1 s frame covers 0.3 of the remaining distance.
    const float t = std::clamp(ScaledDeltaTime() * moveSpeed, 0.0f, 1.0f);
    const engine::Vec3 pos = transform()->position();
    transform()->SetPosition(
        {pos.x + (goal.x - pos.x) * t, pos.y + (goal.y - pos.y) * t, pos.z + (goal.z - pos.z) * t});
    if (engine::Camera* camera = targetCamera.Get()) {
        const float z = std::clamp(engine::Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
        camera->orthographicSize += (_targetZoom - camera->orthographicSize) * z;
    }
}

void CameraManager::StartTargetCamera(engine::Transform* target) {
    // A glide back still running would pull the view away from the new target.
    _glide.Kill();
    _target = engine::Ref<engine::Transform>(target);
    _targetZoom = _TargetZoom();
}

void CameraManager::PrepareTargetCamera() {
    _PrepareZoom(_TargetZoom());
}

void CameraManager::StartTargetRasters(const engine::GameObject& target) const {
    const engine::Camera* camera = targetCamera.Get();
    if (!camera) return;
    // The zoom eases in: its sizes on the way, a quarter octave apart, reach every raster size; the
    // last a tenth closer, as the popup's spin swells the cat by that much.
    const float from = camera->orthographicSize, to = _TargetZoom() / kSpinSwell;
    // The ratio and logarithm below need positive sizes; a resting size still at 0 ends here.
    if (!(from > 0.0f) || !(to > 0.0f)) return;
    // From 6.4 to 3.2 / 1.1 ≈ 2.91 is about 1.14 octaves, so 4.55 rounds up to 5 steps. Equal
    // sizes still give one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(std::log2(from / to)) * 4.0f)));
    const std::vector<engine::WorldRenderer*> renderers =
        target.GetComponentsInChildren<engine::WorldRenderer>();
    for (int i = 1; i <= steps; ++i) {
        // Geometric spacing: each size is the same factor below the last, and the final step lands
        // on the closest size.
        const float size = from * std::pow(to / from, static_cast<float>(i) / static_cast<float>(steps));
        engine::WorldRenderer::StartRastersOf(renderers, *camera, camera->WorldToScreenMatrixAt(size));
    }
}

void CameraManager::_PrepareZoom(float orthographicSize) const {
    if (const engine::Camera* camera = targetCamera.Get())
        engine::WorldRenderer::StartLargeRastersAt(*camera, orthographicSize);
}

void CameraManager::EndTargetCamera() {
    // Cleared first, so LateUpdate no longer writes the values the glide is about to animate.
    _target = {};
    _targetZoom = _defaultZoom;
    // The glide reaches the resting size at its end: its pictures there are made meanwhile.
    _PrepareZoom(_defaultZoom);
    _glide.Kill();
    _glide = engine::Tween::NewSequence(this);
    if (engine::Camera* camera = targetCamera.Get()) {
        _glide.Append(
            engine::Tween::ToField(camera, &engine::Camera::orthographicSize, _targetZoom, kGlideSeconds)
                .SetEase(engine::Ease::InOutSine));
    }
    // Joined to run alongside the zoom; without a camera the move is the sequence's only tween.
    _glide.Join(
        engine::TweenMove(transform(), {0.0f, 0.0f, kRestZ}, kGlideSeconds).SetEase(engine::Ease::InOutSine));
}

void CameraManager::ShakeCamera(float shakeTime) {
    // Only one shake runs at a time; a new call replaces the remaining time instead of adding to
    // it.
    StopTask(_shakeCoroutine);
    _shakeCoroutine = StartTask(_ShakeCamera(shakeTime));
}

engine::Task CameraManager::_ShakeCamera(float shakeTime) {
    const engine::Vec3 origin = transform()->position();
    float left = shakeTime;
    while (left > 0.0f) {
        const auto p = engine::Random::ForLooks().InsideUnitSphere();
        // Offsets are measured from the position at the start, so they don't add up over frames;
        // each axis strays at most 0.1 units.
        transform()->SetPosition({origin.x + p[0] * 0.1f, origin.y + p[1] * 0.1f, origin.z + p[2] * 0.1f});
        left -= ScaledDeltaTime();
        co_await engine::NextFrame();
    }
}

engine::Vec3 CameraManager::WorldToScreenPoint(engine::Vec3 pos) const {
    const engine::Camera* camera = targetCamera.Get();
    if (!camera) return {};
    engine::Vec3 screen = camera->WorldToScreenPoint(pos);
    screen.z = 0.0f;
    return screen;
}

engine::Vec3 CameraManager::ScreenPointToWorld(engine::Vec3 pos) const {
    const engine::Camera* camera = targetCamera.Get();
    if (!camera) return {};
    return camera->ScreenPointToWorld(pos);
}

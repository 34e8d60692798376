#pragma once
// Drives the orthographic game camera that looks at the home map: a 9:16
// portrait frame sized from pixelsPerUnit, a smoothed, clamped follow with a
// zoom-in while a target is set, a glide back to the resting view, a shake, and
// the world/screen conversions of the overlay screens.
//
// The camera is expected on the manager's own object (the follow and the glide
// move the manager's transform); any camera works, as long as it sits there or
// below.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/task/TaskHandle.h"
#include "engine/tween/Tween.h"
#include "game/System/Singleton.h"

class CameraManager : public BasePlatform::Pattern::SingletonMB<CameraManager> {
  public:
    // Editor fields.
    engine::Ref<engine::Camera> targetCamera;
    float moveSpeed = 3.0f;        // follow smoothing rate, per second
    float pixelsPerUnit = 100.0f;  // screen pixels per world unit of the 720×1280 reference
    engine::Vec2 offset;           // world units added to the target's position while following
    float zoomSpeed = 2.0f;        // zoom smoothing rate, per second
    void Fields(engine::FieldVisitor& v) override;

    // Fixes the camera to 9:16 and sizes it from pixelsPerUnit; a pixelsPerUnit of
    // 0 or less is logged and replaced by 100.
    void CalculateSize();
    // Follows target (a weak hold: a destroyed target stops the follow) and zooms
    // in to half the resting size. Kills a glide back that is still running.
    void StartTargetCamera(engine::Transform* target);
    // The world's large pictures start being made, on a thread, at the size StartTargetCamera
    // zooms to, for a target that is about to be followed (a drawn cat's popup to come): the
    // zoom's first frame finds them made.
    void PrepareTargetCamera();
    // Every picture of the world renderers under target (the cat to be followed) started, each on
    // a thread of its own, at each size StartTargetCamera's zoom passes through on its way in.
    void StartTargetRasters(const engine::GameObject& target) const;
    // Stops following and glides back to (0, 0, -10) at the resting size in 0.3 s of game time.
    void EndTargetCamera();
    // Shakes the manager's transform for shakeTime seconds of game time.
    void ShakeCamera(float shakeTime);

    // The camera's screen point (pixels, bottom-left origin) of a world point; z is 0.
    // Without a camera: the zero point.
    engine::Vec3 WorldToScreenPoint(engine::Vec3 pos) const;
    // The world point of a screen point. Without a camera: the zero point.
    engine::Vec3 ScreenPointToWorld(engine::Vec3 pos) const;

    // The resting orthographic size and half extents (world units).
    float DefaultZoom() const { return _defaultZoom; }
    float CameraHalfWidth() const { return _cameraHalfWidth; }
    float CameraHalfHeight() const { return _cameraHalfHeight; }
    // True while a target is followed.
    bool IsFollowing() const { return _target.Get() != nullptr; }

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    engine::Task _ShakeCamera(float shakeTime);
    // The zoomed-in orthographic size of a followed target.
    float _TargetZoom() const { return 0.5f * _defaultZoom; }
    // Has the world's large pictures made ahead for the camera at that orthographic size.
    void _PrepareZoom(float orthographicSize) const;

    engine::TaskHandle _shakeCoroutine;
    engine::Sequence _glide;
    engine::Ref<engine::Transform> _target;
    float _targetZoom = 2.0f;
    float _defaultZoom = 0.0f;
    float _cameraHalfWidth = 0.0f;
    float _cameraHalfHeight = 0.0f;
};

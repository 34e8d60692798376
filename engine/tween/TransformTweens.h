#pragma once
// Ready-made tweens of Transforms and RectTransforms. Each is linked to its
// transform (destroying the object kills it), reads its start value when it
// starts, and returns a handle for more settings. A null or destroyed transform
// gives an empty handle and a log line.
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

namespace engine {

// World position.
Tweener<Vec3> TweenMove(Transform* t, Vec3 end, float seconds);
// One axis of the world position; the other axes are left as they are at each step.
Tweener<float> TweenMoveX(Transform* t, float end, float seconds);
Tweener<float> TweenMoveY(Transform* t, float end, float seconds);
// Local position.
Tweener<Vec3> TweenLocalMove(Transform* t, Vec3 end, float seconds);
Tweener<float> TweenLocalMoveX(Transform* t, float end, float seconds);
Tweener<float> TweenLocalMoveY(Transform* t, float end, float seconds);
// Local scale, per axis or uniform.
Tweener<Vec3> TweenScale(Transform* t, Vec3 end, float seconds);
Tweener<Vec3> TweenScale(Transform* t, float end, float seconds);
// Local z rotation in degrees, straight from the start angle (no wrap to the shorter way).
Tweener<float> TweenLocalRotateZ(Transform* t, float degrees, float seconds);
// World z rotation in degrees.
Tweener<float> TweenRotateZ(Transform* t, float degrees, float seconds);
// RectTransform anchored position.
Tweener<Vec2> TweenAnchorPos(RectTransform* t, Vec2 end, float seconds);
Tweener<float> TweenAnchorPosY(RectTransform* t, float end, float seconds);

// A punch of the local scale by `punch` (added at the peak), back to the start scale.
// vibrato: half-waves over the tween; elasticity in [0, 1]: swing to the other side.
Tween PunchScale(Transform* t, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
// The same on the local position.
Tween PunchPosition(Transform* t, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);

// How a shake moves (designated initialisers: {.vibrato = 40, .randomness = 90}).
struct ShakeOptions {
    int vibrato = 10;          // direction changes per second
    float randomness = 90.0f;  // degrees, 0..180
    bool snapping = false;     // round the value to whole units
    bool fadeOut = true;       // shrink to nothing by the end
    bool harmonic = false;     // tighter, more regular turns than the default full randomness
};
// Shakes the world position by up to strength (x and y), back to the start.
Tween ShakePosition(Transform* t, float seconds, Vec3 strength, ShakeOptions options = {});
Tween ShakePosition(Transform* t, float seconds, float strength, ShakeOptions options = {});
// Shakes the local position.
Tween ShakeLocalPosition(Transform* t, float seconds, Vec3 strength, ShakeOptions options = {});
// Shakes the anchored position of a RectTransform.
Tween ShakeAnchorPos(RectTransform* t, float seconds, Vec2 strength, ShakeOptions options = {});

// Builds a punch or shake of any Vec3 value of a target object (helpers for other components).
Tween PunchVec3(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                float seconds, int vibrato, float elasticity);
Tween ShakeVec3(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, float seconds,
                Vec3 strength, const ShakeOptions& options);

}  // namespace engine

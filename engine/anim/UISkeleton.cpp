/*
 * Animates a skeleton and paints it as a canvas graphic. Calls reach the pose and player through
 * Rig(), which builds them on first need, so they work before Awake and do nothing without a
 * model. LateUpdate advances the pose; OnPaint only draws the result.
 */
#include "engine/anim/UISkeleton.h"

#include "engine/time/Time.h"

namespace engine {

SkeletonRig* UISkeleton::Rig() {
    // Built once and kept: changing model, startSkin, startAnimation or loop afterwards does not
    // rebuild it.
    if (!_rig && model) _rig = std::make_unique<SkeletonRig>(model, startSkin, startAnimation, loop);
    return _rig.get();
}

bool UISkeleton::SetAnimation(int track, std::string_view name, bool loopIt) {
    SkeletonRig* r = Rig();
    return r != nullptr && r->player().SetAnimation(track, name, loopIt);
}

bool UISkeleton::SetSkin(std::string_view skinName) {
    SkeletonRig* r = Rig();
    return r != nullptr && r->pose().SetSkin(skinName);
}

void UISkeleton::SetSlotsToSetupPose() {
    if (SkeletonRig* r = Rig()) r->pose().SetSlotsToSetupPose();
}

void UISkeleton::Awake() {
    Graphic::Awake();
    Rig();
}

void UISkeleton::LateUpdate() {
    float dt = useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (SkeletonRig* r = Rig()) r->Advance(dt * timeScale);
}

void UISkeleton::OnPaint(const Paint& paint) {
    SkeletonRig* r = Rig();
    if (r == nullptr) return;
    // The rightmost map applies first: at scale 0.5 a skeleton point (100, 0) becomes (50, 0)
    // before localToScreen.
    r->pose().Draw(paint.painter, paint.localToScreen * Affine2::Scaling({scale, scale}), paint.color,
                   paint.mode);
}

void UISkeleton::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("model", model);
    v.Field("startSkin", startSkin);
    v.Field("startAnimation", startAnimation);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("scale", scale);
    v.Field("useRealTime", useRealTime);
}

}  // namespace engine

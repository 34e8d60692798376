/*
 * Animates a skeleton and draws it among the world's renderers. The rig is built on first need
 * from the start fields and then kept, so later edits to those fields do not reach it. LateUpdate
 * moves it on by scaled game time, and Draw reads the pose left there.
 */
#include "engine/anim/WorldSkeleton.h"

#include "engine/time/Time.h"

namespace engine {

SkeletonRig* WorldSkeleton::Rig() {
    if (!_rig && model) _rig = std::make_unique<SkeletonRig>(model, startSkin, startAnimation, loop);
    return _rig.get();
}

bool WorldSkeleton::SetAnimation(int track, std::string_view name, bool loopIt) {
    SkeletonRig* r = Rig();
    return r != nullptr && r->player().SetAnimation(track, name, loopIt);
}

bool WorldSkeleton::SetSkin(std::string_view skinName) {
    SkeletonRig* r = Rig();
    return r != nullptr && r->pose().SetSkin(skinName);
}

void WorldSkeleton::SetSlotsToSetupPose() {
    if (SkeletonRig* r = Rig()) r->pose().SetSlotsToSetupPose();
}

void WorldSkeleton::Awake() {
    WorldRenderer::Awake();
    Rig();
}

void WorldSkeleton::LateUpdate() {
    if (SkeletonRig* r = Rig()) r->Advance(Time::deltaTime() * timeScale);
}

void WorldSkeleton::Draw(WorldDrawContext& context) {
    SkeletonRig* r = Rig();
    if (r == nullptr) return;
    // A pixelsPerUnit of zero or less falls back to 100, which avoids a division by zero; 50 gives
    // 0.02 world units per skeleton unit.
    float unit = 1.0f / (model->pixelsPerUnit > 0.0f ? model->pixelsPerUnit : 100.0f);
    Affine2 toScreen =
        context.worldToScreen * Affine2::FromTransform(*transform()) * Affine2::Scaling({unit, unit});
    r->pose().Draw(context.painter, toScreen, color);
}

void WorldSkeleton::Fields(FieldVisitor& v) {
    WorldRenderer::Fields(v);
    v.Field("model", model);
    v.Field("startSkin", startSkin);
    v.Field("startAnimation", startAnimation);
    v.Field("loop", loop);
    v.Field("timeScale", timeScale);
    v.Field("color", color);
}

}  // namespace engine

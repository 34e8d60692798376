/*
 * Turns a requested animation type into a name lookup and a looped play call on the referenced
 * world skeleton, remembering the last accepted type so that repeats are dropped. With an empty
 * reference, the skin and sorting calls do nothing.
 */
#include "game/Animation/SpineAnimation.h"

#include <array>
#include <utility>

#include "engine/input/Input.h"

void SpineAnimation::PlayAnimation(UserAnimationType type) {
    if (type == _currentType) return;
    auto name = animationNameDic.find(type);
    if (name == animationNameDic.end()) return;
    // Stored before the skeleton is resolved, so currentType() reports the request even when the
    // reference is empty. A type without a name has already returned and leaves the old value.
    _currentType = type;
    if (engine::WorldSkeleton* skeleton = skeletonAnimation.Get())
        skeleton->SetAnimation(0, name->second, true);
}

void SpineAnimation::SetSkin(const std::string& group, const std::string& name) {
    engine::WorldSkeleton* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    skeleton->SetSkin(group + "/" + name);
    // Must follow SetSkin: slots can keep attachments of the previous skin until the setup pose
    // picks them again from the new one.
    skeleton->SetSlotsToSetupPose();
}

void SpineAnimation::UpdateOrderInLayer(int layer) {
    if (engine::WorldRenderer* renderer = meshRenderer.Get()) renderer->sortingOrder = layer;
}

void SpineAnimation::Update() {
    static constexpr std::array<std::pair<engine::Key, UserAnimationType>, 6> kKeys{{
        {engine::Key::Q, UserAnimationType::Idle1},
        {engine::Key::W, UserAnimationType::Idle2},
        {engine::Key::E, UserAnimationType::Dance1},
        {engine::Key::R, UserAnimationType::Dance2},
        {engine::Key::T, UserAnimationType::BodyTouch},
        {engine::Key::Y, UserAnimationType::Rotating},
    }};
    // Table order decides between keys pressed in the same frame: with Q and W both down, only
    // Idle1 is requested.
    for (const auto& [key, type] : kKeys) {
        if (engine::Input::GetKeyDown(key)) {
            PlayAnimation(type);
            return;
        }
    }
}

void SpineAnimation::Fields(engine::FieldVisitor& v) {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("meshRenderer", meshRenderer);
    v.Field("animationNameDic", animationNameDic);
}

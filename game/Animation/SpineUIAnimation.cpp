/*
 * Looks up an animation name by type and loops it on the referenced UI skeleton, dropping repeats
 * of the last accepted type.
 */
#include "game/Animation/SpineUIAnimation.h"

void SpineUIAnimation::PlayAnimation(UserAnimationType type) {
    if (type == _currentType) return;
    auto name = animationNameDic.find(type);
    if (name == animationNameDic.end()) return;
    // Changes only after a name was found, so a type without one can be requested again later.
    _currentType = type;
    if (engine::UISkeleton* skeleton = skeletonAnimation.Get()) skeleton->SetAnimation(0, name->second, true);
}

void SpineUIAnimation::SetSkin(const std::string& group, const std::string& name) {
    engine::UISkeleton* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    skeleton->SetSkin(group + "/" + name);
    // Runs after the skin change so that the slots take their setup attachments from the new skin.
    skeleton->SetSlotsToSetupPose();
}

void SpineUIAnimation::Fields(engine::FieldVisitor& v) {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("animationNameDic", animationNameDic);
}

/*
 * Builds a "Spine" child for a cat or a fish, loads its skeleton model from the catalog and wires
 * an animation component to it. The three builders share one order: child, skeleton component,
 * model, then the animation component, which is added only when the model has loaded. That
 * component also receives a table from animation type to clip name, taken from the cat's list even
 * for the fish.
 */
#include "content/world/CatSkeleton.h"

#include <array>
#include <string>

#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Animation/SpineUIAnimation.h"

namespace Content::World {

DefsCustomDics::UserAnimationNameDictionary CatAnimationNames() {
    DefsCustomDics::UserAnimationNameDictionary names;
    // Each string must equal a clip name in the skeleton asset exactly, because
    // SkeletonModel::FindClip compares whole names.
    static constexpr std::array<std::pair<UserAnimationType, const char*>, 8> kNames{{
        {UserAnimationType::Idle1, "Idle1"},
        {UserAnimationType::Idle2, "Idle2"},
        {UserAnimationType::Dance1, "Dance1"},
        {UserAnimationType::Dance2, "Dance2"},
        {UserAnimationType::BodyTouch, "BodyTouch"},
        {UserAnimationType::Rotating, "Rotating"},
        {UserAnimationType::Cry, "Cry"},
        {UserAnimationType::Punch, "Punch"},
    }};
    for (const auto& [type, name] : kNames) names[type] = name;
    return names;
}

SpineAnimation* AddCatSkeleton(engine::GameObject& parent) {
    engine::GameObject* go = engine::GameObject::Create("Spine", parent.transform());
    auto* skeleton = go->AddComponent<engine::WorldSkeleton>();
    skeleton->model = engine::Assets::Load<engine::SkeletonModel>(kCatSkeletonAddress);
    skeleton->startAnimation = "Idle1";
    if (!skeleton->model) return nullptr;
    auto* spine = go->AddComponent<SpineAnimation>();
    spine->skeletonAnimation = skeleton;
    // The one WorldSkeleton fills both roles, animation source and renderer.
    spine->meshRenderer = skeleton;
    spine->animationNameDic = CatAnimationNames();
    return spine;
}

SpineUIAnimation* AddCatSkeletonUI(engine::GameObject& parent, float height) {
    engine::GameObject* go = engine::GameObject::CreateUI("Spine", parent.transform());
    go->rectTransform()->SetSizeDelta({height, height});
    go->rectTransform()->SetPivot({0.5f, 0.0f});
    // With the pivot at the feet, moving down by half the height centres the rect: a height of 300
    // puts the feet at -150 and the top at +150.
    go->rectTransform()->SetAnchoredPosition({0.0f, -height * 0.5f});
    auto* skeleton = go->AddComponent<engine::UISkeleton>();
    skeleton->model = engine::Assets::Load<engine::SkeletonModel>(kCatSkeletonAddress);
    skeleton->startAnimation = "Idle1";
    // A height of 300 gives 300 / 160 = 1.875.
    skeleton->scale = height / kCatHeight;
    skeleton->raycastTarget = false;
    // On failure the child and its UISkeleton stay under the parent, so calling again adds a
    // second child.
    if (!skeleton->model) return nullptr;
    auto* spine = go->AddComponent<SpineUIAnimation>();
    spine->skeletonAnimation = skeleton;
    spine->animationNameDic = CatAnimationNames();
    return spine;
}

SpineUIAnimation* AddFishSkeletonUI(engine::GameObject& parent, bool gold, float width) {
    engine::GameObject* go = engine::GameObject::CreateUI("Spine", parent.transform());
    // Keeps the fish's 80 by 50 shape: a width of 120 gives a height of 75, and the scale below
    // becomes 1.5.
    go->rectTransform()->SetSizeDelta({width, width * 0.625f});
    auto* skeleton = go->AddComponent<engine::UISkeleton>();
    skeleton->model =
        engine::Assets::Load<engine::SkeletonModel>(gold ? kGoldFishSkeletonAddress : kFishSkeletonAddress);
    skeleton->startAnimation = "Swim";
    skeleton->scale = width / kFishWidth;
    skeleton->raycastTarget = false;
    if (!skeleton->model) return nullptr;
    auto* spine = go->AddComponent<SpineUIAnimation>();
    spine->skeletonAnimation = skeleton;
    // Only the keys of the cat's table are used, so a type added there is covered here too.
    for (const auto& entry : CatAnimationNames()) spine->animationNameDic[entry.first] = "Swim";
    return spine;
}

}  // namespace Content::World

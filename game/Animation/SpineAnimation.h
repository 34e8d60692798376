#pragma once
// The game's handle on a skeleton in the world (a placed cat): plays a looping
// animation chosen by UserAnimationType through the editor-filled name table,
// dresses the skeleton in a skin by group and name, and sets its sorting order.
// skeletonAnimation and meshRenderer are the same world skeleton component here
// (it animates and draws); both are kept as the editor sets them.
#include <string>

#include "engine/anim/WorldSkeleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldRenderer.h"
#include "game/Defs/DefsCustomDics.h"
#include "game/Defs/GameEnums.h"

class SpineAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::WorldSkeleton> skeletonAnimation;
    engine::Ref<engine::WorldRenderer> meshRenderer;
    DefsCustomDics::UserAnimationNameDictionary animationNameDic;

    // Loops the animation named for type on track 0; nothing when type is the one last
    // played (Idle1 at first) or has no name in animationNameDic.
    void PlayAnimation(UserAnimationType type);
    // Sets the skin "{group}/{name}", then puts every slot back to its setup pose. A skin
    // the skeleton lacks keeps the current one (the skeleton logs it).
    void SetSkin(const std::string& group, const std::string& name);
    // The skeleton renderer's sorting order (higher is drawn on top).
    void UpdateOrderInLayer(int layer);
    // The type last played.
    UserAnimationType currentType() const { return _currentType; }

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Debug keys: Q W E R T Y play Idle1, Idle2, Dance1, Dance2, BodyTouch, Rotating.
    void Update() override;

  private:
    UserAnimationType _currentType = UserAnimationType::Idle1;
};

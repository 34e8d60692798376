#pragma once
// The game's handle on a skeleton drawn by a screen (a cat in a popup, a fly-in
// fish): the same animation and skin rules as SpineAnimation, on a UI skeleton.
#include <string>

#include "engine/anim/UISkeleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Defs/DefsCustomDics.h"
#include "game/Defs/GameEnums.h"

class SpineUIAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::UISkeleton> skeletonAnimation;
    DefsCustomDics::UserAnimationNameDictionary animationNameDic;

    // Loops the animation named for type on track 0; nothing when type is the one last
    // played (Idle1 at first) or has no name in animationNameDic.
    void PlayAnimation(UserAnimationType type);
    // Sets the skin "{group}/{name}", then puts every slot back to its setup pose. A skin
    // the skeleton lacks keeps the current one (the skeleton logs it).
    void SetSkin(const std::string& group, const std::string& name);
    UserAnimationType currentType() const { return _currentType; }

    void Fields(engine::FieldVisitor& v) override;

  private:
    UserAnimationType _currentType = UserAnimationType::Idle1;
};

#pragma once
// Lets fade tweens (engine::DOFade, TweenAnimation Fade) drive the alpha of the
// CanvasGroup on the same object: put it beside the group and point the
// animation's target at it.
#include "engine/core/Behaviour.h"
#include "engine/tween/TweenTargets.h"

class CanvasGroupFade : public engine::Behaviour, public engine::ITweenAlpha {
  public:
    // The group's alpha; 1 without a CanvasGroup.
    float GetTweenAlpha() const override;
    // Sets the group's alpha; nothing without a CanvasGroup.
    void SetTweenAlpha(float alpha) override;
};

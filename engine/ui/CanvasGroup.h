#pragma once
// Settings for a whole sub-tree of UI: alpha multiplied into every graphic below,
// whether its selectables (buttons, sliders) are interactable, and whether its
// graphics are hit by raycasts. Groups combine down the hierarchy (alphas
// multiply, flags are and-ed) up to a group with ignoreParentGroups, which starts
// afresh. A disabled CanvasGroup component has no effect. TweenFade tweens its alpha.
#include "engine/core/Behaviour.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour, public ITweenAlpha {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float tweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }

    // The combined values for an object (its own groups and its ancestors').
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine

#pragma once
// Small interfaces through which tweens reach UI components without knowing
// them: a canvas group or a graphic implements ITweenAlpha for fades, a graphic
// implements ITweenColor for colour tweens. The implementing class must be an
// engine Component (the tween holds it weakly and is linked to it).
//
//   class CanvasGroup : public engine::Behaviour, public engine::ITweenAlpha {
//       float tweenAlpha() const override { return alpha; }
//       void SetTweenAlpha(float a) override { alpha = a; }
//   };
//   engine::TweenFade(group, 0.0f, 0.3f).SetEase(engine::Ease::InOutSine);
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class ITweenAlpha {
  public:
    virtual ~ITweenAlpha() = default;
    virtual float tweenAlpha() const = 0;
    virtual void SetTweenAlpha(float alpha) = 0;
};

class ITweenColor {
  public:
    virtual ~ITweenColor() = default;
    virtual Color tweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

// Alpha of target to end; empty handle and a log line when target is not a live Component.
Tweener<float> TweenFade(ITweenAlpha* target, float end, float seconds);
// Colour of target to end (alpha included).
Tweener<Color> TweenColor(ITweenColor* target, Color end, float seconds);

}  // namespace engine

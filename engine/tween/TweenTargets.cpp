/*
 * Builds alpha and colour tweens on components known only by a small interface. Each function
 * finds the Component behind the interface, refuses one that is not alive, and hands Tween::To a
 * getter and a setter that cast back to the interface.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/core/Component.h"

namespace engine {

Tweener<float> TweenFade(ITweenAlpha* target, float end, float seconds) {
    // A cross-cast between two bases of the same object; it gives null when the object is no
    // Component.
    auto* c = dynamic_cast<Component*>(target);
    if (!IsAlive(c)) {
        Log::Error("TweenFade: the target is not a live component");
        return {};
    }
    return Tween::To(
        c, [](Component& o) { return dynamic_cast<ITweenAlpha&>(o).tweenAlpha(); },
        [](Component& o, float a) { dynamic_cast<ITweenAlpha&>(o).SetTweenAlpha(a); }, end, seconds);
}

Tweener<Color> TweenColor(ITweenColor* target, Color end, float seconds) {
    auto* c = dynamic_cast<Component*>(target);
    if (!IsAlive(c)) {
        Log::Error("TweenColor: the target is not a live component");
        return {};
    }
    return Tween::To(
        c, [](Component& o) { return dynamic_cast<ITweenColor&>(o).tweenColor(); },
        [](Component& o, Color v) { dynamic_cast<ITweenColor&>(o).SetTweenColor(v); }, end, seconds);
}

}  // namespace engine

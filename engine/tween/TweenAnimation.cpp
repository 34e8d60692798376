/*
 * Plays one tween described by a component's fields. Awake builds it from the animation type,
 * applies the common settings and keeps the handle, to which the playback methods then forward.
 * Value tweens go through _Setup for ease, relative and from handling, while punches and shakes
 * are set up on their own. Auto-kill is off, so a finished tween stays available for Restart and
 * Rewind.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/tween/VibrationNode.h"

namespace engine {

// The visitor sees these strings, not the member names, so renaming a member does not change its
// key here.
void TweenAnimation::Fields(FieldVisitor& v) {
    v.Field("id", id);
    v.Field("animationType", animationType);
    v.Field("target", target);
    v.Field("endValueV3", endValueV3);
    v.Field("endValueFloat", endValueFloat);
    v.Field("endValueColor", endValueColor);
    v.Field("isRelative", isRelative);
    v.Field("isFrom", isFrom);
    v.Field("delay", delay);
    v.Field("duration", duration);
    v.Field("easeType", easeType);
    v.Field("loops", loops);
    v.Field("loopType", loopType);
    v.Field("autoPlay", autoPlay);
    v.Field("autoKill", autoKill);
    v.Field("ignoreTimeScale", ignoreTimeScale);
    v.Field("vibrato", vibrato);
    v.Field("elasticity", elasticity);
    v.Field("randomness", randomness);
    v.Field("onComplete", onComplete);
}

void TweenAnimation::Awake() {
    _tween = _Build();
    // An empty handle means that _Build found no fitting target or that a factory refused; the
    // settings below would have nothing to act on.
    if (!_tween.IsActive()) {
        Log::Warningf("TweenAnimation '{}' on {}: nothing to animate", id, gameObject()->name);
        return;
    }
    // SetLink replaces the link to the animated object, so the tween ends with this component even
    // when the target is elsewhere. These settings come after _Build, so a From value is already
    // applied whatever the delay.
    _tween.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUpdate(ignoreTimeScale)
        .SetLink(this)
        .SetAutoKill(false)
        .OnComplete(this, &TweenAnimation::_OnTweenComplete);
    // A new tween first advances in the next frame, so pausing here stops it before it has moved.
    if (!autoPlay) _tween.Pause();
}

// Falls back to the component's own transform when no target is set. A target that is not itself a
// Transform stands for the object it sits on.
Transform* TweenAnimation::_TargetTransform() const {
    Component* c = target.Get();
    if (c == nullptr) return transform();
    if (auto* t = dynamic_cast<Transform*>(c)) return t;
    return c->transform();
}

template <class I>
I* TweenAnimation::_TargetAs() const {
    // A set target is only cast, and its object is not searched for a better match: if it lacks
    // the interface the result is null and no tween is built. The search runs only on this
    // component's own object.
    if (Component* c = target.Get()) return dynamic_cast<I*>(c);
    return gameObject()->GetComponent<I>();
}

template <class V>
Tween TweenAnimation::_Setup(Tweener<V> t) {
    // Relative must be set before the start values are read, so this line stays ahead of the
    // branch below.
    t.SetEase(easeType).SetRelative(isRelative);
    // With a current value of 1 and an end value of 0.2, From plays 0.2 to 1, or 1.2 to 1 when
    // relative. isRelative must stay a bool: a float would pick the overload that takes a start
    // value.
    if (isFrom)
        t.From(isRelative);
    else
        t.ReadStartValuesNow();
    return t;
}

Tween TweenAnimation::_Build() {
    Transform* tr = _TargetTransform();
    switch (animationType) {
        case TweenAnimationType::Move:
            return _Setup(TweenMove(tr, endValueV3, duration));
        case TweenAnimationType::LocalMove:
            return _Setup(TweenLocalMove(tr, endValueV3, duration));
        case TweenAnimationType::AnchorPos: {
            RectTransform* rt = tr ? tr->AsRect() : nullptr;
            if (rt == nullptr) return {};
            return _Setup(TweenAnchorPos(rt, endValueV3.xy(), duration));
        }
        case TweenAnimationType::Scale:
            return _Setup(TweenScale(tr, endValueV3, duration));
        case TweenAnimationType::Rotate:
            // Only z of the vector is used, as degrees.
            return _Setup(TweenLocalRotateZ(tr, endValueV3.z, duration));
        case TweenAnimationType::Fade: {
            auto* a = _TargetAs<ITweenAlpha>();
            return a ? _Setup(TweenFade(a, endValueFloat, duration)) : Tween();
        }
        case TweenAnimationType::Color: {
            auto* c = _TargetAs<ITweenColor>();
            return c ? _Setup(TweenColor(c, endValueColor, duration)) : Tween();
        }
        case TweenAnimationType::PunchScale:
        case TweenAnimationType::PunchPosition:
        case TweenAnimationType::ShakePosition: {
            // These factories return a plain Tween, which _Setup does not take, so isRelative and
            // isFrom have no effect here. Options not named for the shake keep their defaults,
            // such as fadeOut being true.
            Tween t;
            if (animationType == TweenAnimationType::PunchScale)
                t = PunchScale(tr, endValueV3, duration, vibrato, elasticity);
            else if (animationType == TweenAnimationType::PunchPosition)
                t = PunchPosition(tr, endValueV3, duration, vibrato, elasticity);
            else
                t = ShakePosition(tr, duration, endValueV3, {.vibrato = vibrato, .randomness = randomness});
            t.SetEase(easeType);
            // Fixes the rest value now, as ReadStartValuesNow does for the other types. The cast
            // gives null for an empty handle.
            if (auto* n = dynamic_cast<detail::VibrationNode*>(TweenOps::Node(t.id()))) n->ReadStartValues();
            return t;
        }
    }
    // Reached when animationType holds a value without a case; Awake then logs the warning.
    return {};
}

std::vector<TweenAnimation*> TweenAnimation::Gather(const GameObject& object, std::string_view id,
                                                    bool withDescendants) {
    std::vector<TweenAnimation*> all = withDescendants ? object.GetComponentsInChildren<TweenAnimation>(true)
                                                       : object.GetComponents<TweenAnimation>();
    // Keeps exact matches of id, in the order they were found. The pointers are not owned by the
    // caller.
    std::erase_if(all, [id](const TweenAnimation* a) { return a->id != id; });
    return all;
}

void TweenAnimation::Restart() {
    _tween.Restart(true);
}

void TweenAnimation::Play() {
    _tween.Play();
}

void TweenAnimation::Pause() {
    _tween.Pause();
}

void TweenAnimation::Rewind() {
    _tween.Rewind(true);
}

void TweenAnimation::Complete() {
    _tween.Complete();
}

void TweenAnimation::Kill() {
    _tween.Kill();
    // Clearing the handle leaves later calls without a tween, so Restart cannot bring back a
    // killed animation.
    _tween = Tween();
}

}  // namespace engine

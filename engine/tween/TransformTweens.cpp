/*
 * Builds ready-made tweens for transforms and for other Vec3 values. The plain moves, scales and
 * rotations hand a getter and a setter to Tween::To, which checks the target, links the tween to
 * it and registers the node. Punches and shakes take a second path: PunchVec3 or ShakeVec3 makes a
 * curve, and AddVibration puts it in a VibrationNode, links that to the target and registers it.
 * Both paths hold the transform weakly, so a pending tween does not rely on a raw pointer staying
 * valid.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/VibrationNode.h"

namespace engine {

// The member functions are called through std::invoke on the weakly held target, so no lambda is
// needed when getter and setter already match the value type.
Tweener<Vec3> TweenMove(Transform* t, Vec3 end, float seconds) {
    return Tween::To(t, &Transform::position, &Transform::SetPosition, end, seconds);
}

Tweener<float> TweenMoveX(Transform* t, float end, float seconds) {
    return Tween::To(
        t, [](Transform& tr) { return tr.position().x; },
        [](Transform& tr, float x) {
            // The position is read again at each step, not kept from the start. An X tween and a Y
            // tween can so run together: with p at {1, 5, 0} and x = 2 the write is {2, 5, 0},
            // keeping whatever the other tween last gave y.
            Vec3 p = tr.position();
            tr.SetPosition({x, p.y, p.z});
        },
        end, seconds);
}

Tweener<float> TweenMoveY(Transform* t, float end, float seconds) {
    return Tween::To(
        t, [](Transform& tr) { return tr.position().y; },
        [](Transform& tr, float y) {
            Vec3 p = tr.position();
            tr.SetPosition({p.x, y, p.z});
        },
        end, seconds);
}

Tweener<Vec3> TweenLocalMove(Transform* t, Vec3 end, float seconds) {
    return Tween::To(
        t, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vec3 v) { tr.SetLocalPosition(v); }, end, seconds);
}

Tweener<float> TweenLocalMoveX(Transform* t, float end, float seconds) {
    return Tween::To(
        t, [](Transform& tr) { return tr.localPosition().x; },
        [](Transform& tr, float x) {
            // Read at each step for the same reason as in TweenMoveX, here in the parent's space.
            Vec3 p = tr.localPosition();
            tr.SetLocalPosition({x, p.y, p.z});
        },
        end, seconds);
}

Tweener<float> TweenLocalMoveY(Transform* t, float end, float seconds) {
    return Tween::To(
        t, [](Transform& tr) { return tr.localPosition().y; },
        [](Transform& tr, float y) {
            Vec3 p = tr.localPosition();
            tr.SetLocalPosition({p.x, y, p.z});
        },
        end, seconds);
}

Tweener<Vec3> TweenScale(Transform* t, Vec3 end, float seconds) {
    return Tween::To(t, &Transform::localScale, &Transform::SetLocalScale, end, seconds);
}

// Spreads one number over all three axes, z included: 0.5 gives an end of {0.5, 0.5, 0.5}.
Tweener<Vec3> TweenScale(Transform* t, float end, float seconds) {
    return TweenScale(t, Vec3{end, end, end}, seconds);
}

// The angle is tweened as a plain float. From 350 to 10 it runs down through 340 degrees; for the
// short turn of 20 the caller passes 370.
Tweener<float> TweenLocalRotateZ(Transform* t, float degrees, float seconds) {
    return Tween::To(t, &Transform::localRotationZ, &Transform::SetLocalRotationZ, degrees, seconds);
}

Tweener<float> TweenRotateZ(Transform* t, float degrees, float seconds) {
    return Tween::To(t, &Transform::rotationZ, &Transform::SetRotationZ, degrees, seconds);
}

Tweener<Vec2> TweenAnchorPos(RectTransform* t, Vec2 end, float seconds) {
    return Tween::To(t, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, end, seconds);
}

Tweener<float> TweenAnchorPosY(RectTransform* t, float end, float seconds) {
    return Tween::To(
        t, [](RectTransform& rt) { return rt.anchoredPosition().y; },
        [](RectTransform& rt, float y) {
            // Only y comes from the tween; x is fetched at the moment of writing, so changes made
            // to it meanwhile survive.
            rt.SetAnchoredPosition({rt.anchoredPosition().x, y});
        },
        end, seconds);
}

namespace {

// The common end of every punch and shake. A bad argument gives one log line and an empty handle,
// and callers with a dead transform come here on purpose with nullptr and empty functions to get
// just that.
Tween AddVibration(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                   detail::VibrationNode::Curve curve, float seconds, bool snapping) {
    if (!IsAlive(target) || !getter || !setter) {
        Log::Error("Tween: a punch or shake needs a live target, a getter and a setter");
        return {};
    }
    auto node = std::make_unique<detail::VibrationNode>(std::move(getter), std::move(setter),
                                                        std::move(curve), static_cast<double>(seconds));
    node->SetTarget(target);
    node->SetSnapping(snapping);
    // link and hasLink are set as a pair, as in Tween::To, so destroying the target kills the
    // tween.
    node->link.Reset(target);
    node->hasLink = true;
    return Tween(Tween::Add(std::move(node)));
}

// Accessors of a transform value that hold the transform weakly.
template <class Read, class Write>
std::pair<std::function<Vec3()>, std::function<void(Vec3)>> Access(Transform* t, Read read, Write write) {
    // Both closures carry their own copy of ref and use its object without a null test. They may
    // be called only while the transform lives, which is why callers pass the same transform as
    // the target of the node.
    RefBase ref(t);
    return {[ref, read] { return read(*static_cast<Transform*>(ref.GetObject())); },
            [ref, write](Vec3 v) { write(*static_cast<Transform*>(ref.GetObject()), v); }};
}

// Without a manager the seed is 0. The curve is still built, but Tween::Add then drops the tween,
// so that seed never drives a visible shake.
uint64_t NextSeed() {
    auto* m = detail::TweenManager::Get();
    return m ? m->NextSeed() : 0;
}

}  // namespace

Tween PunchVec3(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                float seconds, int vibrato, float elasticity) {
    return AddVibration(target, std::move(getter), std::move(setter),
                        detail::VibrationNode::PunchCurve(punch, vibrato, elasticity), seconds, false);
}

Tween ShakeVec3(Object* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, float seconds,
                Vec3 strength, const ShakeOptions& o) {
    // The curve is made before AddVibration checks the target, so with a manager present even a
    // shake of a dead object asks for a seed.
    auto curve = detail::VibrationNode::ShakeCurve(strength, seconds, o.vibrato, o.randomness, o.fadeOut,
                                                   o.harmonic, NextSeed());
    return AddVibration(target, std::move(getter), std::move(setter), std::move(curve), seconds, o.snapping);
}

Tween PunchScale(Transform* t, Vec3 punch, float seconds, int vibrato, float elasticity) {
    // The test comes before Access so that no accessors are built for a dead transform; the call
    // goes on only to log the error and return an empty handle.
    if (!IsAlive(t)) return PunchVec3(nullptr, {}, {}, punch, seconds, vibrato, elasticity);
    auto [get, set] = Access(
        t, [](Transform& tr) { return tr.localScale(); }, [](Transform& tr, Vec3 v) { tr.SetLocalScale(v); });
    return PunchVec3(t, get, set, punch, seconds, vibrato, elasticity);
}

// Works on the local position, so the punch is an offset along the parent's axes, whereas
// ShakePosition below uses world space.
Tween PunchPosition(Transform* t, Vec3 punch, float seconds, int vibrato, float elasticity) {
    if (!IsAlive(t)) return PunchVec3(nullptr, {}, {}, punch, seconds, vibrato, elasticity);
    auto [get, set] = Access(
        t, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vec3 v) { tr.SetLocalPosition(v); });
    return PunchVec3(t, get, set, punch, seconds, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float seconds, Vec3 strength, ShakeOptions options) {
    if (!IsAlive(t)) return ShakeVec3(nullptr, {}, {}, seconds, strength, options);
    auto [get, set] = Access(
        t, [](Transform& tr) { return tr.position(); }, [](Transform& tr, Vec3 v) { tr.SetPosition(v); });
    return ShakeVec3(t, get, set, seconds, strength, options);
}

// The single strength goes to all axes: 2 becomes {2, 2, 2}.
Tween ShakePosition(Transform* t, float seconds, float strength, ShakeOptions options) {
    return ShakePosition(t, seconds, Vec3{strength, strength, strength}, options);
}

Tween ShakeLocalPosition(Transform* t, float seconds, Vec3 strength, ShakeOptions options) {
    if (!IsAlive(t)) return ShakeVec3(nullptr, {}, {}, seconds, strength, options);
    auto [get, set] = Access(
        t, [](Transform& tr) { return tr.localPosition(); },
        [](Transform& tr, Vec3 v) { tr.SetLocalPosition(v); });
    return ShakeVec3(t, get, set, seconds, strength, options);
}

Tween ShakeAnchorPos(RectTransform* t, float seconds, Vec2 strength, ShakeOptions options) {
    if (!IsAlive(t)) return ShakeVec3(nullptr, {}, {}, seconds, Vec3(strength), options);
    // Access takes only a Transform and Vec3 values, so the closures are written out here. The
    // anchored position is widened to Vec3 for the curve and cut back with xy() on each write,
    // which drops any z offset.
    RefBase ref(t);
    auto get = [ref] { return Vec3(static_cast<RectTransform*>(ref.GetObject())->anchoredPosition()); };
    auto set = [ref](Vec3 v) { static_cast<RectTransform*>(ref.GetObject())->SetAnchoredPosition(v.xy()); };
    return ShakeVec3(t, get, set, seconds, Vec3(strength), options);
}

}  // namespace engine

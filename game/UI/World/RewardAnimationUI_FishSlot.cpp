/*
 * Runs one fish icon's flight as a single timed sequence. Init stores the grant and the despawn
 * callback, picks the look by grade and hands over to _StartAnimation, which places the fish and
 * schedules every later step, so there is no per-frame code here. The sequence calls _Grant when
 * the fade ends and _Despawn last. _ReturnObject can come at any point of the flight and settles
 * the grant itself. The grant and the sequence belong to one flight at a time, so both are cleared
 * or replaced before the next.
 */
#include "game/UI/World/RewardAnimationUI_FishSlot.h"

#include "engine/anim/UISkeleton.h"
#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Graphic.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/System/CommonUtil.h"
#include "game/UI/World/RewardFlyCanvas.h"
#include "game/UI/World/WorldIconCamera.h"

using BasePlatform::Util::CommonUtil;

void RewardAnimationUI_FishSlot::Fields(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("tweenRt", tweenRt);
    v.Field("fish", fish);
    v.Field("goldFish", goldFish);
    v.Field("specialEffectObj", specialEffectObj);
}

SpineUIAnimation* RewardAnimationUI_FishSlot::_GetFish() const {
    return _gradeType != GradeType::Normal ? goldFish.Get() : fish.Get();
}

engine::Graphic* RewardAnimationUI_FishSlot::_GetFishGraphic() const {
    SpineUIAnimation* look = _GetFish();
    if (look == nullptr) return nullptr;
    if (engine::UISkeleton* skeleton = look->skeletonAnimation.Get()) return skeleton;
    // A look drawn without a skeleton fades its own picture.
    return look->gameObject()->GetComponentInChildren<engine::Graphic>(true);
}

void RewardAnimationUI_FishSlot::Init(engine::Transform* floorTarget, GradeType gradeType,
                                      engine::Vec3 startPosition, engine::Transform* endTarget, int range,
                                      RewardGrantPtr grant, Despawn onDespwan) {
    // A grant still owed by an earlier flight of this icon is paid before the new one starts.
    if (_grant) _grant->Fire();
    _grant = std::move(grant);
    _onDespwan = std::move(onDespwan);
    _gradeType = gradeType;
    // Every grade other than Normal gets the gold look. All three objects are switched each time
    // because a reused icon may last have shown the other look.
    const bool gold = gradeType != GradeType::Normal;
    if (SpineUIAnimation* g = goldFish.Get()) CommonUtil::SetObjectActive(g->gameObject(), gold);
    if (engine::GameObject* effect = specialEffectObj.Get()) CommonUtil::SetObjectActive(effect, gold);
    if (SpineUIAnimation* f = fish.Get()) CommonUtil::SetObjectActive(f->gameObject(), !gold);
    _StartAnimation(floorTarget, startPosition, endTarget, range);
}

void RewardAnimationUI_FishSlot::_StartAnimation(engine::Transform* floorTarget, engine::Vec3 startPosition,
                                                 engine::Transform* endTarget, int range) {
    // The old sequence has to go before anything else is scheduled: its callbacks act on this
    // slot's current members, so a leftover one could fire the new flight's grant too early.
    _sequence.Kill(false);
    engine::Transform* rt =
        rectTransform.Get() != nullptr ? static_cast<engine::Transform*>(rectTransform.Get()) : transform();
    auto u1 = engine::Random::ForLooks().InsideUnitCircle();
    auto u2 = engine::Random::ForLooks().InsideUnitCircle();
    // The two axes come from separate draws, so the spots fill a square rather than a circle. With
    // range 100 and a canvas scale of 1.5 the fish lands up to 150 away on each axis.
    const float spread = static_cast<float>(range) * RewardFlyCanvas::ScaleFactor();
    rt->SetPosition(startPosition + engine::Vec3{u1[0] * spread, u2[1] * spread, 0.0f});
    rt->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::ForLooks().Range(-40.0f, 40.0f)});
    if (SpineUIAnimation* look = _GetFish()) look->PlayAnimation(UserAnimationType::Dance1);

    // Without a map floor (or a camera to find it on screen) the fish falls to its start height.
    float floorY = startPosition.y;
    engine::Vec3 floorScreen;
    if (floorTarget != nullptr && WorldIconCamera::WorldToScreen(floorTarget->position(), floorScreen)) {
        // Only the height is taken, so the fish drops straight down from its scattered spot and
        // all fish of a request line up on one floor line.
        floorY = floorScreen.y;
    }
    const bool flies = endTarget != nullptr;
    // The end position is read once, at the start. A target that moves during the flight is not
    // followed.
    engine::Vec3 end = flies ? endTarget->position() : engine::Vec3{};

    // The final size differs per fish, from 0.7 to 1.5, and is reached at 0.6 s, while the fall
    // lasts until 0.8 s.
    const float k = engine::Random::ForLooks().Range(0.7f, 1.5f);
    _sequence = engine::Tween::NewSequence(this);
    _sequence.Insert(0.4f, engine::TweenMoveY(rt, floorY, 0.4f).SetEase(engine::Ease::OutQuad));
    _sequence.Insert(0.4f, engine::TweenScale(rt, k, 0.2f).SetEase(engine::Ease::OutBack));

    _sequence.InsertCallback(1.6f, this, [](RewardAnimationUI_FishSlot& slot) {
        if (SpineUIAnimation* fishLook = slot._GetFish()) fishLook->PlayAnimation(UserAnimationType::Idle2);
    });
    engine::Graphic* look = _GetFishGraphic();
    // The previous flight faded this graphic to 0, so without the reset a reused fish would stay
    // invisible.
    if (look != nullptr) look->color.a = 1.0f;
    if (flies) {
        _sequence.Insert(1.6f, engine::TweenMove(rt, end, 0.8f).SetEase(engine::Ease::InOutQuart));
        if (look != nullptr)
            _sequence.Insert(2.3f, engine::TweenFade(look, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
        _sequence.InsertCallback(2.5f, this, &RewardAnimationUI_FishSlot::_Grant);
        _sequence.Insert(2.5f, engine::TweenScale(endTarget, 1.0f, 0.3f)
                                   .From(engine::Vec3{1.2f, 1.2f, 1.2f})
                                   .SetEase(engine::Ease::OutBack));
        // Despawning waits for the target's pulse, which runs from 2.5 to 2.8 s in this same
        // sequence. Returning the icon kills the sequence and would cut the pulse short.
        _sequence.InsertCallback(2.8f, this, &RewardAnimationUI_FishSlot::_Despawn);
    } else {
        if (look != nullptr)
            _sequence.Insert(1.9f, engine::TweenFade(look, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
        // With no target there is no pulse to wait for, so grant and despawn share the moment the
        // fade ends, 1.9 + 0.2 = 2.1 s. The grant goes first.
        _sequence.InsertCallback(2.1f, this, [](RewardAnimationUI_FishSlot& slot) {
            slot._Grant();
            slot._Despawn();
        });
    }
}

void RewardAnimationUI_FishSlot::_Grant() {
    if (_grant) _grant->Fire();
}

void RewardAnimationUI_FishSlot::_Despawn() {
    if (_onDespwan) {
        // The call runs on a copy, so the callable stays alive even if the call leads to
        // _onDespwan being replaced.
        Despawn despawn = _onDespwan;
        despawn(this);
    }
}

// After a full flight the grant has already fired and _Grant does nothing here; after an early
// return this is where it is paid. It must come before the reset, which drops the slot's hold on
// the grant.
void RewardAnimationUI_FishSlot::_ReturnObject() {
    _Grant();
    _grant.reset();
    _sequence.Kill(false);
    UIObjectPoolBase::_ReturnObject();
}

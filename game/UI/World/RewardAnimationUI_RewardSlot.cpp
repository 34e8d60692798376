/*
 * Runs one reward icon's flight: the icon spreads out from its start for a second, then either
 * flies to a target or disappears. Init stores the grant and the despawn callback, sets the sprite
 * and lets _StartAnimation build one sequence that carries all movement, fading and callbacks.
 * That sequence calls _Grant at the end of the fade and _Despawn last, while _ReturnObject ends a
 * flight at any point and pays a grant still open. Scheduled times are seconds from the start of
 * the sequence, and the branches with and without a target must each reach both callbacks.
 */
#include "game/UI/World/RewardAnimationUI_RewardSlot.h"

#include <cmath>

#include "engine/random/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Defs/DefsNames.h"
#include "game/UI/World/RewardFlyCanvas.h"

void RewardAnimationUI_RewardSlot::Fields(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("canvasGroup", canvasGroup);
    v.Field("icon", icon);
}

void RewardAnimationUI_RewardSlot::Init(const std::string& iconPath, const std::string& iconName,
                                        engine::Vec3 startPosition, engine::Transform* endTarget,
                                        RewardAniRangeType rangeType, int range, RewardGrantPtr grant,
                                        Despawn onDespwan) {
    // A grant still owed by an earlier flight of this icon is paid before the new one starts.
    if (_grant) _grant->Fire();
    _grant = std::move(grant);
    _onDespwan = std::move(onDespwan);
    if (engine::Image* image = icon.Get()) DefsSprite::UpdateSprite(image, iconPath, iconName);
    _StartAnimation(startPosition, endTarget, rangeType, range);
}

void RewardAnimationUI_RewardSlot::_StartAnimation(engine::Vec3 startPosition, engine::Transform* endTarget,
                                                   RewardAniRangeType rangeType, int range) {
    // Stops the previous flight first, since its callbacks would otherwise work on the grant and
    // despawn callback that Init has just stored.
    _sequence.Kill(false);
    engine::Transform* rt =
        rectTransform.Get() != nullptr ? static_cast<engine::Transform*>(rectTransform.Get()) : transform();
    rt->SetPosition(startPosition);
    _sequence = engine::Tween::NewSequence(this);

    // The range is scaled with the canvas, so the spread keeps its proportion to the UI: range 200
    // at scale 0.5 gives 100.
    const float spread = static_cast<float>(range) * RewardFlyCanvas::ScaleFactor();
    engine::Vec3 p = startPosition;
    bool spreads = true;
    engine::Vec3 point = p;
    switch (rangeType) {
        case RewardAniRangeType::Circle: {
            auto u1 = engine::Random::ForLooks().InsideUnitCircle();
            auto u2 = engine::Random::ForLooks().InsideUnitCircle();
            // Separate draws for x and y let the point fall anywhere in a square of side 2 *
            // spread, corners included.
            point = p + engine::Vec3{u1[0] * spread, u2[1] * spread, 0.0f};
            break;
        }
        case RewardAniRangeType::Top: {
            float r = engine::Random::ForLooks().Range(-0.4f, 0.4f);
            auto u = engine::Random::ForLooks().InsideUnitCircle();
            // Taking the absolute value keeps the icon at or above its start. With a spread of 200
            // it ends at most 80 to either side and up to 200 higher.
            point = p + engine::Vec3{r * spread, std::fabs(u[1]) * spread, 0.0f};
            break;
        }
        case RewardAniRangeType::Bottom: {
            float r = engine::Random::ForLooks().Range(-0.2f, 0.2f);
            auto u = engine::Random::ForLooks().InsideUnitCircle();
            // Mirrors Top downwards in a narrower band: a spread of 200 gives at most 40 to either
            // side and up to 200 lower.
            point = p + engine::Vec3{r * spread, -std::fabs(u[1]) * spread, 0.0f};
            break;
        }
        default:
            // Without a spread no first move is scheduled. The icon rests at its start, and the
            // later steps keep their times.
            spreads = false;
            break;
    }
    if (spreads) _sequence.Insert(0.0f, engine::TweenMove(rt, point, 1.0f).SetEase(engine::Ease::OutBack));
    _sequence.Insert(0.0f, engine::TweenScale(rt, 1.0f, 1.0f)
                               .From(engine::Vec3{1.1f, 1.1f, 1.1f})
                               .SetEase(engine::Ease::OutCirc));

    engine::CanvasGroup* group = canvasGroup.Get();
    // Undoes the fade of an earlier flight; a reused icon would otherwise start at alpha 0.
    if (group != nullptr) group->alpha = 1.0f;
    if (endTarget != nullptr) {
        engine::Vec3 end = endTarget->position();
        // Starts exactly when the spread move ends, so two moves never compete for the position.
        // It arrives at 2.5 s, together with the end of the fade.
        _sequence.Insert(1.0f, engine::TweenMove(rt, end, 1.5f).SetEase(engine::Ease::InOutQuart));
        if (group != nullptr)
            _sequence.Insert(2.3f, engine::TweenFade(group, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
        _sequence.InsertCallback(2.5f, this, &RewardAnimationUI_RewardSlot::_Grant);
        _sequence.Insert(2.5f, engine::TweenScale(endTarget, 1.0f, 0.3f)
                                   .From(engine::Vec3{1.2f, 1.2f, 1.2f})
                                   .SetEase(engine::Ease::OutBack));
        // Comes 0.3 s after the grant because the target's pulse is part of this sequence and
        // would stop with it if the icon were returned at 2.5 s.
        _sequence.InsertCallback(2.8f, this, &RewardAnimationUI_RewardSlot::_Despawn);
    } else {
        // The fade covers the last 0.2 s of the spread, so the icon is gone just as it comes to
        // rest at 1.0 s.
        if (group != nullptr)
            _sequence.Insert(0.8f, engine::TweenFade(group, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
        _sequence.InsertCallback(1.0f, this, [](RewardAnimationUI_RewardSlot& slot) {
            slot._Grant();
            slot._Despawn();
        });
    }
}

void RewardAnimationUI_RewardSlot::_Grant() {
    if (_grant) _grant->Fire();
}

void RewardAnimationUI_RewardSlot::_Despawn() {
    if (_onDespwan) {
        // Copied before the call so that replacing _onDespwan during the call cannot destroy the
        // function being run.
        Despawn despawn = _onDespwan;
        despawn(this);
    }
}

// The order matters: pay the grant while the slot still holds it, drop it so the next Init finds
// nothing owed, stop the sequence so no callback reaches a parked icon, then let the base class
// take the icon back.
void RewardAnimationUI_RewardSlot::_ReturnObject() {
    _Grant();
    _grant.reset();
    _sequence.Kill(false);
    UIObjectPoolBase::_ReturnObject();
}

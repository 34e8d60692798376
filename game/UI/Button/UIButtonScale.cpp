/*
 * Animates the scale of one transform with a single tween at a time, held in _sequence. Pointer
 * handlers and code calls meet in _PlayTween, which checks that the effect is allowed, finishes
 * the old tween and starts the next. Disabling puts the rest scale back.
 */
#include "game/UI/Button/UIButtonScale.h"

#include "engine/tween/TransformTweens.h"

void UIButtonScale::Fields(engine::FieldVisitor& v) {
    v.Field("start", start);
    v.Field("end", end);
    v.Field("easeType", easeType);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("scaleTarget", scaleTarget);
}

void UIButtonScale::Awake() {
    _connectedBtn = GetComponent<engine::Button>();
}

void UIButtonScale::OnDisable() {
    Init();
}

void UIButtonScale::OnPointerDown(engine::PointerEventData& eventData) {
    (void)eventData;
    PlayEndTween();
}

void UIButtonScale::OnPointerUp(engine::PointerEventData& eventData) {
    (void)eventData;
    PlayStartTween();
}

void UIButtonScale::PlayEndTween() {
    _InitScale();
    _PlayTween(end);
}

void UIButtonScale::PlayStartTween() {
    _PlayTween(start);
}

void UIButtonScale::Init() {
    // The order matters: completing a tween writes its target, so a shrink finished after the
    // reset would leave the object at its pressed scale.
    _StopTween();
    _InitScale();
}

engine::Transform* UIButtonScale::ScaleTransform() const {
    if (engine::GameObject* target = scaleTarget.Get()) return target->transform();
    return transform();
}

void UIButtonScale::_PlayTween(engine::Vec3 target) {
    // With no Button on the object nothing blocks the effect here. Both tests come before
    // _StopTween, so a refused call leaves a running tween to finish.
    if (engine::Button* button = _connectedBtn.Get(); button != nullptr && !button->IsInteractable()) return;
    if (!gameObject()->activeInHierarchy()) return;
    _StopTween();
    engine::Transform* t = ScaleTransform();
    _sequence = engine::Tween::NewSequence(this)
                    .Append(engine::TweenScale(t, target, duration).SetEase(easeType))
                    .SetDelay(delay)
                    .SetUpdate(engine::TweenClock::Real);
}

void UIButtonScale::_StopTween() {
    if (_sequence.IsActive()) _sequence.Kill(true);
    _sequence = engine::Sequence();
}

void UIButtonScale::_InitScale() {
    ScaleTransform()->SetLocalScale(start);
}

/*
 * Turns presses and drags into a value and shows that value by moving the anchors of two rects.
 * The pointer handlers check _IsInteractable, then _FollowPointer converts the position to a
 * fraction and passes it through SetNormalizedValue to _Set. The range, whole-number and value
 * setters end in _Set too, so clamping, rounding, redrawing and the event have one home and one
 * order.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    _min = min;
    _max = max < min ? min : max;
    _Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    // Running the current value through _Set again rounds it at once and notifies if that moved
    // it.
    _Set(_value, true);
}

void Slider::SetValue(float value) {
    _Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    _Set(value, false);
}

float Slider::normalizedValue() const {
    return _max > _min ? Mathf::InverseLerp(_min, _max, _value) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(_min, _max, t));
}

void Slider::_Set(float value, bool notify) {
    // NaN and infinities become the minimum; a stored NaN would differ from itself and count as a
    // change on each later call.
    if (!std::isfinite(value)) value = _min;
    float v = Mathf::Clamp(value, _min, _max);
    if (_wholeNumbers) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, because the range may have moved under it: 5 goes from t
    // 0.5 to 0.25 when 0..10 becomes 0..20, with no event. Listeners run last and find the value
    // and visuals already updated.
    _UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::_UpdateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vec2 v, int a, float value) {
        (a == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        // With t = 0.25, LeftToRight spans 0 to 0.25 and RightToLeft spans 0.75 to 1. The other
        // axis stays at the full 0 to 1.
        Vec2 lo = set({0, 0}, axis, reverse ? 1.0f - t : 0.0f);
        Vec2 hi = set({1, 1}, axis, reverse ? 1.0f : t);
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1.0f - t : t;
        // Both anchors meet at one point along the axis, while the handle keeps its own anchors
        // across it.
        handle->SetAnchorMin(set(handle->anchorMin(), axis, at));
        handle->SetAnchorMax(set(handle->anchorMax(), axis, at));
    }
}

bool Slider::_IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Slider::_FollowPointer(const PointerEventData& data) {
    // Measured along the fill's parent (the fill area) when there is one, else the slider itself.
    RectTransform* area = gameObject()->rectTransform();
    // The fill's own rect changes with the value, so measuring against it would shift the scale
    // during a drag.
    if (RectTransform* fill = fillRect.Get(); fill && fill->parent() && fill->parent()->isRect())
        area = fill->parent()->AsRect();
    if (area == nullptr) return;
    Vec3 local = area->InverseTransformPoint(data.position);
    Rect r = area->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float t = vertical ? Mathf::InverseLerp(r.yMin(), r.yMax(), local.y)
                       : Mathf::InverseLerp(r.xMin(), r.xMax(), local.x);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (_IsInteractable()) _FollowPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked again on each drag event, so a slider disabled in mid-drag stops following.
    if (_IsInteractable()) _FollowPointer(data);
}

void Slider::Fields(FieldVisitor& v) {
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("direction", direction);
    v.Field("interactable", interactable);
    v.Field("onValueChanged", onValueChanged);
    v.Field("minValue", _min);
    v.Field("maxValue", _max);
    v.Field("wholeNumbers", _wholeNumbers);
    v.Field("value", _value);
}

}  // namespace engine

/*
 * Scrolls by changing the content's anchored position, from drags, from glide and spring steps in
 * LateUpdate, and from the normalized setters. These paths share view and content bounds in the
 * view's local space, which _UpdateBounds must refresh before _CalculateOffset can tell how far a
 * move would pull the content off an end. During a drag LateUpdate measures the velocity that the
 * glide uses after release. It then compares position and bounds with the last snapshot to decide
 * whether to raise onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// A critically damped spring toward target (the classic game-programming smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target, whichever side it came from; the value then lands on
    // the target with no velocity left.
    if ((target - current > 0.0f) == (output > target)) {  // never overshoot
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

// The result keeps the sign of over and approaches viewSize without reaching it. An overshoot of
// 100 in a view of 400 gives 400 × (1 − 1 / 1.1375), about 48.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

RectTransform* ScrollRect::_ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->rectTransform();
}

// The content's corners go through world space into the view's space, so its own scale, rotation
// and anchors are accounted for. If the content or view is gone, the content bounds become empty.
void ScrollRect::_UpdateBounds() {
    RectTransform* view = _ViewRect();
    RectTransform* c = content.Get();
    _viewBounds = view ? view->rect() : Rect{};
    if (view == nullptr || c == nullptr) {
        _contentBounds = {};
        return;
    }
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vec3& w : corners) {
        Vec3 p = view->InverseTransformPoint(w);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect b = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Size(_viewBounds, axis) - Size(b, axis);
        if (excess <= 0.0f) continue;
        // Grows the bounds away from the pivot. In a view from 0 to 100, content from 60 to 100
        // with pivot 1 has an excess of 60 and a centre of 80 − 30 = 50, so it counts as 0 to 100
        // and needs no correction.
        float centre = (Min(b, axis) + Max(b, axis)) * 0.5f - excess * (At(pivot, axis) - 0.5f);
        float half = Size(_viewBounds, axis) * 0.5f;
        if (axis == 0)
            b = Rect::MinMax(centre - half, b.yMin(), centre + half, b.yMax());
        else
            b = Rect::MinMax(b.xMin(), centre - half, b.xMax(), centre + half);
    }
    _contentBounds = b;
}

// Returns the correction that closes the gap left after moving the content by delta, or zero on an
// axis without a gap. With a view of 0 to 100 and content of -50 to 100, a delta of 60 puts the
// lower edge at 10, so the offset is -10. Delta is added straight to view-space bounds, so the
// content's parent must share the view's scale and orientation.
Vec2 ScrollRect::_CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float minOffset = _viewBounds.xMin() - (_contentBounds.xMin() + delta.x);
        float maxOffset = _viewBounds.xMax() - (_contentBounds.xMax() + delta.x);
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minOffset = _viewBounds.yMin() - (_contentBounds.yMin() + delta.y);
        float maxOffset = _viewBounds.yMax() - (_contentBounds.yMax() + delta.y);
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis that is switched off keeps its current position. The bounds are refreshed after a move
// so that later comparisons in the same frame see the new place.
void ScrollRect::_SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        c->SetAnchoredPosition(position);
        _UpdateBounds();
    }
}

// Runs at the press, before a drag has begun, so touching gliding content halts it.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    RectTransform* view = _ViewRect();
    if (data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !c || !view) return;
    _UpdateBounds();
    _pointerStartLocal = view->InverseTransformPoint(data.position).xy();
    _contentStartPosition = c->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    RectTransform* view = _ViewRect();
    if (!_dragging || data.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !c ||
        !view)
        return;
    Vec2 local = view->InverseTransformPoint(data.position).xy();
    _UpdateBounds();
    // Measured from the start of the drag rather than added up from event deltas, so corrections
    // made for earlier events do not build up.
    Vec2 position = _contentStartPosition + (local - _pointerStartLocal);
    Vec2 offset = _CalculateOffset(position - c->anchoredPosition());
    // This puts the content exactly at the end, where Clamped leaves it. Elastic then gives back
    // the damped part: dragged 100 too far in a view of 400, the offset is -100 and the content
    // rests about 48 past the end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, _viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, _viewBounds.height);
    }
    _SetContentAnchoredPosition(position);
}

// The velocity is kept, and LateUpdate carries on from it.
void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == PointerEventData::InputButton::Left) _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    _UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = _CalculateOffset({});
    if (!_dragging && dt > 0.0f && (offset != Vec2{} || _velocity != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring has priority over inertia on its axis and starts from the current
            // velocity, so a glide that runs past an end flows into the return.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(_velocity, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(_velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame length: at 0.135,
                // a speed of 1000 falls to 135 after one second, however many frames that takes.
                At(_velocity, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(_velocity, axis)) < 1.0f) At(_velocity, axis) = 0.0f;
                At(position, axis) += At(_velocity, axis) * dt;
            } else {
                At(_velocity, axis) = 0.0f;
            }
        }
        // The cached bounds still describe the position before this step, so the move is passed as
        // a delta from there.
        if (movementType == MovementType::Clamped)
            position += _CalculateOffset(position - c->anchoredPosition());
        _SetContentAnchoredPosition(position);
    }
    // Blends in the speed since the last snapshot; a frame of 0.02 s contributes a fifth, which
    // evens out jerky pointer movement. This must come before _UpdatePrevData overwrites
    // _prevPosition.
    if (_dragging && inertia && dt > 0.0f) {
        Vec2 fresh = (c->anchoredPosition() - _prevPosition) / dt;
        _velocity = Vec2::Lerp(_velocity, fresh, dt * 10.0f);
    }
    // Without an earlier snapshot, as when the content was assigned after enabling, there is
    // nothing to compare with, so this frame only records one.
    if (!_hasPrev) {
        _UpdatePrevData();
        return;
    }
    if (!(_viewBounds == _prevViewBounds) || !(_contentBounds == _prevContentBounds) ||
        c->anchoredPosition().x != _prevPosition.x || c->anchoredPosition().y != _prevPosition.y) {
        // Taken before the event, so if a listener moves the content, the next LateUpdate sees
        // that as a new change.
        _UpdatePrevData();
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::_UpdatePrevData() {
    RectTransform* c = content.Get();
    _prevPosition = c ? c->anchoredPosition() : Vec2{};
    _prevViewBounds = _viewBounds;
    _prevContentBounds = _contentBounds;
    _hasPrev = c != nullptr;
}

float ScrollRect::_NormalizedAxis(int axis) {
    _UpdateBounds();
    // Small content was already padded to the view's size, so there is no hidden part to divide
    // by. In Elastic or Unrestricted mode the ratio below can leave the range 0 to 1 while the
    // content is past an end.
    if (Size(_contentBounds, axis) <= Size(_viewBounds, axis))
        return Min(_viewBounds, axis) > Min(_contentBounds, axis) ? 1.0f : 0.0f;
    return (Min(_viewBounds, axis) - Min(_contentBounds, axis)) /
           (Size(_contentBounds, axis) - Size(_viewBounds, axis));
}

void ScrollRect::_SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    _UpdateBounds();
    float hidden = Size(_contentBounds, axis) - Size(_viewBounds, axis);
    // With a view starting at 0, 150 units hidden and a value of 0.5, the content's lower edge
    // belongs at -75. The value is not clamped, and the horizontal and vertical switches are not
    // consulted.
    float wantedMin = Min(_viewBounds, axis) - value * hidden;
    Vec2 position = c->anchoredPosition();
    float next = At(position, axis) + wantedMin - Min(_contentBounds, axis);
    // A change of 0.01 units or less is ignored, and in that case the velocity is kept too.
    if (std::fabs(At(position, axis) - next) > 0.01f) {
        At(position, axis) = next;
        c->SetAnchoredPosition(position);
        At(_velocity, axis) = 0.0f;
        _UpdateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    return {_NormalizedAxis(0), _NormalizedAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vec2 v) {
    _SetNormalizedAxis(v.x, 0);
    _SetNormalizedAxis(v.y, 1);
}
float ScrollRect::verticalNormalizedPosition() {
    return _NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    _SetNormalizedAxis(v, 1);
}
float ScrollRect::horizontalNormalizedPosition() {
    return _NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    _SetNormalizedAxis(v, 0);
}

// Taking the snapshot here keeps enabling by itself from raising onValueChanged.
void ScrollRect::OnEnable() {
    _hasPrev = false;
    _UpdateBounds();
    _UpdatePrevData();
}

// Clearing the drag flag makes OnDrag ignore the rest of an interrupted drag, even if the
// component is enabled again meanwhile.
void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::Fields(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("onValueChanged", onValueChanged);
}

}  // namespace engine

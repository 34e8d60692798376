/*
 * Lays a rectangle out against its parent's, on demand. rect() reads the parent's size first and
 * keeps its result under a shared stamp, which _SetLayout bumps when a stored anchor, pivot or
 * size changes. The other methods convert between that rect, corner offsets, local position and
 * world space.
 */
#include "engine/core/RectTransform.h"

#include <bit>

namespace engine {

std::atomic<uint64_t> RectTransform::_layoutStamp{1};

RectTransform::RectTransform() {
    _isRect = true;
}

Rect RectTransform::_ParentRect() const {
    Transform* p = parent();
    if (p == nullptr || !p->isRect()) return {};
    return p->AsRect()->rect();
}

Vec2 RectTransform::parentSize() const {
    return _ParentRect().size();
}

void RectTransform::_SetLayout(Vec2& field, Vec2 v) {
    // Bits, not values: -0 and 0 may lay out differently, and a NaN is never equal to itself.
    if (std::bit_cast<uint32_t>(field.x) != std::bit_cast<uint32_t>(v.x) ||
        std::bit_cast<uint32_t>(field.y) != std::bit_cast<uint32_t>(v.y))
        MarkLayoutsChanged();
    field = v;
}

Rect RectTransform::rect() const {
    // Loaded once, up front: if the stamp moves during the computation, the result is kept under
    // the old number and the next read computes again.
    const uint64_t now = _layoutStamp.load(std::memory_order_relaxed);
    if (_rectStamp != now) {
        // The parent's rect is read (and kept) first, under the same stamp.
        Vec2 size = _sizeDelta + Vec2::Scale(_anchorMax - _anchorMin, parentSize());
        _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
        _rectStamp = now;
    }
    return _rect;
}

void RectTransform::SetSize(Vec2 size) {
    // Solves rect()'s size formula for sizeDelta: with anchors 0 and 1 across an 800 wide parent,
    // a width of 300 stores -500.
    _SetLayout(_sizeDelta, size - Vec2::Scale(_anchorMax - _anchorMin, parentSize()));
}

Vec2 RectTransform::offsetMin() const {
    return _anchoredPosition - Vec2::Scale(_sizeDelta, _pivot);
}

Vec2 RectTransform::offsetMax() const {
    return _anchoredPosition + Vec2::Scale(_sizeDelta, Vec2::one() - _pivot);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 offset = v - offsetMin();
    _SetLayout(_sizeDelta, _sizeDelta - offset);
    // Keeps the upper-right corner still: with size 100, pivot 0.5 and position 0, moving
    // offsetMin from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
    _anchoredPosition += Vec2::Scale(offset, Vec2::one() - _pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    _SetLayout(_sizeDelta, _sizeDelta + offset);
    _anchoredPosition += Vec2::Scale(offset, _pivot);
}

Vec3 RectTransform::localPosition() const {
    Rect pr = _ParentRect();
    Vec2 anchor = _anchorMin + Vec2::Scale(_anchorMax - _anchorMin, _pivot);
    Vec2 reference = pr.position() + Vec2::Scale(pr.size(), anchor);
    Vec2 p = reference + _anchoredPosition;
    return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    Vec3 current = localPosition();
    // Adding the difference cancels the anchor reference point, which both positions contain. No
    // rect goes stale.
    _anchoredPosition += p.xy() - current.xy();
    _localPosition.z = p.z;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0.0f});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0.0f});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec3 local = InverseTransformPoint(world);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine

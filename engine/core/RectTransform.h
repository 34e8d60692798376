#pragma once
// A Transform laid out against its parent's rectangle (UI).
//
// Size = sizeDelta + (anchorMax − anchorMin) × parent size. The pivot sits at
// anchoredPosition from the anchor reference point lerp(anchorMin, anchorMax, pivot)
// of the parent rect. Setting anchors or pivot leaves anchoredPosition and sizeDelta
// as they are. The parent rect is the parent RectTransform's rect; a RectTransform
// whose parent is not one (a canvas root) measures against a zero-sized parent, so
// its size is its sizeDelta: whoever owns the canvas sets it (SetSize). The rect is
// computed on demand, so it is valid at Awake, and kept until a layout changes: any
// setter that changes an anchor, the pivot or sizeDelta of any RectTransform, and
// any change of a parent, makes every kept rect stale (moving one does not: the
// anchored position is not part of a rect).
//
// New RectTransforms: anchors (0.5, 0.5), pivot (0.5, 0.5), sizeDelta (100, 100).
#include <atomic>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform : public Transform {
  public:
    RectTransform();

    Vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 v) { _SetLayout(_anchorMin, v); }
    Vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 v) { _SetLayout(_anchorMax, v); }
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 v) { _SetLayout(_pivot, v); }
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 v) { _SetLayout(_sizeDelta, v); }
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 v) { _anchoredPosition = v; }

    // Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    // Moves the lower-left corner; the upper-right corner stays.
    void SetOffsetMin(Vec2 v);
    // Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    // Moves the upper-right corner; the lower-left corner stays.
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space, relative to the pivot: x = −pivot.x × width.
    Rect rect() const;
    // Sets sizeDelta so that rect's size becomes size under the current anchors.
    void SetSize(Vec2 size);
    // Size of the parent rect (zero without a RectTransform parent).
    Vec2 parentSize() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // World point inside the rect (edges inclusive).
    bool ContainsWorldPoint(Vec2 world) const;

    // localPosition is derived: the anchor reference point plus anchoredPosition (z kept).
    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    // Makes every kept rect stale, to be computed again on its next read (the setters above and
    // every change of a Transform's parent call it).
    static void MarkLayoutsChanged() { _layoutStamp.fetch_add(1, std::memory_order_relaxed); }

  private:
    Rect _ParentRect() const;
    // Stores v in field; a change of its bits marks the layouts changed.
    void _SetLayout(Vec2& field, Vec2 v);

    // Bumped by every layout change; a kept rect is valid while its stamp equals it.
    static std::atomic<uint64_t> _layoutStamp;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100.0f, 100.0f};
    Vec2 _anchoredPosition{};
    mutable Rect _rect;
    mutable uint64_t _rectStamp = 0;  // never the layout stamp, which starts at 1
};

}  // namespace engine

#pragma once
// A scroll view: drags move its content rect inside its viewport (vertical by
// default), with inertia and an elastic rubber band past the ends.
//
// - Drag: the content follows the pointer from where the drag began. Past an end
//   (Elastic) the overshoot is damped: (1 − 1 / (overshoot × 0.55 / viewSize + 1))
//   × viewSize; Clamped stops at the ends; Unrestricted does not stop.
// - Release with inertia: the content glides with the drag's velocity, slowing
//   by decelerationRate each second (velocity × rate^dt); it stops under 1 unit/s.
// - Elastic: content past an end springs back (a critically damped spring of
//   elasticity seconds).
// - onValueChanged(normalizedPosition) runs in LateUpdate at most once a frame,
//   whenever the content moved or the view or content changed size since the
//   last call, whoever moved it (drag, glide or game code).
// Units are the viewport's local units (canvas units); time is real time
// (Time::unscaledDeltaTime), so with the fixed step every run is the same.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible area; empty: this object's own rect.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    WeakEvent<Vec2> onValueChanged;

    Vec2 velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    // Stops any glide or spring at once.
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    // 0 at the bottom (left), 1 at the top (right). Content no larger than the view gives 1
    // when its bottom is below the view's, else 0.
    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    float verticalNormalizedPosition();
    // Moves the content so the view shows that position (velocity on that axis stops).
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // The rubber-band displacement for an overstretch within a view of viewSize.
    static float RubberDelta(float overStretching, float viewSize);

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    RectTransform* _ViewRect() const;
    void _UpdateBounds();
    Vec2 _CalculateOffset(Vec2 delta) const;
    void _SetContentAnchoredPosition(Vec2 position);
    void _SetNormalizedAxis(float value, int axis);
    float _NormalizedAxis(int axis);
    void _UpdatePrevData();
    bool _Moves(int axis) const { return axis == 0 ? horizontal : vertical; }

    Vec2 _velocity;
    bool _dragging = false;
    Vec2 _pointerStartLocal;
    Vec2 _contentStartPosition;
    Rect _viewBounds;
    Rect _contentBounds;
    Rect _prevViewBounds;
    Rect _prevContentBounds;
    Vec2 _prevPosition;
    bool _hasPrev = false;
};

}  // namespace engine

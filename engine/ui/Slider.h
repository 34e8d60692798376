#pragma once
// A slider: a value between minValue and maxValue shown by a fill rect (and an
// optional handle) laid out along its direction. The fill rect's anchors span
// from the start to the normalised value: LeftToRight sets anchorMin (0, 0) and
// anchorMax (value, 1), so a fill rect with zero offsets fills that part of its
// parent. While interactable, a press or drag on it moves the value to the
// pointer. onValueChanged runs when the value changes (SetValueWithoutNotify not).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Slider : public Behaviour,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    WeakEvent<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Sets the range (max below min is taken as min) and clamps the value into it.
    void SetRange(float min, float max);
    // Values are rounded to whole numbers when set.
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);

    float value() const { return _value; }
    // Clamps (and rounds with wholeNumbers), updates the visuals, and notifies when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override { _UpdateVisuals(); }

  private:
    void _Set(float value, bool notify);
    void _UpdateVisuals();
    void _FollowPointer(const PointerEventData& data);
    bool _IsInteractable() const;

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
};

}  // namespace engine

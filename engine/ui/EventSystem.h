#pragma once
// Routes the one pointer (finger or mouse) to the UI in the Input step of each
// frame, over this frame's Input::pointerEvents() in arrival order:
//
// - Down: the top-most graphic under the point is hit (UIRaycaster). The press
//   goes to the first object, from the hit up through its parents, with a
//   pointer-down handler (it gets OnPointerDown); with none, to the first with a
//   click handler. The drag target is the first object up from the hit with a
//   drag handler; it gets OnInitializePotentialDrag at once.
// - Move while pressed: once the pointer is dragThresholdPixels() from where it
//   went down, the drag target gets OnBeginDrag; from then on each move gives it
//   OnDrag. When the drag target is not the pressed object (a scroll view under
//   a button), the pressed object gets OnPointerUp at once and will not be
//   clicked. Moves while not pressed (hover) do nothing.
// - Up: a move to the release point is handled first; then OnPointerUp to the
//   pressed object, OnPointerClick to it when the release hits it (or a child of
//   it) and it is still eligible, then OnEndDrag to the drag target if dragging.
// - Cancel (the finger was lost): OnPointerUp and OnEndDrag, no click.
//
// Events go only to active, enabled components (ExecuteEvents); objects destroyed
// during a press simply stop receiving. Canvases are laid out before each batch.
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;

class EventSystem {
  public:
    // Hooks Process(Input::pointerEvents()) into engine's Input phase.
    explicit EventSystem(Engine& engine);
    // Unhooks; destroy it before its Engine.
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently created live event system, or null.
    static EventSystem* Current();

    // Drag threshold in pixels of a 720-pixel-wide screen; scaled with the screen's width.
    float dragThreshold = 10.0f;
    float dragThresholdPixels() const;

    // Handles the events now, in order (the Input hook does this each frame).
    void Process(const std::vector<PointerEvent>& events);

    // A press is in progress, and its data.
    bool isPointerPressed() const { return _pressed; }
    const PointerEventData& pointerData() const { return _data; }
    // The top-most UI object under the last known pointer position.
    bool IsPointerOverGameObject() const;

  private:
    void _Down(Vec2 p);
    void _Move(Vec2 p);
    void _Release(Vec2 p, bool cancelled);

    Engine* _engine;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // the hook acts only while this lives
    int _hook = 0;
    bool _pressed = false;
    PointerEventData _data;
    Vec2 _lastPosition;
};

}  // namespace engine

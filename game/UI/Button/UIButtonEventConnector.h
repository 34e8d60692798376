#pragma once
// Hands the presses of one object to a button elsewhere: a click, a pointer down
// or a pointer up on this object is sent, with the same event data, to the object
// of `button`, whose own handlers run; the event travels no further (no bubbling).
// Lets a large touch area press a small button and show its pressed look.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

class UIButtonEventConnector : public engine::Behaviour,
                               public engine::IPointerClickHandler,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler {
  public:
    // Editor field: the button that receives the events (unset or destroyed: nothing).
    engine::Ref<engine::Button> button;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& v) override { v.Field("button", button); }
};

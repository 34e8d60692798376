#pragma once
// Relays pointer events to editor-bound events without arguments: a touch area
// that lets a screen react to a drag or a press without code of its own. Each
// handler invokes its event (when bound); the event data is not passed on.
// (The field names are spelt as the screens' templates bind them.)
#include "engine/core/Behaviour.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/EventHandlers.h"

class UIButtonEvent : public engine::Behaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
  public:
    // ---- Editor fields ----
    engine::WeakEvent<> beginDragEvenet;
    engine::WeakEvent<> dragEvenet;
    engine::WeakEvent<> endDragEvenet;
    engine::WeakEvent<> pointDownEvenet;
    engine::WeakEvent<> pointUpEvenet;

    // Each invokes the matching event.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Fields(engine::FieldVisitor& v) override;
};

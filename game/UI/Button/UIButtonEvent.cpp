/*
 * Passes each of five pointer callbacks straight to its own bound event and keeps no state between
 * them, so listeners hear a press or a drag in the order in which the handlers are called.
 */
#include "game/UI/Button/UIButtonEvent.h"

void UIButtonEvent::Fields(engine::FieldVisitor& v) {
    v.Field("beginDragEvenet", beginDragEvenet);
    v.Field("dragEvenet", dragEvenet);
    v.Field("endDragEvenet", endDragEvenet);
    v.Field("pointDownEvenet", pointDownEvenet);
    v.Field("pointUpEvenet", pointUpEvenet);
}

void UIButtonEvent::OnBeginDrag(engine::PointerEventData&) {
    beginDragEvenet.Invoke();
}
void UIButtonEvent::OnDrag(engine::PointerEventData&) {
    dragEvenet.Invoke();
}
void UIButtonEvent::OnEndDrag(engine::PointerEventData&) {
    endDragEvenet.Invoke();
}
void UIButtonEvent::OnPointerDown(engine::PointerEventData&) {
    pointDownEvenet.Invoke();
}
void UIButtonEvent::OnPointerUp(engine::PointerEventData&) {
    pointUpEvenet.Invoke();
}

/*
 * Re-sends three pointer events to another button's object, each through the same Target lookup.
 * The lookup is made anew for every event, so a button that is reassigned or destroyed between
 * down and up is respected at the next one.
 */
#include "game/UI/Button/UIButtonEventConnector.h"

#include "engine/ui/ExecuteEvents.h"

namespace {
// The target's own object; a connector pointed at its own object sends nothing, which
// would otherwise call itself for ever.
engine::GameObject* Target(const engine::Ref<engine::Button>& button, const engine::GameObject* self) {
    engine::Button* b = button.Get();
    // Null stands for both an absent button and a self-reference; the handlers pass it on to
    // Execute without a test of their own.
    if (b == nullptr || b->gameObject() == self) return nullptr;
    return b->gameObject();
}
}  // namespace

void UIButtonEventConnector::OnPointerClick(engine::PointerEventData& eventData) {
    engine::ExecuteEvents::Execute(Target(button, gameObject()), eventData,
                                   &engine::IPointerClickHandler::OnPointerClick);
}

void UIButtonEventConnector::OnPointerDown(engine::PointerEventData& eventData) {
    engine::ExecuteEvents::Execute(Target(button, gameObject()), eventData,
                                   &engine::IPointerDownHandler::OnPointerDown);
}

void UIButtonEventConnector::OnPointerUp(engine::PointerEventData& eventData) {
    engine::ExecuteEvents::Execute(Target(button, gameObject()), eventData,
                                   &engine::IPointerUpHandler::OnPointerUp);
}

#pragma once
// Sending one pointer event to objects.
//
//   ExecuteEvents::Execute(button, data, &IPointerClickHandler::OnPointerClick);
//
// Execute calls the handler on every component of the target that implements it
// and is active and enabled, in component order (over a snapshot, so handlers
// may add, remove or destroy things), and does not bubble. ExecuteHierarchy
// walks from the object up through its parents and sends to the first one that
// has such a handler. An exception escaping a handler is logged and the event
// system goes on.
#include <exception>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ExecuteEvents {

namespace detail {
// Logs an exception thrown by a handler.
void LogHandlerError(const GameObject* target, const char* what);
}  // namespace detail

// A component that would receive H: implements it, alive, active and enabled.
template <class H>
H* HandlerOf(Component* c) {
    if (c == nullptr || c->isDestroyed()) return nullptr;
    // Whether a concrete type implements H is found once; most components implement nothing.
    static std::unordered_map<const std::type_info*, bool> implements;
    const std::type_info* type = &typeid(*c);
    auto it = implements.find(type);
    if (it == implements.end()) it = implements.emplace(type, dynamic_cast<H*>(c) != nullptr).first;
    if (!it->second || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(c);
}

// The object has at least one component that would receive H.
template <class H>
bool CanHandleEvent(const GameObject* target) {
    if (target == nullptr || target->isDestroyed()) return false;
    for (Component* c : target->components())
        if (HandlerOf<H>(c) != nullptr) return true;
    return false;
}

// Calls handler on every receiving component of target (no bubbling). Returns whether any was called.
template <class H>
bool Execute(GameObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&)) {
    if (target == nullptr || target->isDestroyed()) return false;
    bool any = false;
    for (Component* c : target->components()) {
        H* h = HandlerOf<H>(c);
        if (h == nullptr) continue;
        any = true;
        try {
            (h->*handler)(data);
        } catch (const std::exception& e) {
            detail::LogHandlerError(target, e.what());
        } catch (...) {
            detail::LogHandlerError(target, "unknown exception");
        }
    }
    return any;
}

// The first object from start up through its parents that can handle H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t != nullptr; t = t->parent())
        if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to GetEventHandler<H>(start); returns the object that got it, or null.
template <class H>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                             void (H::*handler)(PointerEventData&)) {
    GameObject* target = GetEventHandler<H>(start);
    if (target != nullptr) Execute(target, data, handler);
    return target;
}

}  // namespace engine::ExecuteEvents

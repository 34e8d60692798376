#pragma once
// Queries over every loaded scene (in scene order, the persistent scene last;
// roots in order, then depth-first pre-order). Destroyed objects, templates and
// scenes still being built or unloading are never seen.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
// Visits every object of the loaded scenes in query order; stops when fn returns false.
void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& fn);
}  // namespace detail

// First component deriving from T on an object active in the hierarchy (the
// component itself may be disabled), or nullptr.
template <class T>
T* FindFirstActive() {
    T* found = nullptr;
    detail::ForEachSceneObject(false, [&](GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

// Every component deriving from T; objects inactive in the hierarchy only with includeInactive.
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachSceneObject(includeInactive, [&](GameObject* go) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine

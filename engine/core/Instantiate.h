#pragma once
// Cloning objects (templates and live objects, active or not).
//
// Order: build the copy (objects, Transforms with their placement, components with
// their enabled flag and their editor fields copied, see FieldVisitor), remap every
// Ref that points into the source's sub-tree to its counterpart in the copy (Refs to
// anything else are kept), attach under parent (or as a root of the active scene) as
// last sibling, then Awake and OnEnable per component, objects in pre-order, where
// active in the hierarchy. Destroyed parts of the source are not copied. The root of
// the copy is named "<name>(Clone)"; descendants keep their names. Under a template
// parent the copy is a template. A destroyed or null source gives nullptr and a log line.
//
// Placement: with worldPositionStays, or without a parent, the copy keeps the
// source's world position, rotation and scale; otherwise it keeps its local values.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Instantiate(GameObject* source, Transform* parent = nullptr, bool worldPositionStays = false);

namespace detail {
Component* InstantiateComponent(Component* source, Transform* parent, bool worldPositionStays);
}

// Clones the component's whole GameObject and returns the matching component of the copy.
template <class T>
T* Instantiate(T* sourceComponent, Transform* parent = nullptr, bool worldPositionStays = false) {
    static_assert(std::is_base_of_v<Component, T>, "Instantiate<T> clones from a component");
    return static_cast<T*>(detail::InstantiateComponent(sourceComponent, parent, worldPositionStays));
}

}  // namespace engine

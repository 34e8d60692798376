#pragma once
// A GameObject: a named node of the scene tree with a Transform and components.
// The engine owns every GameObject and Component; everything else holds them by
// engine::Ref. Raw pointers returned here are valid until the frame end that frees
// a destroyed object, so do not keep them across frames.
//
// Scenes: an object belongs to the scene of its root. Templates (CreateTemplate)
// belong to no scene, get no lifecycle calls, are invisible to queries and live
// until the Engine is torn down; objects created under a template are templates too.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    // New active object with a Transform, last child of parent; without a parent,
    // last root of the active scene (or of the scene being built). Under a destroyed
    // parent the new object is destroyed too. Needs a live Engine (else nullptr).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same with a RectTransform (UI objects).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
    // A template root (see above); ui gives it a RectTransform.
    static GameObject* CreateTemplate(std::string name, bool ui = false);

    // Adds a new T (default-constructed) and runs Awake/OnEnable at once when the
    // object is active in a loaded scene. On a destroyed object the component is
    // created already destroyed (no calls). T must not be a Transform.
    template <class T>
    T* AddComponent();
    // First component deriving from T, or nullptr (components destroyed on their
    // own are skipped; on a destroyed object its components are still returned).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first pre-order over this object and its descendants; skips destroyed
    // descendants, and objects inactive in the hierarchy unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // All components in order (the Transform first), destroyed ones included.
    std::vector<Component*> components() const;
    // Appends this object and its descendants in depth-first pre-order, skipping
    // destroyed descendants, and inactive ones unless includeInactive.
    void CollectTree(std::vector<GameObject*>& out, bool includeInactive = false) const {
        _Collect(out, includeInactive, true);
    }

    // Runs OnEnable/OnDisable over the sub-tree where active-in-hierarchy changes;
    // becoming inactive stops the timed tasks of its Behaviours. Nothing on a destroyed object.
    void SetActive(bool value);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    // Layer 0..31 (copied by Instantiate, not inherited by children).
    int layer = 0;
    // Layer number of a name in the fixed table ("Default" 0, "TransparentFX" 1,
    // "Ignore Raycast" 2, "Water" 4, "UI" 5); -1 for an unknown name.
    static int NameToLayer(std::string_view layerName);
    // Name of a layer number, empty when it has none.
    static std::string_view LayerToName(int layer);

    Transform* transform() const { return _transform; }
    // The RectTransform of a UI object, or nullptr.
    RectTransform* rectTransform() const;
    // The root's scene; nullptr for templates and while an Instantiate builds the copy.
    Scene* scene() const { return _scene; }
    bool isTemplate() const { return _isTemplate; }

  private:
    friend class World;
    friend class Transform;
    friend class SceneSystem;
    friend class Cloner;
    GameObject() = default;

    Component* _AttachComponent(std::unique_ptr<Component> c, Component* (*factory)());
    template <class T>
    static Component* _Make() {
        return new T();
    }
    // Pre-order list of this object and its descendants.
    void _Collect(std::vector<GameObject*>& out, bool includeInactive, bool skipDestroyed) const;

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _isTemplate = false;
    bool _freeing = false;
    size_t _worldIndex = 0;  // index in World's owner list
};

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_base_of_v<Transform, T>,
                  "the Transform comes with the object (Create / CreateUI)");
    return static_cast<T*>(_AttachComponent(std::unique_ptr<Component>(new T()), &_Make<T>));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->isDestroyed() && !isDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components) {
        if (c->isDestroyed() && !isDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    _Collect(objects, includeInactive, true);
    std::vector<T*> out;
    for (GameObject* go : objects)
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objects;
    _Collect(objects, includeInactive, true);
    for (GameObject* go : objects)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine

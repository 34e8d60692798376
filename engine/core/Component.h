#pragma once
// A Component lives on exactly one GameObject and receives the lifecycle calls
// of the frame order (see Engine.h). Game components derive from Behaviour.
//
// Lifecycle rules:
// - Awake: once, when the object is first active in a loaded scene (at creation,
//   activation, instantiation or scene load), for disabled components too.
// - OnEnable: each time the component becomes enabled on an object active in the
//   hierarchy; OnDisable: each time that stops, and before destruction (only
//   after an OnEnable).
// - Start: once, at the next Start phase after the first OnEnable, before the
//   first Update. A component created or enabled after the Start phase of a frame
//   gets no Update or LateUpdate in that frame.
// - OnDestroy: last, only after an Awake.
// - Templates and objects of a scene still being built get no calls.
// Exceptions escaping a lifecycle call are caught and logged; the frame goes on.
#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override;

    // The owning object; never null while the component's memory lives.
    GameObject* gameObject() const { return _gameObject; }
    // The owner's Transform (a RectTransform for UI objects).
    Transform* transform() const;

    // The owner's component queries (see GameObject; defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Enabled and its object active in the hierarchy, not destroyed.
    bool isActiveAndEnabled() const;

    // Lists the editor fields once (copied and remapped by Instantiate).
    virtual void Fields(FieldVisitor& visitor) { (void)visitor; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Only Behaviour can be switched off; other components are always enabled.
    bool _enabled = true;

  private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    friend class TaskScheduler;
    friend class Cloner;
    using Factory = Component* (*)();

    GameObject* _gameObject = nullptr;
    Factory _factory = nullptr;  // makes an empty component of the same type (Instantiate)
    uint64_t _creationSeq = 0;   // creation order, for deterministic update order
    uint64_t _enableStamp = 0;   // when OnEnable last ran (see World::RunUpdates)
    bool _awoken = false;
    bool _liveEnabled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyCalled = false;
    bool _isTransform = false;
    bool _freeing = false;
    int _taskCount = 0;  // timed tasks owned (Behaviour only)
};

}  // namespace engine

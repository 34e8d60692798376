#pragma once
// The base of everything the engine tracks by identity: game objects and their
// components. Every Object has a name, an instance id that is unique for the
// whole process and never reused, and a slot in the object table through which
// weak handles (engine::Ref) find it. Objects are created and freed only by the
// engine (GameObject::Create, AddComponent, Instantiate, Destroy); main thread only.
#include <cstdint>
#include <string>

namespace engine {

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Free text; the engine never relies on it (Transform::Find reads it).
    std::string name;

    // Unique in the process, stable for the object's life, never 0.
    int instanceId() const { return _instanceId; }
    // True from the moment Destroy marks the object (memory lives until the frame end).
    bool isDestroyed() const { return _destroyed; }

    // Weak-handle identity: slot in the object table and its generation.
    uint32_t refSlot() const { return _slot; }
    uint32_t refGeneration() const { return _generation; }

  protected:
    Object();

  private:
    friend class World;
    friend class GameObject;
    friend class ObjectTable;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    int _instanceId = 0;
    bool _destroyed = false;
};

// Non-null and not marked destroyed.
inline bool IsAlive(const Object* o) {
    return o != nullptr && !o->isDestroyed();
}

// The process-wide object table behind Ref. It only maps slots to live memory:
// it owns no object, so nothing in it outlives the Engine that freed its objects.
class ObjectTable {
  public:
    // The object in this slot if the generation still matches, else nullptr.
    // Returns objects marked destroyed too; Ref filters those.
    static Object* Lookup(uint32_t slot, uint32_t generation);

  private:
    friend class Object;
    static void _Register(Object& o);
    static void _Unregister(Object& o);
};

}  // namespace engine

#pragma once
// An element of a UI object pool (UIObjectPool). Implemented by components of the
// pooled template (list rows, fly-in icons, world icons).
namespace engine {
class Transform;
}

class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    // Final tear-down, when the pool is emptied for good (its object is destroyed).
    // May run on an element already marked destroyed with the pool: no engine call works then.
    virtual void Remove() = 0;
    // Per-frame work of an element in use.
    virtual void UpdateFrame(float deltaTime) = 0;
    // The element goes back into a pool; parent is the pool's transform.
    virtual void ReturnObject(engine::Transform* parent) = 0;
};

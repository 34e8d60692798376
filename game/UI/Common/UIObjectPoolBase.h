#pragma once
// The plain pooled UI element: returning it moves it to the end of its parent's
// children and deactivates it. Subclasses change that in _ReturnObject (for example
// to kill a running sequence first), never in the IPoolObject operations.
#include "engine/core/Behaviour.h"
#include "game/UI/Common/IPoolObject.h"

class UIObjectPoolBase : public engine::Behaviour, public IPoolObject {
  public:
    // Nothing.
    void Remove() final {}
    // Nothing.
    void UpdateFrame(float deltaTime) final { (void)deltaTime; }
    // Ignores parent and calls _ReturnObject().
    void ReturnObject(engine::Transform* parent) final;

  protected:
    // Last sibling under its parent, then inactive.
    virtual void _ReturnObject();
};

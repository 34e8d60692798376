#pragma once
// Base of every pooled object of the world, spawned and despawned through
// InstancePoolManager. It knows the pool that last spawned it and goes back to it at
// once (Despawn()) or after a delay of game time (Despawn(seconds)), once per spawn:
// from a despawn until the next spawn further despawns do nothing.
//
// Parking deactivates the object, which ends its timed tasks, so a delayed despawn
// pending when the object is parked never reaches the object's next spawn.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace BasePlatform::BaseSystem {
class BaseObejctPool;
}

class BaseObject : public engine::Behaviour {
  public:
    // Set at creation (Awake), never cleared. Nothing in the game reads these.
    virtual bool IsActivated() const { return _isActivated; }
    virtual bool IsDeactivated() const { return !_isActivated; }

    // Called by the pool after every spawn (after the object's OnEnable): remembers
    // the pool and clears the despawned flag.
    virtual void OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool);
    // Back to the pool at once. Nothing when already despawned since the last spawn.
    // Stops a pending delayed despawn. An object no (still existing) pool spawned is destroyed.
    virtual void Despawn();
    // Despawn() after delaySecond seconds of scaled game time; replaces a pending
    // delayed despawn. Does nothing on an inactive object (its tasks cannot run).
    virtual void Despawn(float delaySecond);

    // True from a despawn into the pool until the next spawn.
    bool IsAlreadyDespawned() const { return _isAlreadyDespawned; }
    // The pool that last spawned the object, or nullptr (none, or it is gone).
    BasePlatform::BaseSystem::BaseObejctPool* InstancePool() const { return _instancePool.lock().get(); }
    // A delayed despawn is waiting.
    bool HasDelayedDespawn() const { return _delayDespawn.IsRunning(); }

  protected:
    // Creation: marks the object activated.
    void Awake() override;
    void Start() override {}
    void OnDestroy() override {}

    // The task behind Despawn(float): waits, forgets itself, then calls Despawn().
    virtual engine::Task _DelayDespawn(float delay);

    bool _isActivated = false;
    std::weak_ptr<BasePlatform::BaseSystem::BaseObejctPool> _instancePool;
    engine::TaskHandle _delayDespawn;
    bool _isAlreadyDespawned = false;
};

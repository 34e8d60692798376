/*
 * Implements the trip from a spawn back to the pool. OnSpawn opens it, and both the immediate and
 * the delayed despawn end in the same virtual Despawn(), so an override sees either.
 */
#include "game/Pooling/BaseObject.h"

#include "engine/core/Destroy.h"
#include "game/Pooling/BaseObjectPool.h"
#include "game/System/TimeManager.h"

void BaseObject::Awake() {
    _isActivated = true;
}

void BaseObject::OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool) {
    // weak_from_this() yields a usable link only for a pool owned by a shared_ptr, as
    // CreateInstancePool makes it.
    _instancePool = instancePool ? instancePool->weak_from_this()
                                 : std::weak_ptr<BasePlatform::BaseSystem::BaseObejctPool>();
    _isAlreadyDespawned = false;
}

void BaseObject::Despawn() {
    if (_isAlreadyDespawned) return;
    StopTask(_delayDespawn);
    std::shared_ptr<BasePlatform::BaseSystem::BaseObejctPool> pool = _instancePool.lock();
    if (!pool) {
        engine::Destroy(gameObject());
        return;
    }
    pool->Despawn(this);
    _isAlreadyDespawned = true;
}

void BaseObject::Despawn(float delaySecond) {
    StopTask(_delayDespawn);
    _delayDespawn = StartTask(_DelayDespawn(delaySecond));
}

engine::Task BaseObject::_DelayDespawn(float delay) {
    co_await engine::WaitPoll(std::make_shared<TimeManager::WaitforIngameTime>(delay, false));
    // Forgotten first, so that the StopTask in Despawn() does not stop the very task that is
    // making the call.
    _delayDespawn.Reset();
    Despawn();
}

#pragma once
// The world's pool manager: one per run, in the boot scene. It owns the registry of
// BaseObject pools (keys: the template object's instance id) and parks every idle
// copy under its own transform. Spawned copies stay under it until a caller places
// or re-parents them. Main thread only.
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "game/Pooling/BaseObject.h"
#include "game/Pooling/BaseObjectPoolManager.h"
#include "game/System/Singleton.h"

class InstancePoolManager : public BasePlatform::Pattern::SingletonMB<InstancePoolManager> {
  public:
    using Registry = BasePlatform::BaseSystem::BaseObejctPoolManager<BaseObject>;
    using Pool = BasePlatform::BaseSystem::BaseObejctPool;

    // ---- Forwarded to the registry (see BaseObejctPoolManager) ----
    Pool* BaseRegistPool(BaseObject* prefab, int defaultPoolSize, int increasementSize) {
        return _instancePool.BaseRegistPool(prefab, defaultPoolSize, increasementSize);
    }
    Pool* BaseRegistPool(int instanceKey, BaseObject* instancePrefab, int defaultPoolSize,
                         int increasementSize) {
        return _instancePool.BaseRegistPool(instanceKey, instancePrefab, defaultPoolSize, increasementSize);
    }
    void RegistPool(BaseObject* prefab, int defaultPoolSize, bool increasementable, int increasementSize) {
        _instancePool.RegistPool(prefab, defaultPoolSize, increasementable, increasementSize);
    }
    void RegistPool(int instanceKey, BaseObject* instancePrefab, int defaultPoolSize, bool increasementable,
                    int increasementSize) {
        _instancePool.RegistPool(instanceKey, instancePrefab, defaultPoolSize, increasementable,
                                 increasementSize);
    }
    bool IsRegistered(int instanceKey) const { return _instancePool.IsRegistered(instanceKey); }
    bool IsRegistered(const BaseObject* prefab) const { return _instancePool.IsRegistered(prefab); }
    Pool* GetRegisteredPool(int instanceKey) const { return _instancePool.GetRegisteredPool(instanceKey); }
    Pool* GetRegisteredPool(const BaseObject* prefab) const {
        return _instancePool.GetRegisteredPool(prefab);
    }
    void RemovePool(int instanceKey) { _instancePool.RemovePool(instanceKey); }
    void RemovePool(const BaseObject* prefab) { _instancePool.RemovePool(prefab); }
    void RemovePool(const Pool* poolInstance) { _instancePool.RemovePool(poolInstance); }
    // A copy as a T, or nullptr (no pool for the key or template, or not a T); nothing is lost.
    template <class T>
    T* Spawn(int instanceKey) {
        return _instancePool.Spawn<T>(instanceKey);
    }
    template <class T>
    T* Spawn(const BaseObject* prefab) {
        return _instancePool.Spawn<T>(prefab);
    }
    // Parks every spawned copy of every pool.
    void DespawnAll() { _instancePool.DespawnAll(); }
    // Destroys every copy of every pool and forgets every pool.
    void RemoveAll() { _instancePool.RemoveAll(); }

    // Spawns by template, turns the copy toward direction unless it is zero, then sets
    // its world position. The engine is 2D: the copy's x axis is turned to the xy part
    // of direction (a direction along z alone leaves the rotation as parked: none).
    // nullptr, with nothing moved, when Spawn<T>(prefab) gives none.
    template <class T>
    T* Spawn(const BaseObject* prefab, engine::Vec3 position, engine::Vec3 direction) {
        T* copy = Spawn<T>(prefab);
        if (copy == nullptr) return nullptr;
        if (direction != engine::Vec3::zero() && direction.xy() != engine::Vec2()) {
            copy->transform()->SetRotationZ(std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg);
        }
        copy->transform()->SetPosition(position);
        return copy;
    }
    // Spawns from the template kept under the hash of path. Nothing fills that table,
    // so this yields nullptr.
    template <class T>
    T* Spawn(const std::string& path) {
        auto it = _loadedPoolingObject.find(std::hash<std::string>()(path));
        if (it == _loadedPoolingObject.end()) return nullptr;
        return Spawn<T>(it->second.Get());
    }

    // The registry itself (tests, tools).
    const Registry& InstancePool() const { return _instancePool; }

  protected:
    // Creation: registers the singleton, then makes its own transform the registry's owner.
    void Awake() override;

  private:
    std::unordered_map<size_t, engine::Ref<BaseObject>> _loadedPoolingObject;
    Registry _instancePool;
};

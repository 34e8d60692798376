#pragma once
// A registry of BaseObejctPools by an int key. Every operation that takes a template
// uses KeyOf(template): the instance id of the template's object, stable for the run
// (the same address gives the same template). Pools are created at the first
// registration of their key and are always growable. Main thread only.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/Pooling/BaseObjectPool.h"

namespace BasePlatform::BaseSystem {

template <class T>
class BaseObejctPoolManager {
    static_assert(std::is_base_of_v<BaseObject, T>, "pools hold BaseObject copies");

  public:
    using Pool = BaseObejctPool;

    // The pool key of a template: its object's instance id (0 for null).
    static int KeyOf(const T* prefab) { return prefab ? prefab->gameObject()->instanceId() : 0; }

    // Sets the transform handed to every pool created from now on (parked copies wait under it).
    void Init(engine::Transform* owner) { _owner = owner; }

    // Creates the key's pool with defaultPoolSize copies, growing by increasementSize,
    // unless the key has one (then nothing: the first sizes stay). The pool is always
    // growable, whatever increasementable says. A null template is refused with a log line.
    void RegistPool(T* prefab, int defaultPoolSize, bool increasementable, int increasementSize) {
        RegistPool(KeyOf(prefab), prefab, defaultPoolSize, increasementable, increasementSize);
    }
    void RegistPool(int instanceKey, T* instancePrefab, int defaultPoolSize, bool increasementable,
                    int increasementSize) {
        (void)increasementable;
        BaseRegistPool(instanceKey, instancePrefab, defaultPoolSize, increasementSize);
    }
    // As RegistPool; returns the key's pool (the existing one or the new one), nullptr for a null template.
    Pool* BaseRegistPool(T* prefab, int defaultPoolSize, int increasementSize) {
        return BaseRegistPool(KeyOf(prefab), prefab, defaultPoolSize, increasementSize);
    }
    Pool* BaseRegistPool(int instanceKey, T* instancePrefab, int defaultPoolSize, int increasementSize) {
        if (Pool* existing = GetRegisteredPool(instanceKey)) return existing;
        if (instancePrefab == nullptr) {
            engine::Log::Errorf("No template to register a pool under key {}", instanceKey);
            return nullptr;
        }
        auto pool =
            Pool::CreateInstancePool(_owner.Get(), instancePrefab, defaultPoolSize, true, increasementSize);
        _poolDic.emplace_back(instanceKey, pool);
        return pool.get();
    }

    // Whether the key has a pool.
    bool IsRegistered(int instanceKey) const { return _Find(instanceKey) != _poolDic.end(); }
    bool IsRegistered(const T* prefab) const { return IsRegistered(KeyOf(prefab)); }
    // The key's pool, or nullptr.
    Pool* GetRegisteredPool(int instanceKey) const {
        auto it = _Find(instanceKey);
        return it != _poolDic.end() ? it->second.get() : nullptr;
    }
    Pool* GetRegisteredPool(const T* prefab) const { return GetRegisteredPool(KeyOf(prefab)); }

    // When the key has a pool: its RemovePool (every copy destroyed), then the key is
    // forgotten. Nothing otherwise.
    void RemovePool(int instanceKey) { _RemoveAt(_Find(instanceKey)); }
    void RemovePool(const T* prefab) { RemovePool(KeyOf(prefab)); }
    // The same for the first key whose pool is this very pool; nothing when none is.
    void RemovePool(const Pool* poolInstance) {
        _RemoveAt(std::find_if(_poolDic.begin(), _poolDic.end(),
                               [&](const auto& e) { return e.second.get() == poolInstance; }));
    }

    // nullptr (nothing created) when the key has no pool; else the pool's spawn as a U,
    // nullptr when the template is not a U (nothing spawned then).
    template <class U>
    U* Spawn(int instanceKey) {
        Pool* pool = GetRegisteredPool(instanceKey);
        if (pool == nullptr) return nullptr;
        return pool->template Spawn<U>();
    }
    template <class U>
    U* Spawn(const T* prefab) {
        return Spawn<U>(KeyOf(prefab));
    }

    // Parks every spawned copy of every pool (no BaseObject::Despawn runs).
    void DespawnAll() {
        for (const auto& pool : _Pools()) pool->DespawnAll();
    }
    // RemovePool() on every pool: every copy destroyed; the keys and pools stay.
    void Clear() {
        for (const auto& pool : _Pools()) pool->RemovePool();
    }
    // Clear(), then every key is forgotten.
    void RemoveAll() {
        Clear();
        _poolDic.clear();
    }

    // Number of registered keys.
    int Count() const { return static_cast<int>(_poolDic.size()); }

  private:
    using Entry = std::pair<int, std::shared_ptr<Pool>>;

    typename std::vector<Entry>::const_iterator _Find(int key) const {
        return std::find_if(_poolDic.begin(), _poolDic.end(), [&](const Entry& e) { return e.first == key; });
    }
    void _RemoveAt(typename std::vector<Entry>::const_iterator it) {
        if (it == _poolDic.end()) return;
        std::shared_ptr<Pool> pool = it->second;  // kept alive while its copies are destroyed
        pool->RemovePool();
        // Looked up again: a copy's OnDestroy may have changed the registry.
        auto again =
            std::find_if(_poolDic.begin(), _poolDic.end(), [&](const Entry& e) { return e.second == pool; });
        if (again != _poolDic.end()) _poolDic.erase(again);
    }
    // A snapshot, so a callback that registers or removes pools cannot upset the walk.
    std::vector<std::shared_ptr<Pool>> _Pools() const {
        std::vector<std::shared_ptr<Pool>> pools;
        pools.reserve(_poolDic.size());
        for (const Entry& e : _poolDic) pools.push_back(e.second);
        return pools;
    }

    // Key to pool, in order of registration.
    std::vector<Entry> _poolDic;
    engine::Ref<engine::Transform> _owner;
};

}  // namespace BasePlatform::BaseSystem

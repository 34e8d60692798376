#pragma once
// The copies of one object template: a list of the copies handed out, in the order
// they were spawned, and a queue of parked ones, first parked, first handed out.
//
// A parked copy is inactive, a child of the owner transform and in the queue once;
// a spawned copy is active and in the list. The scene tree owns the copies (they
// live under the owner, or wherever a caller moved them); the pool holds them by
// weak handle, so a copy destroyed from outside simply drops out. Only RemovePool
// destroys copies. T is a component type of the template. Main thread only.
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/System/CommonUtil.h"

namespace BasePlatform::BaseSystem {

template <class T>
class ObjectPool {
  public:
    ObjectPool() = default;
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The template (nullptr once it is gone; templates live for the run).
    T* Prefab() const { return _prefab.Get(); }
    // Copies that still exist, spawned plus parked.
    int PoolCount() const { return SpawnedCount() + ParkedCount(); }
    // Live copies handed out / parked.
    int SpawnedCount() const { return _CountAlive(_spawnedPool); }
    int ParkedCount() const { return _CountAlive(_despawnedQueue); }

    // Stores the five values, then makes defaultPoolSize copies (parked).
    void InitPool(engine::Transform* owner, T* prefab, int defaultPoolSize, bool increasementable,
                  int increasementSize) {
        _owner = owner;
        _prefab = prefab;
        _defaultPoolSize = defaultPoolSize;
        _increasementable = increasementable;
        _increasementSize = increasementSize;
        IncreasePoolInstance(defaultPoolSize);
    }

    // Hands out the copy parked longest ago: taken from the queue, appended to the
    // spawned list and activated (its OnEnable runs here); it stays under the owner.
    // An empty queue grows by the growth step when the pool may grow. nullptr when
    // none can be had: the pool may not grow, the step is below 1 (logged), or the
    // template is gone; nothing changes then.
    virtual T* Spawn() {
        _DropDeadHead();
        if (_despawnedQueue.empty()) {
            if (!_increasementable) return nullptr;
            if (_increasementSize < 1) {
                engine::Log::Errorf("Pool of {} is empty and its growth step is {}", _PrefabName(),
                                    _increasementSize);
                return nullptr;
            }
            IncreasePoolInstance(_increasementSize);
            _DropDeadHead();
            if (_despawnedQueue.empty()) return nullptr;
        }
        T* copy = _despawnedQueue.front().Get();
        _despawnedQueue.pop_front();
        _spawnedPool.push_back(engine::Ref<T>(copy));
        Util::CommonUtil::SetObjectActive(copy->gameObject(), true);
        return engine::IsAlive(copy) ? copy : nullptr;
    }

    // Makes count clones of the template (without a parent: their Awake and OnEnable
    // run at once when the template is active) and parks each.
    void IncreasePoolInstance(int count) {
        for (int i = 0; i < count; ++i) {
            T* prefab = _prefab.Get();
            if (prefab == nullptr) return;
            T* copy = engine::Instantiate(prefab);
            if (copy != nullptr) _AddToDespawnQueue(copy);
        }
    }

    // Takes the copy out of the spawned list when it is there, then parks it.
    // Harmless on a parked copy (it is never queued twice) and on a dead one.
    void Despawn(T* instance) {
        engine::Ref<T> ref(instance);
        auto it = std::find(_spawnedPool.begin(), _spawnedPool.end(), ref);
        if (it != _spawnedPool.end()) _spawnedPool.erase(it);
        _AddToDespawnQueue(instance);
    }

    // Parks every spawned copy in list order, passing each to eachAction (when given)
    // first. Runs no BaseObject::Despawn. Copies spawned meanwhile stay spawned.
    void DespawnAll(const std::function<void(T*)>& eachAction = {}) {
        std::vector<engine::Ref<T>> spawned;
        spawned.swap(_spawnedPool);
        for (const engine::Ref<T>& ref : spawned) {
            T* copy = ref.Get();
            if (copy == nullptr) continue;
            if (eachAction) eachAction(copy);
            _AddToDespawnQueue(ref.Get());
        }
    }

    // Parks every spawned copy, then destroys every parked copy at once (DestroyImmediate).
    void RemovePool() {
        DespawnAll();
        while (!_despawnedQueue.empty()) {
            engine::Ref<T> ref = _despawnedQueue.front();
            _despawnedQueue.pop_front();
            if (T* copy = ref.Get()) engine::DestroyImmediate(copy->gameObject());
        }
    }

  private:
    // Parks a copy: ignored when it no longer exists; put under the owner (local
    // placement reset) unless it is there; deactivated; queued at the end once.
    void _AddToDespawnQueue(T* instance) {
        if (!engine::IsAlive(instance)) return;
        engine::Transform* owner = _owner.Get();
        if (owner != nullptr && instance->transform()->parent() != owner) {
            Util::CommonUtil::AttachTransform(instance->transform(), owner);
        }
        Util::CommonUtil::SetObjectActive(instance->gameObject(), false);
        engine::Ref<T> ref(instance);
        if (std::find(_despawnedQueue.begin(), _despawnedQueue.end(), ref) == _despawnedQueue.end()) {
            _despawnedQueue.push_back(ref);
        }
    }

    // Copies destroyed from outside while parked are forgotten, never handed out.
    void _DropDeadHead() {
        while (!_despawnedQueue.empty() && !_despawnedQueue.front().IsAlive()) _despawnedQueue.pop_front();
    }

    template <class C>
    static int _CountAlive(const C& refs) {
        return static_cast<int>(
            std::count_if(refs.begin(), refs.end(), [](const auto& r) { return r.IsAlive(); }));
    }

    std::string _PrefabName() const {
        T* prefab = _prefab.Get();
        return prefab ? prefab->gameObject()->name : std::string("(missing template)");
    }

    engine::Ref<engine::Transform> _owner;
    engine::Ref<T> _prefab;
    std::vector<engine::Ref<T>> _spawnedPool;
    std::deque<engine::Ref<T>> _despawnedQueue;
    int _defaultPoolSize = 0;
    bool _increasementable = false;
    int _increasementSize = 0;
};

}  // namespace BasePlatform::BaseSystem

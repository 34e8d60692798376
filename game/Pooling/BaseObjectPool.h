#pragma once
// An ObjectPool of BaseObject that tells every copy it hands out which pool it came
// from (BaseObject::OnSpawn). Pools are shared objects: the registry keeps them, each
// copy keeps a weak link back, so a copy never reaches a pool that is gone.
#include <memory>
#include <typeinfo>

#include "game/Pooling/BaseObject.h"
#include "game/Pooling/ObjectPool.h"

namespace BasePlatform::BaseSystem {

class BaseObejctPool : public ObjectPool<BaseObject>, public std::enable_shared_from_this<BaseObejctPool> {
  public:
    // A new pool set up with InitPool and these values (defaultPoolSize copies made now).
    static std::shared_ptr<BaseObejctPool> CreateInstancePool(engine::Transform* parent, BaseObject* prefab,
                                                              int defaultPoolSize, bool increasementable,
                                                              int increasementSize);

    // The base spawn, then OnSpawn(this) on the copy (after its OnEnable). nullptr,
    // with no OnSpawn, when the pool has no copy to give.
    BaseObject* Spawn() override;
    // Spawn() as a T. When the template is not a T nothing is spawned and the result
    // is nullptr (logged), so no copy is stranded in the spawned list.
    template <class T>
    T* Spawn() {
        if (dynamic_cast<T*>(Prefab()) == nullptr) {
            _LogTypeMismatch(typeid(T));
            return nullptr;
        }
        BaseObject* copy = Spawn();
        T* typed = dynamic_cast<T*>(copy);
        if (copy != nullptr && typed == nullptr) {
            // A copy that differs from its template: park it again rather than lose it.
            _LogTypeMismatch(typeid(T));
            copy->Despawn();
        }
        return typed;
    }

  private:
    void _LogTypeMismatch(const std::type_info& type) const;
};

}  // namespace BasePlatform::BaseSystem

/*
 * Builds shared pools and adds the link from copy to pool on top of the plain ObjectPool spawn.
 */
#include "game/Pooling/BaseObjectPool.h"

#include "engine/log/Log.h"
#include "game/System/Singleton.h"

namespace BasePlatform::BaseSystem {

// With a size of 10 and a growth step of 5, ten copies are parked now; an eleventh spawn while all
// ten are out makes five more, fifteen in total.
std::shared_ptr<BaseObejctPool> BaseObejctPool::CreateInstancePool(engine::Transform* parent,
                                                                   BaseObject* prefab, int defaultPoolSize,
                                                                   bool increasementable,
                                                                   int increasementSize) {
    auto pool = std::make_shared<BaseObejctPool>();
    pool->InitPool(parent, prefab, defaultPoolSize, increasementable, increasementSize);
    return pool;
}

BaseObject* BaseObejctPool::Spawn() {
    // The qualified name calls the base version directly; a plain Spawn() would call this override
    // again without end.
    BaseObject* copy = ObjectPool<BaseObject>::Spawn();
    if (copy != nullptr) copy->OnSpawn(this);
    return copy;
}

void BaseObejctPool::_LogTypeMismatch(const std::type_info& type) const {
    BaseObject* prefab = Prefab();
    engine::Log::Errorf("Pool of {} cannot spawn a {}",
                        prefab ? prefab->gameObject()->name : "(missing template)",
                        Pattern::ShortTypeName(type));
}

}  // namespace BasePlatform::BaseSystem

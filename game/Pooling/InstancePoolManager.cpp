/*
 * Gives the registry its parking parent; pools created earlier would have none.
 */
#include "game/Pooling/InstancePoolManager.h"

void InstancePoolManager::Awake() {
    SingletonMB::Awake();
    _instancePool.Init(transform());
}

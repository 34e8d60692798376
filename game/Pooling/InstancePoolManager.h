#pragma once
// TEMPORARY: the pool manager's calls made by the game flow; the world's pools replace it.
#include "game/System/Singleton.h"

class InstancePoolManager : public BasePlatform::Pattern::SingletonMB<InstancePoolManager> {
public:
    void DespawnAll() {}
    void RemoveAll() {}
};

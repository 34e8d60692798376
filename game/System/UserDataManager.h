#pragma once
// TEMPORARY: the start-up call of the player data; the player data replaces it.
#include "game/System/Singleton.h"

class UserDataManager : public BasePlatform::Pattern::SingletonMB<UserDataManager> {
public:
    void Init() {}
};

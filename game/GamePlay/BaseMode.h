#pragma once
// TEMPORARY: the play mode's lifecycle as the game flow calls it; the world replaces it.
#include "engine/core/Behaviour.h"

class BaseMode : public engine::Behaviour {
public:
    virtual void InitMode() {}
    virtual void PlayMode();
    virtual void StopMode() {}
};

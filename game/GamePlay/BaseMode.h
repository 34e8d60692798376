#pragma once
// TEMPORARY: the play mode's lifecycle as the game flow calls it; the world replaces it.
#include "engine/core/Behaviour.h"

class UserActor;

class BaseMode : public engine::Behaviour {
  public:
    virtual void InitMode() {}
    virtual void PlayMode();
    virtual void StopMode() {}
    // The actor of the placed cat with this cat id, or null. TEMPORARY: the first UserActor among the
    // mode's children that shows that cat; the world's mode keeps its own list of spawned actors.
    virtual UserActor* GetUserActor(int id);
};

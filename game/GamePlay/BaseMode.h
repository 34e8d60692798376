#pragma once
// The abstract play mode: it holds the home map and defines the mode's lifecycle.
// A component on the root of the mode's template; ModeController loads, starts
// and ends it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MapObject;
class UserActor;

class BaseMode : public engine::Behaviour {
  public:
    // The loaded map, or null (before SyncData, after EndMode, or when its template is missing).
    MapObject* CurrentMap() const;
    // The current map's fever mirror ball, or null.
    engine::Transform* FeverRewardTr() const;

    // Nothing in the base.
    virtual void InitMode() {}
    // Resets the game time scale.
    virtual void StopMode();
    // Builds the mode's world from the player's data.
    virtual void SyncData() = 0;
    // Starts play.
    virtual void PlayMode() = 0;
    // StopMode, then every pooled object is parked.
    virtual void EndMode();
    // The actor that shows the cat with this id, or null (always null in the base).
    virtual UserActor* GetUserActor(int id);

  protected:
    virtual bool _IsUseDefaultModeCamera() { return true; }
    // Registers with GamePlayManager when one is registered.
    void OnEnable() override;
    void OnDisable() override;
    virtual void _SyncUserData() {}

    engine::Ref<MapObject> _currentMap;
};

#pragma once
// The home-map play mode: builds the map and one wandering actor for every
// placed cat, and keeps them in step with the player's data through six bus
// messages (fever, a drawn cat, a cat placed or taken off, a decoration applied
// or released). It has no per-frame work of its own.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/GamePlay/BaseMode.h"

class IMessage;
class UserCatData;

class VelmoorMode : public BaseMode {
  public:
    // The first actor whose cat has that id, or null.
    UserActor* GetUserActor(int id) override;
    // Closes the title screen.
    void InitMode() override;
    // Marks the game initialised (once).
    void PlayMode() override;
    // Loads the map, then an actor per placed cat.
    void SyncData() override;
    // Unsubscribes at once, despawns the actors with their gauges, forgets the map,
    // then the base end (time scale reset, every pooled object parked).
    void EndMode() override;

    // The actors on the map, in the order they were made (tests, diagnostics).
    std::vector<UserActor*> Actors() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void _SyncUserData() override;

  private:
    void _Subscribe(bool add);
    void _LoadMap();
    void _PlayMode();
    void _CreateCat(const std::shared_ptr<UserCatData>& userCatData, engine::Vec3 spwanPos);
    void _RemovePet(int id);
    void _PetDespwanAll();
    // x in [-3, 3] first, then y in [-2, 5].
    static engine::Vec3 _RandomSpawnPos();

    void _OnUpdateFeverMode(const IMessage& message);
    void _OnDrawCat(const IMessage& message);
    void _OnAddDecoCat(const IMessage& message);
    void _OnRemoveDecoCat(const IMessage& message);
    void _OnApplyDeco(const IMessage& message);
    void _OnReleaseDeco(const IMessage& message);

    std::vector<engine::Ref<UserActor>> _catList;
    bool _isEnded = false;
};

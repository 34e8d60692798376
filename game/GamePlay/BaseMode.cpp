/*
 * Shared behaviour for play modes: listening to the game manager while enabled, and a common
 * ending that restores time and clears the pools. Derived modes fill _currentMap, which the
 * accessors here read and may find empty.
 */
#include "game/GamePlay/BaseMode.h"

#include "game/Map/MapFeverMode.h"
#include "game/Map/MapObject.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/GamePlayManager.h"
#include "game/System/TimeManager.h"

MapObject* BaseMode::CurrentMap() const {
    return _currentMap.Get();
}

engine::Transform* BaseMode::FeverRewardTr() const {
    MapObject* map = _currentMap.Get();
    MapFeverMode* fever = map ? map->feverMode.Get() : nullptr;
    return fever ? fever->mirrorBallTr.Get() : nullptr;
}

void BaseMode::OnEnable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

void BaseMode::OnDisable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

void BaseMode::StopMode() {
    if (TimeManager* time = TimeManager::Instance()) time->ResetGameTimeScale();
}

void BaseMode::EndMode() {
    StopMode();
    // Covers every pool, not just this mode's objects, so it has to run before a following mode
    // spawns anything.
    if (InstancePoolManager* pools = InstancePoolManager::Instance()) pools->DespawnAll();
}

UserActor* BaseMode::GetUserActor(int id) {
    (void)id;
    return nullptr;
}

#include "game/GamePlay/ModeController.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "game/System/GamePlayManager.h"

void BaseMode::PlayMode() {
    if (!GamePlayManager::Instance()->IsIntializedGame()) GamePlayManager::Instance()->Intialized();
}

void ModeController::LoadMode() {
    _curMode = engine::Ref<BaseMode>(engine::GameObject::Create("Mode")->AddComponent<BaseMode>());
}

void ModeController::EndMode() {
    if (BaseMode* mode = _curMode.Get()) {
        mode->StopMode();
        engine::Destroy(mode->gameObject());
    }
    _curMode = {};
}

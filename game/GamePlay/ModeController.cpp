#include "game/GamePlay/ModeController.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"
#include "game/User/UserActor.h"

void BaseMode::PlayMode() {
    if (!GamePlayManager::Instance()->IsIntializedGame()) GamePlayManager::Instance()->Intialized();
}

UserActor* BaseMode::GetUserActor(int id) {
    for (UserActor* actor : gameObject()->GetComponentsInChildren<UserActor>())
        if (actor->CatData() && actor->CatData()->id == id) return actor;
    return nullptr;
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

void ModeController::StartMode() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::GameLoadingUI);
    EndMode();
    LoadMode();
}

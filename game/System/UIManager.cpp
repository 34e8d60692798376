#include "game/System/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/System/GamePlayManager.h"

void UIManager::OpenUI(UIType type) {
    if (type != UIType::TitleUI) return;
    engine::GameObject::Create("TitleUI")->AddComponent<TemporaryTitle>();
    engine::Log::Info("Title screen open: tap to start");
}

void TemporaryTitle::Update() {
    if (_started || !engine::Input::PointerUp()) return;
    _started = true;
    GamePlayManager::Instance()->StartGamePlay(false, nullptr);
}

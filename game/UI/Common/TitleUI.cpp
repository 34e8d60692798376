#include "game/UI/Common/TitleUI.h"

#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"

void TitleUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _isStart = false;
}

void TitleUI::OnClickBtnGameStart() {
    if (_isStart) return;
    _isStart = true;
    if (GamePlayManager* hub = GamePlayManager::Instance()) hub->StartGamePlay(false, nullptr);
}

bool TitleUI::BackKey() {
    Close();
    return true;
}

void TitleUI::Update() {
    if (!_isStart || !GamePlayManager::CheckInstance() || !GamePlayManager::Instance()->IsIntializedGame())
        return;
    // Once: the type leaves the open set when its close starts.
    if (UIManager::CheckInstance() && UIManager::Instance()->IsOpen(UIType::TitleUI)) Close();
}

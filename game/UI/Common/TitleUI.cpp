/*
 * Starts play once per opening: the first press sets a flag that swallows further presses until
 * the next OnOpenStart clears it.
 */
#include "game/UI/Common/TitleUI.h"

#include "game/System/GamePlayManager.h"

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

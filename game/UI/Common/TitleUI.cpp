#include "game/UI/Common/TitleUI.h"

#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"

void TitleUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("startText", startText);
}

void TitleUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _isStart = false;
    DefsText::UpdateLocalText(startText.Get(), DefsText::localCommon, "Local_Title_Start");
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

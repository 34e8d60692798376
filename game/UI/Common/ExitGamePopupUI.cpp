#include "game/UI/Common/ExitGamePopupUI.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"

void ExitGamePopupUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("titleText", titleText);
    v.Field("descText", descText);
    v.Field("quitText", quitText);
    v.Field("cancelText", cancelText);
}

void ExitGamePopupUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    DefsText::UpdateLocalText(titleText.Get(), DefsText::localCommon, "Local_Popup_Exit_Title");
    DefsText::UpdateLocalText(descText.Get(), DefsText::localCommon, "Local_Popup_Exit_Desc");
    DefsText::UpdateLocalText(quitText.Get(), DefsText::localCommon, "Local_Btn_Quit");
    DefsText::UpdateLocalText(cancelText.Get(), DefsText::localCommon, "Local_Btn_Cancel");
}

void ExitGamePopupUI::OnClickBtnExitGame() {
    engine::Log::Info("Quit chosen in the quit popup");
    engine::Application::Quit();
}

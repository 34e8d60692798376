#pragma once
// The quit confirmation the back key opens (and closes): Quit ends the
// application, Cancel closes the popup.
#include "game/UI/Common/UIBase.h"

class ExitGamePopupUI : public UIBase {
  public:
    void Init() override {}
    void Remove() override {}
    void OnOpenStart(std::shared_ptr<UIParam> data) override { UIBase::OnOpenStart(std::move(data)); }
    void OnCloseStart() override { UIBase::OnCloseStart(); }
    // Quits the application.
    void OnClickBtnExitGame();
    // Closes the popup (the cancel button).
    void OnClickBtnCancel() { Close(); }
};

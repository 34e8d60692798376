#pragma once
// TEMPORARY: the quit confirmation the back key opens, as far as the screen
// manager needs it; the title, comic, quit and loading screens replace it.
#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Text;
}

class ExitGamePopupUI : public UIBase {
  public:
    // Editor fields: the labels filled from the string table at every opening.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> quitText;
    engine::Ref<engine::Text> cancelText;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    void OnCloseStart() override { UIBase::OnCloseStart(); }
    // Quits the application.
    void OnClickBtnExitGame();
    // Closes the popup (the cancel button).
    void OnClickBtnCancel() { Close(); }
};

#pragma once
// TEMPORARY: the least of the title screen that keeps the boot running end to
// end; the title, comic, quit and loading screens replace it. A full-screen
// touch area starts play once per opening.
#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Text;
}

class TitleUI : public UIBase {
  public:
    // Editor field: the "Touch to Start" label.
    engine::Ref<engine::Text> startText;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // The base opening; the start flag is cleared and the label is filled.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    void OnCloseStart() override { UIBase::OnCloseStart(); }
    // The first press of an opening calls GamePlayManager::StartGamePlay(false, none).
    void OnClickBtnGameStart();
    // Closes the title; handled.
    bool BackKey() override;

  private:
    bool _isStart = false;
};

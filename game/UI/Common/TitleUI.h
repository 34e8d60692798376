#pragma once
// The title screen: the game's name and a start button (the whole screen takes
// the touch). The first press of an opening starts play; the play mode closes
// the title when it starts.
#include "game/UI/Common/UIBase.h"

class TitleUI : public UIBase {
  public:
    void Init() override {}
    void Remove() override {}
    // The base opening; the start flag is cleared.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    void OnCloseStart() override { UIBase::OnCloseStart(); }
    // The first press of an opening calls GamePlayManager::StartGamePlay(false, none).
    void OnClickBtnGameStart();
    // Closes the title; handled.
    bool BackKey() override;

    bool IsStarting() const { return _isStart; }

  private:
    bool _isStart = false;
};

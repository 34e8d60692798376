#pragma once
// The loading screen of a change of play mode: it clears the world and the
// screens, frees unused assets, runs its gauge to 100 % with a random stop on
// the way, and starts the new mode. The sequence is a timed task of the screen:
// closing the screen stops it.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/UI/Common/UIBase.h"

class LoadingGauge;

class GameLoadingUI : public UIBase {
  public:
    // Editor field: the gauge.
    engine::Ref<LoadingGauge> loadingGauge;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // The base opening, then the loading sequence.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;

  private:
    engine::Task _StartScene();
    // Frame by frame while the gauge runs a timed fill.
    engine::Task _WaitGauge();
};

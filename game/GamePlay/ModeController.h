#pragma once
// TEMPORARY: loads an empty play mode into the Game scene; the world replaces it.
#include "engine/core/Ref.h"
#include "game/GamePlay/BaseMode.h"
#include "game/System/Singleton.h"

class ModeController : public BasePlatform::Pattern::SingletonMB<ModeController> {
  public:
    void LoadMode();
    void EndMode();
    // Closes the loading screen, ends the running mode and loads a new one.
    void StartMode();
    BaseMode* CurMode() const { return _curMode.Get(); }

  private:
    engine::Ref<BaseMode> _curMode;
};

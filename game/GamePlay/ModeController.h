#pragma once
// Loads the play mode's template into the Game scene, starts it and ends it.
// Other parts reach the running mode through CurMode.
#include "engine/core/Ref.h"
#include "game/Defs/GameEnums.h"
#include "game/GamePlay/BaseMode.h"
#include "game/System/Singleton.h"

class ModeController : public BasePlatform::Pattern::SingletonMB<ModeController> {
  public:
    // The running mode, or null.
    BaseMode* CurMode() const { return _mode.Get(); }
    ::ModeType ModeType() const { return _modeType; }

    // Instantiates the mode's template, lets it build its world (SyncData) and
    // attaches it under the controller. A missing template is logged and leaves no mode.
    void LoadMode();
    // Closes the mode-loading screen, ends the running mode, loads the mode, then
    // runs its InitMode and PlayMode.
    void StartMode();
    // Ends and destroys the running mode; nothing when there is none.
    void EndMode();
    // Opens the mode-loading screen.
    void ChangeMode();
    // Stores modeType and opens the mode-loading screen when it differs from the current kind.
    void ChangeMode(::ModeType modeType);
    // The running mode's InitMode / PlayMode; nothing without a mode.
    void InitMode();
    void PlayMode();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void _LoadMode();

    engine::Ref<BaseMode> _mode;
    ::ModeType _modeType = ::ModeType::Deco;
};

#pragma once
// Starts the social-network SDK when its scene starts (or reports the app's
// activation when the SDK is already up) and stops game time while the SDK
// hides the game. The SDK stand-in is pumped once a frame by the main loop
// (content/scenes/GameBoot.cpp).
#include "game/System/Singleton.h"

class FacebookManager : public BasePlatform::Pattern::SingletonMB<FacebookManager> {
  protected:
    void Start() override;

  private:
    // Init-complete callback (bound weakly): activates the app once the SDK is initialised.
    void _Init();
    // Hide-game callback: time scale 1 while the game is shown, 0 while hidden. It needs no receiver, so it
    // keeps working after a restart, when the SDK is already initialised and is not given new callbacks.
    static void _OnGameHidden(bool isGameShown);
};

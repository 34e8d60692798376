#pragma once
// Subscribes to the publisher's analytics SDK when its scene starts. The game's
// own events (game started, game finished) are sent by UserDataManager.
#include "game/System/Singleton.h"

class OndrelManager : public BasePlatform::Pattern::SingletonMB<OndrelManager> {
  protected:
    void Start() override;

  private:
    // The SDK finished initialising with these consents; nothing to do (bound weakly).
    void _OnInitFinished(bool adConsent, bool trackingConsent);
};

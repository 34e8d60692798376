#pragma once
// Start-up step: loads the player data.
#include "game/Scene/BaseEntryProcessor.h"

class SyncUserData : public BaseEntryProcessor {
  public:
    void Process() override;
    void Leave() override { BaseEntryProcessor::Leave(); }
};

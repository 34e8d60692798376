#pragma once
// Start-up step: runs the start-up and end-init listeners of GamePlayManager.
#include "game/Scene/BaseEntryProcessor.h"

class StartIntializer : public BaseEntryProcessor {
  public:
    void Process() override;
    void Leave() override { BaseEntryProcessor::Leave(); }
};

#pragma once
// Start-up step: starts the catalog check (not awaited), initialises the
// localisation and registers the sprite atlases.
#include "game/Scene/BaseEntryProcessor.h"

class SyncLocalAddressable : public BaseEntryProcessor {
  public:
    void Process() override;
    void Leave() override { BaseEntryProcessor::Leave(); }

  private:
    void _OnCatalogChecked(bool ok);
    // Waits for the localisation service, then initialises the language and the atlases.
    engine::Task _InitAfterLocalization();
};

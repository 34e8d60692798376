#pragma once
// Start-up step: starts the catalog check (not awaited; it runs on this step's
// component, so it ends with the Loading scene), waits for the localisation system,
// initialises LocalizationManager and registers the sprite atlases, then leaves.
// A check that reports failure restarts the game, at most once per process: after
// that the game goes on with the catalog it has.
#include "game/Scene/BaseEntryProcessor.h"

class SyncLocalAddressable : public BaseEntryProcessor {
  public:
    void Process() override;
    void Leave() override { BaseEntryProcessor::Leave(); }

    // Tests: forget that this process has already restarted for the catalog.
    static void ResetRestartRuleForTests();

  private:
    void _OnCatalogChecked(bool ok);
    // Waits for the localisation service, then initialises the language and the atlases.
    engine::Task _InitAfterLocalization();
};

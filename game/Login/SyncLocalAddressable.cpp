#include "game/Login/SyncLocalAddressable.h"

#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"

namespace {
// A check that cannot reach the content server restarts the game once per
// process; after that the game goes on with the catalog it has, so an offline
// device does not restart for ever.
bool g_restartedForCatalog = false;
}  // namespace

void SyncLocalAddressable::ResetRestartRuleForTests() {
    g_restartedForCatalog = false;
}

void SyncLocalAddressable::Process() {
    StartTask(
        ResourceManager::CheckCatalog(engine::BindWeak(this, &SyncLocalAddressable::_OnCatalogChecked)));
    StartTask(_InitAfterLocalization());
}

engine::Task SyncLocalAddressable::_InitAfterLocalization() {
    engine::Localization::Instance().InitializeAsync();  // started at boot; harmless again
    co_await engine::WaitUntil([] { return engine::Localization::Instance().IsInitialized(); });
    if (auto* loc = LocalizationManager::Instance()) loc->Init();
    if (auto* res = ResourceManager::Instance()) res->AtlasInit();
    Leave();
}

void SyncLocalAddressable::_OnCatalogChecked(bool ok) {
    if (ok) return;
    if (g_restartedForCatalog) {
        engine::Log::Warning("The catalog check failed again; going on with the local catalog");
        return;
    }
    g_restartedForCatalog = true;
    if (auto* main = BasePlatform::BaseSystem::Main::Instance()) main->Restart();
}

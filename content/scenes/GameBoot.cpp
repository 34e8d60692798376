#include "content/scenes/GameBoot.h"

#include "content/scenes/GameScenes.h"
#include "engine/assets/Assets.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"

namespace Content {

std::string GameBoot::BuildCatalogPath() { return CATCARDS_CONTENT_CATALOG; }

GameBoot::GameBoot(double fixedStep, const std::string& catalogPath) {
    // The string tables load while the boot scene starts; the Loading scene waits for them.
    engine::Localization::Instance().InitializeAsync();
    engine::EngineConfig config;
    config.fixedStep = fixedStep;
    _engine = std::make_unique<engine::Engine>(config);
    // The catalog outlives scene loads and the restart; it is opened once, before
    // anything of the boot scene can ask for content.
    engine::Assets::Open(catalogPath);
    RegisterGameScenes();
    if (!engine::SceneManagement::LoadBootScene()) engine::Log::Error("The boot scene is not in the build list");
}

GameBoot::~GameBoot() {
    _engine.reset();
    engine::Assets::Close();
}

engine::AppCallbacks GameBoot::Callbacks() {
    engine::AppCallbacks callbacks;
    engine::Engine* e = _engine.get();
    callbacks.frame = [e](double dt) { e->Frame(dt); };
    callbacks.pause = [e](bool paused) { e->ApplicationPause(paused); };
    callbacks.quit = [e] { e->ApplicationQuit(); };
    return callbacks;
}

}  // namespace Content

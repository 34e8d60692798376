#include "content/scenes/GameBoot.h"

#include "content/scenes/GameScenes.h"
#include "engine/app/Screen.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"

namespace Content {

GameBoot::GameBoot(double fixedStep) {
    // The string tables load while the boot scene starts; the Loading scene waits for them.
    engine::Localization::Instance().InitializeAsync();
    engine::EngineConfig config;
    config.fixedStep = fixedStep;
    _engine = std::make_unique<engine::Engine>(config);
    _renderer = engine::Renderer::Create(engine::Screen::Width(), engine::Screen::Height(), fixedStep <= 0.0);
    _events = std::make_unique<engine::EventSystem>(*_engine);
    RegisterGameScenes();
    if (!engine::SceneManagement::LoadBootScene()) engine::Log::Error("The boot scene is not in the build list");
}

GameBoot::~GameBoot() {
    _events.reset();
    _renderer.reset();
}

engine::AppCallbacks GameBoot::Callbacks() {
    engine::AppCallbacks callbacks;
    engine::Engine* e = _engine.get();
    callbacks.frame = [e](double dt) { e->Frame(dt); };
    callbacks.pause = [e](bool paused) { e->ApplicationPause(paused); };
    callbacks.quit = [e] { e->ApplicationQuit(); };
    engine::Renderer* r = _renderer.get();
    callbacks.screenshot = [r](const std::string& pngPath) { return r != nullptr && r->WritePng(pngPath); };
    return callbacks;
}

}  // namespace Content

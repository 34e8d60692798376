#include "content/scenes/GameBoot.h"

#include "content/scenes/GameScenes.h"
#include "content/sound/SoundContent.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"

namespace Content {

GameBoot::GameBoot(double fixedStep, engine::AudioSystem::Output output) {
    engine::EngineConfig config;
    config.fixedStep = fixedStep;
    _engine = std::make_unique<engine::Engine>(config);
    _audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{.output = output});
    Sound::RegisterSoundContent();
    RegisterGameScenes();
    if (!engine::SceneManagement::LoadBootScene()) engine::Log::Error("The boot scene is not in the build list");
}

GameBoot::~GameBoot() {
    // The objects go first, so the voices and the volume controller let go of
    // the output while it still exists.
    _engine.reset();
    _audio.reset();
}

engine::AppCallbacks GameBoot::Callbacks() {
    engine::AppCallbacks callbacks;
    engine::Engine* e = _engine.get();
    engine::AudioSystem* audio = _audio.get();
    callbacks.frame = [e](double dt) { e->Frame(dt); };
    callbacks.pause = [e, audio](bool paused) {
        e->ApplicationPause(paused);
        audio->SetPaused(paused);
    };
    callbacks.quit = [e] { e->ApplicationQuit(); };
    return callbacks;
}

}  // namespace Content

#pragma once
// Builds the running game: the engine with the game's scenes, booted into the
// boot scene. The executable and the end-to-end tests start the game through it.
#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace Content {

class GameBoot {
public:
    // fixedStep > 0: every frame is that many seconds (headless, tests); 0: measured frames.
    // The sound plays on the audio device, or is rendered offline when none opens
    // (or when output says so).
    explicit GameBoot(double fixedStep, engine::AudioSystem::Output output = engine::AudioSystem::Output::Auto);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::AudioSystem& Audio() { return *_audio; }
    // The shell's callbacks wired to this game's engine.
    engine::AppCallbacks Callbacks();

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::AudioSystem> _audio;  // after the Engine: it hooks the Engine's frame
};

}  // namespace Content

#pragma once
// Builds the running game: the engine with the game's scenes, booted into the
// boot scene. The executable and the end-to-end tests start the game through it.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
class EventSystem;
class Renderer;
}  // namespace engine

namespace Content {

// How the game is put together around its engine.
struct GameBootOptions {
    // The asset catalog to open; empty: the one written by this build's content step.
    std::string catalogPath;
    // The sound plays on the audio device, or is rendered offline when none opens
    // (or when this says so).
    engine::AudioSystem::Output audio = engine::AudioSystem::Output::Auto;
    // Each frame is drawn offscreen (headless, tests); true also shows it in the
    // window, which the shell must have opened.
    bool windowMode = false;
};

class GameBoot {
public:
    // The asset catalog written by this build's content step.
    static std::string BuildCatalogPath();

    // fixedStep > 0: every frame is that many seconds (headless, tests); 0: measured frames.
    // Opens the asset catalog before the boot scene is built; the game still boots,
    // with an error line, when it cannot.
    explicit GameBoot(double fixedStep, GameBootOptions options = {});
    // The build's catalog, with the sound going to the given output.
    GameBoot(double fixedStep, engine::AudioSystem::Output output);
    // Tears the renderer and the pointer routing down, then the engine, then the
    // sound, then closes the catalog.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::AudioSystem& Audio() { return *_audio; }
    engine::Renderer& Renderer() { return *_renderer; }
    // The shell's callbacks wired to this game's engine; screenshot writes the last
    // drawn frame, which is what a player sees.
    engine::AppCallbacks Callbacks();

private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::AudioSystem> _audio;  // after the Engine: it hooks the Engine's frame
    std::unique_ptr<engine::EventSystem> _events;  // hooked to the Engine: goes before it
    std::unique_ptr<engine::Renderer> _renderer;   // hooked to the Engine: goes before it
};

}  // namespace Content

#pragma once
// Builds the running game: the engine with the game's scenes, booted into the
// boot scene. The executable and the end-to-end tests start the game through it.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace Content {

class GameBoot {
  public:
    // The built content, found next to the executable or under its install
    // prefix (engine::FindContentFolder); empty when there is none.
    static const std::string& ContentFolder();
    // The asset catalog of that content.
    static std::string BuildCatalogPath();

    // fixedStep > 0: every frame is that many seconds (headless, tests); 0: measured frames.
    // Opens the asset catalog (the build's unless another path is given) before the
    // boot scene is built; the game still boots, with an error line, when it cannot.
    // The sound plays on the audio device, or is rendered offline when none opens
    // (or when output says so). The boot scene's start-up runs before the first frame
    // (engine::Engine::RunStartUp): the title is open when the first frame runs.
    explicit GameBoot(double fixedStep, const std::string& catalogPath = BuildCatalogPath(),
                      engine::AudioSystem::Output output = engine::AudioSystem::Output::Auto);
    // Waits for the back end's checks, tears the engine down, then the sound output,
    // then closes the catalog.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::AudioSystem& Audio() { return *_audio; }
    // The screen: offscreen when headless (fixedStep > 0), shown in the window otherwise.
    engine::Renderer* Renderer() { return _renderer.get(); }
    // Makes now, on a few threads, the pictures and texts the first frame will draw (the open
    // screens as they stand), rather than in that frame. For the start of a run that draws it.
    void MakeFirstFrameAhead();
    // The shell's callbacks wired to this game's engine; screenshots write the renderer's frame.
    engine::AppCallbacks Callbacks();

  private:
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::AudioSystem> _audio;   // after the Engine: it hooks the Engine's frame
    std::unique_ptr<engine::Renderer> _renderer;   // hooks the Engine's Render step; goes before it
    std::unique_ptr<engine::EventSystem> _events;  // hooks the Engine's Input step; goes before it
};

}  // namespace Content

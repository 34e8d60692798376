#pragma once
// Builds the running game: the engine with the game's scenes, booted into the
// boot scene. The executable and the end-to-end tests start the game through it.
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace Content {

class GameBoot {
public:
    // fixedStep > 0: every frame is that many seconds (headless, tests); 0: measured frames.
    explicit GameBoot(double fixedStep);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& Engine() { return *_engine; }
    // The screen: offscreen when headless (fixedStep > 0), shown in the window otherwise.
    engine::Renderer& Renderer() { return *_renderer; }
    // The shell's callbacks wired to this game's engine; screenshots write the renderer's frame.
    engine::AppCallbacks Callbacks();

private:
    // Declared in building order; the renderer and the event system go before the engine.
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::Renderer> _renderer;
    std::unique_ptr<engine::EventSystem> _events;
};

}  // namespace Content

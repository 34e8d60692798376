#pragma once
// Builds the running game: the engine with the game's scenes, booted into the
// boot scene. The executable and the end-to-end tests start the game through it.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"

namespace Content {

class GameBoot {
public:
    // The asset catalog written by this build's content step.
    static std::string BuildCatalogPath();

    // fixedStep > 0: every frame is that many seconds (headless, tests); 0: measured frames.
    // Opens the asset catalog (the build's unless another path is given) before the
    // boot scene is built; the game still boots, with an error line, when it cannot.
    explicit GameBoot(double fixedStep, const std::string& catalogPath = BuildCatalogPath());
    // Tears the engine down, then closes the catalog.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& Engine() { return *_engine; }
    // The shell's callbacks wired to this game's engine.
    engine::AppCallbacks Callbacks();

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace Content

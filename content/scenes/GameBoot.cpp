#include "content/scenes/GameBoot.h"

#include "content/GameIdentity.h"
#include "content/scenes/GameScenes.h"
#include "content/sound/SoundContent.h"
#include "content/templates/UITemplates.h"
#include "content/world/WorldTemplates.h"
#include "engine/anim/SkeletonText.h"
#include "engine/app/Screen.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneManagement.h"
#include "engine/sdk/BackendSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/ui/Canvas.h"

namespace Content {

const std::string& GameBoot::ContentFolder() {
    static const std::string folder = engine::FindContentFolder("catcards");
    return folder;
}

std::string GameBoot::BuildCatalogPath() {
    return ContentFolder() + "/catalog.tsv";
}

GameBoot::GameBoot(double fixedStep, const std::string& catalogPath, engine::AudioSystem::Output output) {
    engine::SetAppIdentity(GameIdentity());
    // The string tables load while the boot scene starts; the Loading scene waits
    // for them. They come with the built content, unless a caller (a test) chose
    // a folder of its own.
    engine::Localization& strings = engine::Localization::Instance();
    if (strings.contentRoot() == "content" && !ContentFolder().empty())
        strings.SetContentRoot(ContentFolder());
    strings.InitializeAsync();
    engine::EngineConfig config;
    config.fixedStep = fixedStep;
    _engine = std::make_unique<engine::Engine>(config);
    // The social SDK delivers its callbacks from the main loop, once a frame, as the real one does.
    _engine->AddPhaseHook(engine::Phase::FrameStart, [] { engine::SocialSdk::Pump(); });
    _audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Options{.output = output});
    _renderer = engine::Renderer::Create(engine::Screen::width(), engine::Screen::height(), fixedStep <= 0.0);
    _events = std::make_unique<engine::EventSystem>(*_engine);
    // The catalog outlives scene loads and the restart; it is opened once, before
    // anything of the boot scene can ask for content.
    engine::Assets::Open(catalogPath);
    engine::RegisterRenderAssetLoaders();
    engine::RegisterSkeletonAssetLoader();
    Sound::RegisterSoundContent();
    UI::RegisterUITemplates();
    World::RegisterWorldTemplates();
    RegisterGameScenes();
    if (!engine::SceneManagement::LoadBootScene())
        engine::Log::Error("The boot scene is not in the build list");
    // The boot scene's start loads the Loading scene, whose start-up steps load the
    // Lobby, whose steps open the title: all of it before the first frame, so the
    // first frame drawn is the title and takes its taps.
    _engine->RunStartUp();
}

GameBoot::~GameBoot() {
    // The back end's dependency checks run on workers of their own; none outlives the
    // game (a thread left behind is one a later fork of this process cannot join).
    engine::BackendSdk::Shutdown();
    // The renderer and the event system unhook from the engine while it is there.
    _events.reset();
    _renderer.reset();
    // The objects go first, so the voices and the volume controller let go of
    // the output while it still exists.
    _engine.reset();
    _audio.reset();
    engine::Assets::Close();
}

void GameBoot::MakeFirstFrameAhead() {
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases())
        engine::MakeRastersAhead(canvas->transform());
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
    engine::Renderer* r = _renderer.get();
    callbacks.screenshot = [r](const std::string& pngPath) { return r != nullptr && r->WritePng(pngPath); };
    callbacks.drawNextFrame = [r] {
        if (r) r->DrawNextFrame();
    };
    return callbacks;
}

}  // namespace Content

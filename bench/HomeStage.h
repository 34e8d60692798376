#pragma once
// The game booted to the home map in play, for the benchmarks that draw or run it:
// twelve placed cats (the placement limit), each spawned on the map by the play
// mode, the comic and the popups the summons opened closed, and the HUD open.
#include <chrono>
#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"

struct HomeStage {
    std::unique_ptr<Content::GameBoot> game;
    engine::InputInjector input;

    HomeStage() {
        engine::Log::SetStderrEnabled(false);
        engine::SaveStore::Close();
        engine::SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0, Content::GameBoot::BuildCatalogPath(),
                                                   engine::AudioSystem::Output::Offline);
        game->Renderer()->Detach();  // drawn by hand, so the frame's logic stays out of the timing
        for (int i = 0; i < 4000; ++i) {
            auto* gpm = GamePlayManager::Instance();
            if (gpm && gpm->IsIntializedGame() && UIManager::Instance()->IsActivated(UIType::MenuUI)) break;
            if (i % 40 == 20) input.Tap({360, 640});
            Frame();
        }
        UserDataManager* user = UserDataManager::Instance();
        for (int i = 0; i < 12; ++i) {
            user->AddFish(user->GetCatNeedFish());
            user->DrawCat({-3.0f + 0.5f * i, -1.0f + 0.2f * (i % 5), 0.0f});
        }
        for (int i = 0; i < 600; ++i) Frame();  // the summons the fish started run out
        for (UIType t : {UIType::CatDrawResultUI, UIType::CardGuideUI, UIType::CartoonUI})
            UIManager::Instance()->CloseUI(t);
        for (int i = 0; i < 60; ++i) Frame();
    }
    ~HomeStage() {
        game.reset();
        engine::SystemClock::Reset();
        engine::Log::SetStderrEnabled(true);
    }
    HomeStage(const HomeStage&) = delete;
    HomeStage& operator=(const HomeStage&) = delete;

    bool AtHome() const { return UIManager::Instance()->IsActivated(UIType::MenuUI); }
    void Frame() {
        input.BeginFrame();
        game->Engine().Frame();
    }
    // One drawn frame, in milliseconds of real time.
    double Draw() {
        auto start = std::chrono::steady_clock::now();
        game->Renderer()->Render();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

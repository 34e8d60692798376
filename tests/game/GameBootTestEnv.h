#pragma once
// A whole game booted headless per test (the engine, the scenes, the catalog),
// on a fixed clock, with helpers to step frames, tap and go to the background.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/scenes/GameBoot.h"
#include "engine/app/Application.h"
#include "engine/input/InputInjector.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UIManager.h"

class GameBootTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::TuneAllocator();  // as the game's shell does
        engine::SaveStore::Close();            // the in-memory store
        engine::SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
        game->Renderer()->drawsEveryFrame = DrawsEveryFrame();
    }
    // Tests about the rules draw only the frames they look at (a look draws the scene as it
    // stands); tests about pictures draw every frame, as a window does.
    virtual bool DrawsEveryFrame() const { return false; }
    void TearDown() override {
        game.reset();
        engine::SystemClock::Reset();
    }

    // One frame with the input queued so far.
    void Frame() {
        input.BeginFrame();
        game->Engine().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps frames until cond() holds; false when it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // The name of the current content scene, or "".
    static std::string CurrentScene() {
        auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
        return sm && sm->CurScene() ? sm->CurScene()->name : std::string();
    }
    static bool InScene(const char* name) { return CurrentScene() == name; }
    // Away from the game for this many seconds of the device clock.
    void Background(double seconds) {
        game->Engine().ApplicationPause(true);
        engine::SystemClock::Advance(seconds);
        game->Engine().ApplicationPause(false);
    }
    // From boot to a live play mode: Lobby, a tap on the title, the Game scene.
    void StartPlay() {
        ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
        input.Tap({360, 640});
        ASSERT_TRUE(RunUntil([] { return InScene("Game"); }));
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->IsIntializedGame(); }));
    }

    // On a fresh save the HUD opens the tutorial comic over the game: close it (which
    // counts its step) and let it fade, for tests about what lies under it.
    void CloseComic() {
        auto* ui = UIManager::Instance();
        if (!ui || !RunUntil([ui] { return ui->IsActivated(UIType::CartoonUI); }, 120)) return;
        ui->CloseUI(UIType::CartoonUI);
        RunUntil([ui] { return !ui->IsActivated(UIType::CartoonUI); }, 120);
    }

    std::unique_ptr<Content::GameBoot> game;
    engine::InputInjector input;
};

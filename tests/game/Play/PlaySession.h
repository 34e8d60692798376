#pragma once
// A whole game played in this process the way a headless replay plays it: a
// fresh save in a file, a fixed seed and clock, frame F starting at F steps of
// run time, no pictures drawn. Each tap lands at the centre of its control as it
// is drawn now and is written as a line of a replay script (`script`), so the
// session can be replayed by `catcards --headless --script`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "content/scenes/GameBoot.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputInjector.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/System/LaunchOptions.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"

class PlaySession : public ::testing::Test {
  protected:
    // Opens the save file, fixes the clock ("2026-03-02T09:00:00", UTC) and the seed, boots the game.
    void Start(const std::filesystem::path& save, uint32_t seed, const char* clock) {
        engine::SaveStore::Close();
        ASSERT_TRUE(engine::SaveStore::Open(save.string()));
        engine::SaveStore::DeleteAll();
        std::string text = clock;
        text[10] = ' ';
        engine::SystemClock::SetFixed(*engine::DateTime::ParseInvariant(text));
        LaunchOptions::seed = seed;
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
        game->Renderer()->drawsEveryFrame = false;  // as the headless replay does: no pictures
    }
    void TearDown() override {
        game.reset();
        engine::SaveStore::Close();
        engine::SystemClock::Reset();
        LaunchOptions::seed.reset();
    }

    void Frame() {
        // As a headless run does: frame F starts at F steps of run time on the fixed clock.
        engine::SystemClock::SetRunSeconds(static_cast<double>(frame) / 60.0);
        input.BeginFrame();
        game->Engine().Frame();
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            Frame();
        }
        return cond();
    }
    // The first active object of that name under root (root itself not counted), or null.
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            engine::GameObject* go = root->transform()->GetChild(i)->gameObject();
            if (go->name == name && go->activeInHierarchy()) return go;
            if (engine::GameObject* found = Find(go, name)) return found;
        }
        return nullptr;
    }
    // A tap where the control is drawn, written to the script as the player would make it.
    void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        engine::Vec3 corners[4];
        go->rectTransform()->GetWorldCorners(corners);
        const float x = std::round((corners[0].x + corners[2].x) * 0.5f);
        const float y = std::round((corners[0].y + corners[2].y) * 0.5f);
        script << "at frame " << frame << " tap " << x << " " << (1280.0f - y) << "\n";
        input.Tap({x, y});
        Frames(2);
    }
    void Tap(engine::Component* screen, const std::string& name) {
        ASSERT_NE(screen, nullptr);
        Tap(Find(screen->gameObject(), name));
    }
    // Until the draw and every popup it brought are over: each drawn cat's result, the
    // steal and the card guides are closed with their buttons as they come (the
    // steal's button shows once its fish have been counted out); the shield closes itself.
    void SettleDraws(MenuUI* menu) {
        int idle = 0;
        for (int i = 0; i < 3000 && idle < 30; ++i) {
            if (CloseAPopup()) {
                idle = 0;
                continue;
            }
            const bool busy = menu->draw->IsDrawing() || menu->draw->IsDrawCat();
            idle = busy ? 0 : idle + 1;
            Frame();
        }
    }
    // Closes the first popup of a draw whose button shows, once it has shown a while.
    bool CloseAPopup() {
        for (UIType type : {UIType::CatDrawResultUI, UIType::AtkCardUI, UIType::CardGuideUI}) {
            if (!UI()->IsActivated(type)) continue;
            auto* popup = UI()->GetUI<UIBase>(type);
            if (!Find(popup->gameObject(), "CloseButton")) continue;
            Frames(40);
            PopupShown(type);
            Tap(popup, "CloseButton");
            return true;
        }
        return false;
    }
    // Called in the last frame a popup of a draw shows whole, before its button is tapped.
    virtual void PopupShown(UIType type) { (void)type; }
    static UIManager* UI() { return UIManager::Instance(); }

    std::unique_ptr<Content::GameBoot> game;
    engine::InputInjector input;
    std::ostringstream script;
    int64_t frame = 0;
};

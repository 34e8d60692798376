#pragma once
// A game test with the UI toolkit running: a 720 × 1280 screen, one canvas at
// scale 1 (canvas units are pixels, the canvas centre is (360, 640)), the event
// system routing this frame's injected pointer events, and GamePlayManager
// ticking its frame listeners.
#include <memory>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/GameTestEnv.h"
#include "game/System/GamePlayManager.h"
#include "tests/support/PointerDriver.h"

class UIGameTestEnv : public GameTestEnv, public PointerDriver<UIGameTestEnv> {
    friend class PointerDriver<UIGameTestEnv>;

  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        engine::Screen::Reset();
        engine::Input::Reset();
        events = std::make_unique<engine::EventSystem>(Engine());
        Make<GamePlayManager>("GamePlayManager");
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
    }
    void TearDown() override {
        events.reset();
        engine::Input::Reset();
        GameTestEnv::TearDown();
        engine::Screen::Reset();
    }

    // A UI object of size centred at pos (canvas units from the canvas centre).
    engine::GameObject* MakeUI(const char* name, engine::Vec2 pos, engine::Vec2 size,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent ? parent : canvas->transform());
        go->rectTransform()->SetAnchoredPosition(pos);
        go->rectTransform()->SetSizeDelta(size);
        return go;
    }

    // One frame with the queued pointer events.
    void Frame() {
        input.BeginFrame();
        Engine().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::unique_ptr<engine::EventSystem> events;
    engine::Canvas* canvas = nullptr;
};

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

class UIGameTestEnv : public GameTestEnv {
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
    // The screen point of a canvas position.
    static engine::ScreenPoint At(engine::Vec2 p) { return {360.0f + p.x, 640.0f + p.y}; }

    // One frame with the queued pointer events.
    void Frame() {
        input.BeginFrame();
        Engine().Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Down(engine::Vec2 p) {
        input.Down(At(p));
        Frame();
    }
    void Move(engine::Vec2 p) {
        input.Move(At(p));
        Frame();
    }
    void Up(engine::Vec2 p) {
        input.Up(At(p));
        Frame();
    }

    std::unique_ptr<engine::EventSystem> events;
    engine::InputInjector input;
    engine::Canvas* canvas = nullptr;
};

#pragma once
// Buttons with the sound manager, the event system and one canvas at scale 1
// (the canvas centre is screen (360, 640)). Sound events count their plays; a
// screen counts the press button's callbacks and the times of its presses.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchArea.h"
#include "game/SoundTestEnv.h"
#include "game/UI/Button/UIButtonPress.h"
#include "game/UI/Button/UIButtonScale.h"
#include "game/UI/Button/UIButtonSound.h"

namespace buttontest {

// A sound event that counts the plays of its instances by tag.
class CountingEvent : public Tavo::Sound::AudioEvent {
  public:
    static inline std::map<std::string, int> plays;
    std::string tag;
    Tavo::Sound::AudioSample* Play(engine::Transform* target) override {
        ++plays[tag];
        return AudioEvent::Play(target);
    }
    void Fields(engine::FieldVisitor& v) override {
        AudioEvent::Fields(v);
        v.Field("tag", tag);
    }
};

// The screen behind a press button.
class PressScreen : public engine::Behaviour {
  public:
    int starts = 0, ends = 0;
    std::vector<double> pressTimes;  // real seconds of each press
    bool allow = true;
    void OnStart() { ++starts; }
    void OnPress() { pressTimes.push_back(engine::Time::unscaledTime()); }
    void OnEnd() { ++ends; }
    bool CanPress() const { return allow; }
};

}  // namespace buttontest

class ButtonTest : public SoundTestEnv {
  protected:
    void SetUp() override {
        SoundTestEnv::SetUp();
        engine::Screen::Reset();
        engine::Input::Reset();
        events = std::make_unique<engine::EventSystem>(Engine());
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        buttontest::CountingEvent::plays.clear();
    }
    void TearDown() override {
        events.reset();
        engine::Input::Reset();
        SoundTestEnv::TearDown();
        engine::Screen::Reset();
    }

    // A sound event template that counts its plays under tag (a short tone on SFX).
    Tavo::Sound::AudioEvent* CountingSound(const char* tag) {
        engine::GameObject* go = engine::GameObject::CreateTemplate(tag);
        auto* event = go->AddComponent<buttontest::CountingEvent>();
        event->tag = tag;
        event->layers = {soundtest::Layer(soundtest::Constant(0.05f))};
        event->mixerGroup = MixerGroupType::SFX;
        event->maxPlaybackCount = 8;
        return event;
    }
    // A 200 × 100 touch area centred at pos under parent (the canvas when null), inactive
    // until Activate so that editor fields can be set before its creation.
    engine::GameObject* MakeButtonObject(engine::Vec2 pos, engine::Transform* parent = nullptr) {
        engine::GameObject* go =
            engine::GameObject::CreateUI("Button", parent ? parent : canvas->transform());
        go->SetActive(false);
        go->rectTransform()->SetAnchoredPosition(pos);
        go->rectTransform()->SetSizeDelta({200, 100});
        go->AddComponent<engine::TouchArea>();
        return go;
    }
    static engine::ScreenPoint At(engine::Vec2 p) { return {360.0f + p.x, 640.0f + p.y}; }

    void Tick() {
        input.BeginFrame();
        Engine().Frame();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // Steps until `seconds` of real time have passed since `since` (unscaled clock).
    void StepUntil(double since, double seconds) {
        while (engine::Time::unscaledTime() - since < seconds - 1e-9) Tick();
    }
    void Down(engine::Vec2 p) {
        input.Down(At(p));
        Tick();
    }
    void Move(engine::Vec2 p) {
        input.Move(At(p));
        Tick();
    }
    void Up(engine::Vec2 p) {
        input.Up(At(p));
        Tick();
    }

    static int Plays(const char* tag) { return buttontest::CountingEvent::plays[tag]; }

    std::unique_ptr<engine::EventSystem> events;
    engine::InputInjector input;
    engine::Canvas* canvas = nullptr;
};

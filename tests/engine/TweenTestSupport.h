#pragma once
// Shared pieces of the tween tests: a fresh Engine per test (fixed 1/60 s steps,
// or variable steps for exact big steps), a float to tween and an event list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace tweentest {

// Runs a function from its Update or LateUpdate (to build tweens inside a frame).
class Hook : public engine::Behaviour {
  public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

  protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

class TweenTestBase : public ::testing::Test {
  protected:
    explicit TweenTestBase(double fixedStep) : engine(engine::EngineConfig{.fixedStep = fixedStep}) {}

    // A linear tween of value from its current value to end.
    engine::Tweener<float> Linear(float& value, float end, float seconds) {
        float* v = &value;  // the test's own float outlives the Engine's tweens
        return engine::Tween::ToFloat([v] { return *v; }, [v](float x) { *v = x; }, end, seconds)
            .SetEase(engine::Ease::Linear);
    }
    // Appends the text to the event list (for callbacks).
    std::function<void()> Note(const std::string& text) {
        return [this, text] { events.push_back(text); };
    }

    engine::Engine engine;
    std::vector<std::string> events;
};

// Fixed 1/60 s frames, as a headless run.
class FixedStepTest : public TweenTestBase {
  protected:
    FixedStepTest() : TweenTestBase(1.0 / 60.0) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
};

// Frames of any length: engine.Frame(seconds).
class VariableStepTest : public TweenTestBase {
  protected:
    VariableStepTest() : TweenTestBase(0.0) {}
};

}  // namespace tweentest

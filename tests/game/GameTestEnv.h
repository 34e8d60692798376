#pragma once
// A fresh engine per test, with helpers to place managers and step frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/GameIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

class GameTestEnv : public ::testing::Test {
  protected:
    // The fixed frame step of this fixture's engine, in seconds.
    virtual double Step() const { return 1.0 / 60.0; }

    void SetUp() override {
        engine::SetAppIdentity(Content::GameIdentity());  // as the game's start-up does
        engine::SaveStore::Close();                       // the in-memory store: nothing touches the disk
        engine::SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        engine::EngineConfig config;
        config.fixedStep = Step();
        _engine = std::make_unique<engine::Engine>(config);
    }
    void TearDown() override {
        _engine.reset();
        engine::SystemClock::Reset();
    }

    // A new active object holding one component of type T.
    template <class T>
    T* Make(const char* name = "Test") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine->Frame();
    }
    // Steps frames until cond() holds; false when it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            _engine->Frame();
        }
        return cond();
    }

    engine::Engine& Engine() { return *_engine; }

  private:
    std::unique_ptr<engine::Engine> _engine;
};

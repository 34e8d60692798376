#pragma once
// Shared pieces of the engine core tests: a fresh Engine per test and a
// component that writes every lifecycle call to an event list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace coretest {

// "name.Call" lines in the order they happened.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Events matching a filter (a call name such as "Update"), in order.
inline std::vector<std::string> EventsOf(const std::string& call) {
    std::vector<std::string> out;
    for (const auto& e : Events())
        if (e.size() > call.size() && e.compare(e.size() - call.size(), call.size(), call) == 0 &&
            e[e.size() - call.size() - 1] == '.')
            out.push_back(e);
    return out;
}

class Recorder : public engine::Behaviour {
  public:
    void Log(const char* call) { Events().push_back(gameObject()->name + "." + call); }

  protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { Events().clear(); }
    ~EngineTest() override { Events().clear(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // A new active object with a Recorder.
    Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
    }

    engine::Engine engine;
};

}  // namespace coretest

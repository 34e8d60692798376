/*
 * Pins the order of the steps inside one engine frame and the rules for phase hooks. Hooks,
 * behaviours and tasks append names to one shared event list, which is then compared with a
 * literal list. Set-up calls land in that list too, so the order test clears it before the frame
 * it measures.
 */
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

using coretest::Events;
using Strings = std::vector<std::string>;

namespace {

// Marks where the task and end-of-frame steps fall.
class Marker : public coretest::Recorder {
  public:
    engine::Task Run() {
        for (;;) {
            co_await engine::NextFrame();
            Log("task");
        }
    }
    engine::Task EndOfFrame() {
        for (;;) {
            co_await engine::EndOfFrame();
            Log("eof");
        }
    }

  protected:
    void Awake() override {}
    void OnEnable() override {}
    void Start() override { Log("Start"); }
};

class FrameOrderTest : public coretest::EngineTest {
  protected:
    void Hook(engine::Phase phase, const char* name) {
        std::vector<std::string>* events = &Events();
        // Both pointers are copied into the hook, so name must stay valid for as long as the hook
        // does; callers pass string literals.
        engine.AddPhaseHook(phase, [events, name] { events->push_back(name); });
    }
};

TEST_F(FrameOrderTest, StepsRunInTheFixedOrder) {
    Hook(engine::Phase::FrameStart, "frameStart");
    Hook(engine::Phase::Input, "input");
    Hook(engine::Phase::Tweens, "tweens");
    Hook(engine::Phase::Render, "render");
    Hook(engine::Phase::AfterFrame, "after");
    auto* m = engine::GameObject::Create("m")->AddComponent<Marker>();
    m->StartTask(m->Run());
    m->StartTask(m->EndOfFrame());
    auto* doomed = Make("doomed");
    Events().clear();
    // Destroyed before its first frame, doomed gets no Start or Update, but its OnDisable and
    // OnDestroy still wait until the end-of-frame tasks have run.
    engine::Destroy(doomed->gameObject());
    Frames(1);
    EXPECT_EQ(Events(),
              (Strings{"frameStart", "input", "m.Start", "m.Update", "tweens", "m.task", "m.LateUpdate",
                       "render", "m.eof", "doomed.OnDisable", "doomed.OnDestroy", "after"}));
}

TEST_F(FrameOrderTest, HooksCanBeRemovedFromInsideAHookAndNewOnesWaitForTheNextFrame) {
    std::vector<std::string>* events = &Events();
    int id = 0;
    // id is captured by reference because its value is known only once AddPhaseHook has returned,
    // which is before the hook first runs.
    id = engine.AddPhaseHook(engine::Phase::Input, [this, events, &id] {
        events->push_back("once");
        engine.RemovePhaseHook(id);
        engine.AddPhaseHook(engine::Phase::Input, [events] { events->push_back("added"); });
    });
    Frames(3);
    // Frame 1 logs "once" and adds the second hook, which is not run in that same phase; frames 2
    // and 3 log "added".
    EXPECT_EQ(Events(), (Strings{"once", "added", "added"}));
}

TEST_F(FrameOrderTest, FrameCalledFromInsideAFrameIsRefused) {
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    engine.AddPhaseHook(engine::Phase::Input, [this] { engine.Frame(); });
    Frames(1);
    engine::Log::SetStderrEnabled(true);
    // The refused inner call does not advance the frame count, so only the outer frame is counted.
    EXPECT_EQ(engine::Time::frameCount(), 1);
    EXPECT_TRUE(log.Contains("inside a frame"));
}

}  // namespace

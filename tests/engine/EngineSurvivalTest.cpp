// The engine survives what it calls, whatever is thrown, and its "current"
// pointers never outlive what they point at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/EventSystem.h"

using namespace coretest;

namespace {

// Not a std::exception: what a careless throw of a number or a plain struct gives.
struct Oops {};

// Throws from the calls named in `throwIn`, every time they run.
class Thrower : public engine::Behaviour {
  public:
    std::string throwIn;

    engine::Task ThrowingTask() {
        co_await engine::NextFrame();
        throw Oops{};
    }
    engine::Task ThrowingWait() {
        co_await engine::WaitUntil([frames = 0]() mutable -> bool {
            if (++frames > 1) throw 42;
            return false;
        });
    }

  protected:
    void Start() override {
        if (throwIn.find("Start") != std::string::npos) throw Oops{};
    }
    void Update() override {
        if (throwIn.find("Update") != std::string::npos) throw 7;
    }
    void LateUpdate() override {
        if (throwIn.find("Late") != std::string::npos) throw "late";
    }
    void OnDestroy() override {
        if (throwIn.find("Destroy") != std::string::npos) throw Oops{};
    }
    void OnApplicationPause(bool) override {
        if (throwIn.find("Pause") != std::string::npos) throw Oops{};
    }
};

}  // namespace

class EngineSurvival : public EngineTest {};

TEST_F(EngineSurvival, NonStandardThrowsAreLoggedWithTheirSourceAndTheNextFramesRun) {
    engine::LogCapture log;
    Recorder* witness = Make("witness");
    auto* thrower = engine::GameObject::Create("thrower")->AddComponent<Thrower>();
    thrower->throwIn = "Start Update Late Destroy Pause";
    thrower->StartTask(thrower->ThrowingTask());
    thrower->StartTask(thrower->ThrowingWait());
    engine.AddPhaseHook(engine::Phase::Render, [] { throw Oops{}; });
    engine::AsyncOperation* op = engine::AsyncOperation::Create();
    op->AddCompleted([](engine::AsyncOperation*) { throw Oops{}; });

    Frames(3);
    op->Complete();
    engine.ApplicationPause(true);
    engine.ApplicationPause(false);
    engine::Destroy(thrower->gameObject());
    Frames(3);

    EXPECT_EQ(engine.step(), engine::FrameStep::Idle);
    EXPECT_EQ(engine.clock().frameCount(), 6);
    EXPECT_EQ(EventsOf("Update").size(), 6u) << "the witness stopped updating";
    EXPECT_FALSE(log.Contains("called inside a frame"));
    const char* sources[] = {
        "thrower.Start threw something that is not a std::exception",
        "thrower.Update threw something that is not a std::exception",
        "thrower.LateUpdate threw something that is not a std::exception",
        "thrower.OnDestroy threw something that is not a std::exception",
        "thrower.OnApplicationPause threw something that is not a std::exception",
        "A Render frame hook threw something that is not a std::exception",
        "AsyncOperation completion callback threw something that is not a std::exception",
        "A timed task ended with an exception",
        "A timed task's wait condition (the task is stopped) threw something"};
    for (const char* source : sources) EXPECT_TRUE(log.Contains(source)) << source;
    EXPECT_FALSE(witness->isDestroyed());
}

TEST_F(EngineSurvival, AThrowFromAnOperationFinishedByTheSceneStepDoesNotStopTheFrames) {
    // A completion callback run at the frame end used to leave the frame step set for good.
    engine::LogCapture log;
    Make("witness");
    engine::AsyncOperation* op = engine::SceneManagement::FreeUnusedAssetsAsync();
    ASSERT_NE(op, nullptr);
    op->AddCompleted([](engine::AsyncOperation*) { throw 1; });
    Frames(4);
    EXPECT_EQ(engine.step(), engine::FrameStep::Idle);
    EXPECT_EQ(EventsOf("Update").size(), 4u);
    EXPECT_EQ(log.Count("completion callback threw"), 1);
}

namespace {

// An engine with an event system and offline audio, the way the game builds them.
struct Stack {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AudioSystem> audio;
    std::unique_ptr<engine::EventSystem> events;
    size_t bareHooks = 0;  // the engine's hooks before its systems hooked in
};

Stack Build() {
    Stack s;
    s.engine = std::make_unique<engine::Engine>();
    s.bareHooks = s.engine->hookCount();
    s.audio = std::make_unique<engine::AudioSystem>(
        engine::AudioSystem::Options{.output = engine::AudioSystem::Output::Offline});
    s.events = std::make_unique<engine::EventSystem>(*s.engine);
    return s;
}

}  // namespace

TEST(CurrentPointers, NeverOutliveWhatTheyPointAtWhateverTheOrderOfDeletion) {
    for (bool olderGoesFirst : {true, false}) {
        SCOPED_TRACE(olderGoesFirst ? "the older engine deleted first" : "the newer engine deleted first");
        Stack older = Build();
        Stack newer = Build();
        EXPECT_EQ(engine::Engine::Current(), newer.engine.get());
        EXPECT_EQ(engine::AudioSystem::Current(), newer.audio.get());
        EXPECT_EQ(engine::EventSystem::Current(), newer.events.get());

        Stack& first = olderGoesFirst ? older : newer;
        Stack& second = olderGoesFirst ? newer : older;
        // Each system unhooks from its own engine, current or not, so no hook calls a freed system.
        first.events.reset();
        first.audio.reset();
        EXPECT_EQ(first.engine->hookCount(), first.bareHooks);
        first.engine->Frame();
        engine::Engine* gone = first.engine.get();
        first.engine.reset();
        EXPECT_FALSE(engine::Engine::IsLive(gone));
        EXPECT_EQ(engine::Engine::Current(), second.engine.get());
        EXPECT_EQ(engine::AudioSystem::Current(), second.audio.get());
        EXPECT_EQ(engine::EventSystem::Current(), second.events.get());
        second.engine->Frame();

        // An engine deleted before its systems: they must not reach back into it.
        second.engine.reset();
        EXPECT_EQ(engine::Engine::Current(), nullptr);
        EXPECT_EQ(engine::AudioSystem::Current(), second.audio.get());
        second.events.reset();
        second.audio.reset();
        EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
        EXPECT_EQ(engine::EventSystem::Current(), nullptr);
    }
}

/*
 * Runs coroutine tasks on components and checks in which frame, and where within it, each one
 * resumes. Worker's coroutines write to a shared event list, where its LateUpdate entry marks the
 * position in the frame, so most expectations are whole event sequences. A task runs at once up to
 * its first unmet wait, and later steps need frames run by the fixture. The later tests cover the
 * ways a task ends: stop, deactivation, destruction and exception.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"

using coretest::Events;
using engine::Task;
using engine::TaskHandle;
using Strings = std::vector<std::string>;

namespace {

// Runs the tasks under test and records what they do in the shared event list.
class Worker : public coretest::Recorder {
  public:
    // Stays -1 until a timed wait has ended, so it also tells an unfinished wait from a finished
    // one.
    int frameAtEnd = -1;
    bool flag = false;
    // Handle of the task that stops itself. The test fills it in from StartTask, so the task may
    // read it only after its first suspension.
    TaskHandle own;

    Task Seconds(float s) {
        co_await engine::WaitSeconds(s);
        frameAtEnd = engine::Time::frameCount();
    }
    Task RealSeconds(float s) {
        co_await engine::WaitRealSeconds(s);
        frameAtEnd = engine::Time::frameCount();
    }
    // Logs tag0 at once and one more entry per frame, then the tag with "end" joined on: tag "s"
    // gives "send". With n = 0 it finishes without suspending. The tag is taken by value because
    // the coroutine outlives the caller's temporary string.
    Task Steps(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            Log((tag + std::to_string(i)).c_str());
            co_await engine::NextFrame();
        }
        Log((tag + "end").c_str());
    }
    Task EndOfFrameTwice() {
        co_await engine::EndOfFrame();
        Log("eof1");
        co_await engine::EndOfFrame();
        Log("eof2");
    }
    Task UntilFlag() {
        co_await engine::WaitUntil([this] { return flag; });
        Log("flag");
    }
    Task Poll(std::shared_ptr<engine::PollWait> p) {
        co_await engine::WaitPoll(std::move(p));
        Log("polled");
    }
    Task Await(engine::AsyncOperation* op) {
        co_await op;
        Log("op");
    }
    Task Child() {
        Log("child-begin");
        co_await engine::NextFrame();
        Log("child-end");
    }
    // Awaiting Child directly runs it as part of this task, without a StartTask of its own.
    Task Parent() {
        Log("parent-begin");
        co_await Child();
        Log("parent-after-child");
        co_await engine::NextFrame();
        Log("parent-end");
    }
    Task StopSelfThenWait() {
        // Gives StartTask time to return, so that own holds this task's handle before it is used.
        co_await engine::NextFrame();
        StopTask(own);
        Log("after-stop");
        co_await engine::NextFrame();
        Log("never");
    }
    // The parameter is by value so that the coroutine frame holds its own reference. Together with
    // the local, this lets the test see through use_count when the frame is destroyed.
    Task DestroyOwnObject(std::shared_ptr<int> alive) {
        // A local that goes with the frame, which is the point of the test.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        auto guard = alive;
        co_await engine::NextFrame();
        engine::Destroy(gameObject());
        Log("after-destroy");
        co_await engine::NextFrame();
        Log("never");
    }
    Task Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("task boom");
    }

  protected:
    // Empty overrides keep these callbacks out of the event list; only LateUpdate is wanted as a
    // marker.
    void Update() override {}
    void LateUpdate() override { Log("LateUpdate"); }
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
};

class TaskTest : public coretest::EngineTest {
  protected:
    // The object's name becomes the prefix of its logged events, such as "w.s0".
    Worker* NewWorker(const char* name = "w") {
        return engine::GameObject::Create(name)->AddComponent<Worker>();
    }
};

// Asks to wait n times, then reports that it is done. The value is compared before it is
// decremented, so with n = 2 the tests see 2, 1 and 0, and the third one ends the wait.
class Countdown : public engine::PollWait {
  public:
    explicit Countdown(int n) : left(n) {}
    bool keepWaiting() override { return left-- > 0; }
    int left;
};

TEST_F(TaskTest, StartRunsToTheFirstWaitAndNextFrameResumesBeforeLateUpdate) {
    auto* w = NewWorker();
    TaskHandle h = w->StartTask(w->Steps("s", 2));
    EXPECT_EQ(Events(), (Strings{"w.s0"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(2);
    // Each frame's task step comes before its LateUpdate: s1 in frame 1, then the end entry in
    // frame 2.
    EXPECT_EQ(Events(), (Strings{"w.s0", "w.s1", "w.LateUpdate", "w.send", "w.LateUpdate"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(w->taskCount(), 0);
}

struct SecondsCase {
    float seconds;
    int frame;  // frame count when the wait ends, started before frame 1 at 60 steps a second
};

// A wait ends on the first step at or past its length: 0.11 s is 6.6 steps and so takes 7, while
// 0.1 s takes exactly 6. A wait of zero still takes one frame.
TEST_F(TaskTest, SecondsWaitsEndOnTheExpectedStep) {
    for (SecondsCase c :
         {SecondsCase{0.1f, 6}, {0.0f, 1}, {1.0f / 60.0f, 1}, {0.5f, 30}, {0.11f, 7}, {2.0f, 120}}) {
        auto* w = NewWorker();
        w->StartTask(w->Seconds(c.seconds));
        // Set after the start, so that a wait ending without suspension would look unfinished and
        // fail the check below.
        w->frameAtEnd = -1;
        // All cases share one engine whose frame count keeps rising, so the result is measured
        // from here.
        int start = engine::Time::frameCount();
        // The limit keeps a wait that never ends from hanging the test; the longest case needs 120
        // frames.
        for (int i = 0; i < 200 && w->frameAtEnd < 0; ++i) engine.Frame();
        EXPECT_EQ(w->frameAtEnd - start, c.frame) << "wait of " << c.seconds << " s";
    }
}

TEST_F(TaskTest, TimeScaleZeroHoldsScaledWaitsButNotRealWaits) {
    auto* scaled = NewWorker("scaled");
    auto* real = NewWorker("real");
    scaled->StartTask(scaled->Seconds(0.1f));
    real->StartTask(real->RealSeconds(0.1f));
    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_EQ(real->frameAtEnd, 6);
    EXPECT_EQ(scaled->frameAtEnd, -1);
    engine::Time::SetTimeScale(1.0f);
    Frames(6);
    // Ten frozen frames add nothing to the scaled wait, which then needs its full 6 steps: 10 + 6
    // = 16.
    EXPECT_EQ(scaled->frameAtEnd, 16);
}

TEST_F(TaskTest, EndOfFrameResumesAfterRenderAndAgainInTheNextFrame) {
    auto* w = NewWorker();
    std::vector<std::string>* events = &Events();
    engine.AddPhaseHook(engine::Phase::Render, [events] { events->push_back("render"); });
    w->StartTask(w->EndOfFrameTwice());
    Frames(2);
    // The second wait begins at the end of frame 1 and must not be met by that same frame end.
    EXPECT_EQ(Events(), (Strings{"w.LateUpdate", "render", "w.eof1", "w.LateUpdate", "render", "w.eof2"}));
}

TEST_F(TaskTest, ConditionsAreTestedWhenAwaitedThenOncePerFrame) {
    auto* w = NewWorker();
    w->flag = true;
    w->StartTask(w->UntilFlag());
    EXPECT_EQ(Events(), (Strings{"w.flag"}));  // met at once: no suspension
    Events().clear();

    w->flag = false;
    w->StartTask(w->UntilFlag());
    auto poll = std::make_shared<Countdown>(2);
    w->StartTask(w->Poll(poll));  // tested now (1 left), then in frames 1 and 2
    Frames(1);
    w->flag = true;
    Frames(1);
    // Both waits end in frame 2, and the flag comes first because its wait began first.
    EXPECT_EQ(Events(), (Strings{"w.LateUpdate", "w.flag", "w.polled", "w.LateUpdate"}));
}

TEST_F(TaskTest, AsyncOperationResumesTheFrameAfterItCompletes) {
    auto* w = NewWorker();
    auto* op = engine::AsyncOperation::Create();
    w->StartTask(w->Await(op));
    Frames(1);
    op->Complete();
    // Completing the operation between frames does not resume the waiter by itself; that happens
    // in the next frame.
    EXPECT_EQ(Events(), (Strings{"w.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"w.LateUpdate", "w.op", "w.LateUpdate"}));
    Events().clear();
    w->StartTask(w->Await(op));  // already done: no wait
    EXPECT_EQ(Events(), (Strings{"w.op"}));
}

TEST_F(TaskTest, NestedTaskRunsAtOnceAndResumesItsParentInTheSameStep) {
    auto* w = NewWorker();
    w->StartTask(w->Parent());
    EXPECT_EQ(Events(), (Strings{"w.parent-begin", "w.child-begin"}));
    Frames(2);
    // The child's end and the parent's next lines fall in frame 1, before LateUpdate. The parent's
    // own NextFrame begins during that frame, so it holds until frame 2.
    EXPECT_EQ(Events(), (Strings{"w.parent-begin", "w.child-begin", "w.child-end", "w.parent-after-child",
                                 "w.LateUpdate", "w.parent-end", "w.LateUpdate"}));
}

TEST_F(TaskTest, WaitsResumeInTheOrderTheyBegan) {
    auto* a = NewWorker("a");
    auto* b = NewWorker("b");
    // The object created second starts first. Tasks then resume as b, a, while LateUpdate still
    // runs as a, b, which shows that the two orders are independent.
    b->StartTask(b->Steps("x", 2));
    a->StartTask(a->Steps("y", 2));
    Events().clear();
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"b.x1", "a.y1", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(TaskTest, StopIsHarmlessOnFinishedStaleAndEmptyHandles) {
    auto* w = NewWorker();
    TaskHandle first = w->StartTask(w->Steps("a", 0));  // finishes at once
    // A finished task leaves its handle filled in: empty tells whether a handle refers to a task,
    // not whether that task is over.
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(first.IsRunning());
    TaskHandle second = w->StartTask(w->Steps("b", 3));  // reuses the freed slot
    EXPECT_EQ(second.slot(), first.slot());
    TaskHandle stale = first;
    // The stale handle has the same slot as the running task, so the slot alone must not decide
    // what is stopped. StopTask clears the handle it is given, here a copy of first.
    w->StopTask(stale);
    EXPECT_TRUE(stale.empty());
    EXPECT_TRUE(second.IsRunning());
    TaskHandle none;
    w->StopTask(none);
    w->StopTask(second);
    EXPECT_TRUE(second.empty());
    Events().clear();
    Frames(1);
    EXPECT_EQ(Events(), (Strings{"w.LateUpdate"}));
}

TEST_F(TaskTest, DeactivationEndsTasksForGoodAndInactiveObjectsStartNothing) {
    auto* w = NewWorker();
    TaskHandle h = w->StartTask(w->Steps("s", 5));
    w->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    w->gameObject()->SetActive(true);
    Frames(2);
    // Activating the object again does not bring the task back.
    EXPECT_EQ(coretest::EventsOf("s1"), Strings{});

    w->gameObject()->SetActive(false);
    // Starting on an inactive object gives an empty handle, and the body does not even reach its
    // first log line.
    TaskHandle none = w->StartTask(w->Steps("t", 1));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(coretest::EventsOf("t0"), Strings{});
}

// In contrast to deactivating the object, disabling only the component lets a task run to its end.
TEST_F(TaskTest, DisablingTheComponentKeepsItsTasks) {
    auto* w = NewWorker();
    TaskHandle h = w->StartTask(w->Steps("s", 1));
    w->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(coretest::EventsOf("send").size(), 1u);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, TaskStoppingItselfCarriesOnToItsNextWait) {
    auto* w = NewWorker();
    w->own = w->StartTask(w->StopSelfThenWait());
    Frames(1);
    // A running coroutine cannot be cut off in the middle, so the line after StopTask still runs.
    // The task is dropped at its next suspension, before "never" can be logged.
    EXPECT_EQ(coretest::EventsOf("after-stop").size(), 1u);
    EXPECT_TRUE(w->own.empty());
    Frames(2);
    EXPECT_EQ(coretest::EventsOf("never"), Strings{});
    EXPECT_EQ(w->taskCount(), 0);
}

TEST_F(TaskTest, TaskDestroyingItsObjectCarriesOnAndItsFrameGoesAtTheNextSuspension) {
    auto* w = NewWorker();
    auto alive = std::make_shared<int>(1);
    w->StartTask(w->DestroyOwnObject(alive));
    // The test's own pointer is the third reference.
    EXPECT_EQ(alive.use_count(), 3);  // the parameter and the local
    Frames(1);
    EXPECT_EQ(coretest::EventsOf("after-destroy").size(), 1u);
    EXPECT_EQ(alive.use_count(), 1);  // frame destroyed when it suspended
    Frames(1);
    EXPECT_EQ(coretest::EventsOf("never"), Strings{});
}

TEST_F(TaskTest, StopAllTasksAndDestroyStopEveryTaskOfTheComponent) {
    auto* w = NewWorker();
    auto* other = NewWorker("other");
    TaskHandle a = w->StartTask(w->Steps("a", 3));
    TaskHandle b = w->StartTask(w->Steps("b", 3));
    // The coroutine reads w's members but belongs to the component that started it, so
    // w->StopAllTasks must leave it running.
    TaskHandle c = other->StartTask(w->Steps("c", 3));  // runs on other's component
    w->StopAllTasks();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    engine::Destroy(other->gameObject());
    EXPECT_FALSE(c.IsRunning());  // stops at once, not at the frame end
}

TEST_F(TaskTest, ExceptionEndsTheTaskWithALogLine) {
    engine::LogCapture log;
    // Keeps the expected error off the console while the capture still receives it; it is switched
    // back on once the frame has run.
    engine::Log::SetStderrEnabled(false);
    auto* w = NewWorker();
    TaskHandle h = w->StartTask(w->Throws());
    Frames(1);
    engine::Log::SetStderrEnabled(true);
    EXPECT_FALSE(h.IsRunning());
    // The exception does not leave Frames: its text ends up in the log and the task counts as
    // finished.
    EXPECT_TRUE(log.Contains("task boom"));
}

}  // namespace

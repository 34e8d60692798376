/*
 * Pins which lifecycle calls a component gets, in which order and in which frame, including what
 * happens when callbacks create, disable or destroy objects midway. Recorders append "object.Call"
 * to one shared event list, and tests often clear it after set-up so that only the step under test
 * remains. Awake and OnEnable come at once on an active object, Start waits for the next Start
 * step, and destruction waits for the frame end. The teardown tests build their own engine in an
 * inner scope, so its destructor runs before the list is checked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "engine/time/Time.h"

using coretest::Events;
using coretest::EventsOf;
using coretest::Recorder;
using engine::GameObject;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public coretest::EngineTest {};

// Creates a child object with a Recorder from its Start.
class Spawner : public Recorder {
  protected:
    // The object is made while the Start step is still running, so its own Start is picked up by
    // that same step.
    void Start() override {
        Recorder::Start();
        GameObject::Create("spawned")->AddComponent<Recorder>();
    }
};

// Adds a Recorder to a new object from its Update.
class LateAdder : public Recorder {
  public:
    // Limits the test to one added object; without it every frame would add another.
    bool done = false;

  protected:
    void Update() override {
        Recorder::Update();
        if (done) return;
        done = true;
        GameObject::Create("late")->AddComponent<Recorder>();
    }
};

// Logs its Update before throwing, so the event list proves that the call was made.
class Thrower : public Recorder {
  protected:
    void Update() override {
        Recorder::Update();
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, FullOrderOfOneComponent) {
    auto* r = Make("a");
    EXPECT_EQ(Events(), (Strings{"a.Awake", "a.OnEnable"}));  // at once for an active object
    Frames(1);
    engine::Destroy(r->gameObject());
    EXPECT_EQ(Events().size(), 5u);  // nothing more until the frame end
    Frames(1);
    // The second frame adds only OnDisable and OnDestroy: an object marked for destruction gets no
    // further Update, although it exists until the frame end.
    EXPECT_EQ(Events(), (Strings{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                 "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringStartStartsAndUpdatesInTheSameFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    // All Starts, including that of the spawned object, finish before the first Update, so both
    // objects update in this frame, in creation order.
    EXPECT_EQ(Events(), (Strings{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawned.Awake",
                                 "spawned.OnEnable", "spawned.Start", "spawner.Update", "spawned.Update",
                                 "spawner.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedAfterStartStepWaitsForTheNextFrame) {
    GameObject::Create("adder")->AddComponent<LateAdder>();
    Frames(1);
    // late was made during Update, after this frame's Start step. Since a component never updates
    // before its Start, it is left out of the rest of the frame.
    EXPECT_EQ(EventsOf("Update"), (Strings{"adder.Update"}));
    EXPECT_EQ(EventsOf("LateUpdate"), (Strings{"adder.LateUpdate"}));
    EXPECT_EQ(EventsOf("Start"), (Strings{"adder.Start"}));
    Events().clear();
    Frames(1);
    EXPECT_EQ(Events(),
              (Strings{"late.Start", "adder.Update", "late.Update", "adder.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ReenabledDuringUpdateSkipsLateUpdateOfThatFrame) {
    auto* a = Make("a");
    Frames(1);
    Events().clear();
    // The Tweens phase falls between Update and LateUpdate, so the component is switched off and
    // on again exactly between the two.
    int hook = engine.AddPhaseHook(engine::Phase::Tweens, [a] {
        a->SetEnabled(false);
        a->SetEnabled(true);
    });
    Frames(1);
    // The component is enabled again by the time LateUpdate runs, but enabling it anew makes it
    // wait for the next frame.
    EXPECT_EQ(Events(), (Strings{"a.Update", "a.OnDisable", "a.OnEnable"}));
    engine.RemovePhaseHook(hook);
    Events().clear();
    Frames(1);
    EXPECT_EQ(EventsOf("LateUpdate"), (Strings{"a.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveRunsOverTheSubTreeAndAwakeOnce) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    auto* hidden = Make("h", child->transform());
    hidden->gameObject()->SetActive(false);  // OnDisable: it had an OnEnable
    Events().clear();

    parent->gameObject()->SetActive(false);
    // h was inactive already and had its OnDisable then, so it gets no second one.
    EXPECT_EQ(Events(), (Strings{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // activeSelf is the object's own flag and is untouched by the parent; activeInHierarchy also
    // depends on the ancestors.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    Events().clear();

    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Events(), (Strings{"p.OnEnable", "c.OnEnable"}));  // no second Awake; h stays inactive
    Events().clear();
    parent->gameObject()->SetActive(true);  // no change, no calls
    EXPECT_TRUE(Events().empty());
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationAndDisabledComponentGetsNoOnEnable) {
    auto* go = GameObject::Create("x");
    go->SetActive(false);
    auto* on = go->AddComponent<Recorder>();
    auto* off = go->AddComponent<Recorder>();
    off->SetEnabled(false);
    EXPECT_TRUE(Events().empty());
    go->SetActive(true);
    // The first two entries belong to on, the last to off: each component finishes its calls
    // before the next one begins, and being disabled withholds OnEnable but not Awake.
    EXPECT_EQ(Events(), (Strings{"x.Awake", "x.OnEnable", "x.Awake"}));
    Frames(1);
    EXPECT_EQ(EventsOf("Update").size(), 1u);  // only the enabled one
    (void)on;
    Events().clear();
    off->SetEnabled(true);
    EXPECT_EQ(Events(), (Strings{"x.OnEnable"}));
    Frames(1);
    // on had its Start in the earlier frame, before the list was cleared, so the single Start here
    // is off's.
    EXPECT_EQ(EventsOf("Start").size(), 1u);  // the late one starts now
}

TEST_F(LifecycleTest, UpdatesRunInSceneOrderThenCreationOrder) {
    engine::SceneManagement::RegisterBuildScene(
        1, "Lobby", [](engine::Scene&) { GameObject::Create("lobby")->AddComponent<Recorder>(); });
    auto* keep = Make("keep");
    engine::SceneManagement::DontDestroyOnLoad(keep->gameObject());
    engine::SceneManagement::LoadSceneAsync("Lobby");
    Frames(1);
    Make("boot1");
    Make("boot2");
    Frames(1);  // the Lobby scene is built at the end of this frame
    Events().clear();
    Frames(1);
    // keep was created first but updates last, so DontDestroyOnLoad places it behind the loaded
    // scenes. Scene order comes first, and creation order counts only within a scene, as with
    // boot1 and boot2.
    EXPECT_EQ(EventsOf("Update"), (Strings{"boot1.Update", "boot2.Update", "lobby.Update", "keep.Update"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    // Keeps the expected error off the console; the capture still receives it. Output is switched
    // back on before the checks so that it does not stay off for later tests.
    engine::Log::SetStderrEnabled(false);
    GameObject::Create("t")->AddComponent<Thrower>();
    Make("after");
    Frames(1);
    engine::Log::SetStderrEnabled(true);
    // after comes behind the throwing component and is still updated, so an exception ends only
    // the call that threw it.
    EXPECT_EQ(EventsOf("Update"), (Strings{"t.Update", "after.Update"}));
    EXPECT_TRUE(log.Contains("t.Update threw: boom"));
}

TEST_F(LifecycleTest, PauseReachesEnabledComponentsAndStopsFrames) {
    Make("a");
    auto* off = Make("b");
    off->SetEnabled(false);
    Frames(1);
    Events().clear();
    engine.ApplicationPause(true);
    engine.ApplicationPause(true);  // repeated: ignored
    Frames(3);                      // no frame runs while paused
    engine.ApplicationPause(false);
    // b is disabled and hears neither call, and the repeated pause adds no second a.Pause.
    EXPECT_EQ(Events(), (Strings{"a.Pause", "a.Resume"}));
    EXPECT_EQ(engine::Time::frameCount(), 1);
}

TEST_F(LifecycleTest, QuitRunsBeforeTheShutdownDisablesAndDestroys) {
    Make("a");
    Frames(1);
    Events().clear();
    engine.ApplicationQuit();
    // The shutdown takes place inside ApplicationQuit itself, without waiting for a frame end.
    EXPECT_EQ(Events(), (Strings{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
    Frames(1);
    // Still the same three events: a frame asked for after quitting calls nothing.
    EXPECT_EQ(Events().size(), 3u);
    EXPECT_TRUE(engine.hasQuit());
}

TEST(EngineTeardown, DestructorDisablesAndDestroysEverythingAndClearsCurrent) {
    Events().clear();
    {
        engine::Engine e;
        auto* p = GameObject::Create("p")->AddComponent<Recorder>();
        GameObject::Create("c", p->transform())->AddComponent<Recorder>();
        // Must leave no trace in the expected list: templates get no calls at teardown either.
        GameObject::CreateTemplate("tmpl")->AddComponent<Recorder>();
        e.Frame();
        Events().clear();
    }
    // The whole tree is disabled before anything in it is destroyed, so p's OnDestroy comes after
    // c's OnDisable.
    EXPECT_EQ(Events(), (Strings{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    Events().clear();
}

}  // namespace

namespace {

class LateTasker : public coretest::Recorder {
  public:
    engine::Task Wait() {
        // Never finishes, so the task is still suspended when the engine is destroyed and has to
        // be ended by the teardown.
        for (;;) co_await engine::NextFrame();
    }
};

TEST(EngineTeardown, ObjectsAndTasksMadeAfterQuitAreStillTornDown) {
    Events().clear();
    {
        engine::Engine e;
        e.ApplicationQuit();
        // Objects made after quitting still get Awake and OnEnable at once. The shutdown has
        // already run by then, so the destructor must tear down again for what came later.
        auto* t = GameObject::Create("late")->AddComponent<LateTasker>();
        t->StartTask(t->Wait());
    }
    EXPECT_EQ(Events(), (Strings{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
    Events().clear();
}

}  // namespace

namespace {

class SelfDestroyInAwake : public Recorder {
  protected:
    void Awake() override {
        Recorder::Awake();
        engine::Destroy(gameObject());
    }
};

class DeactivateParentOnEnable : public Recorder {
  protected:
    void OnEnable() override {
        Recorder::OnEnable();
        // Needs a parent object. It switches off the tree whose activation is still in progress.
        transform()->parent()->gameObject()->SetActive(false);
    }
};

class ReentryTest : public coretest::EngineTest {};

TEST_F(ReentryTest, AwakeDestroyingItsObjectGetsNoOnEnableButItsOnDestroy) {
    auto* go = GameObject::Create("x");
    go->AddComponent<SelfDestroyInAwake>();
    go->AddComponent<Recorder>();  // added to a destroyed object: no calls
    Frames(1);
    // Teardown calls mirror those that were made: Awake ran, so OnDestroy follows, but without an
    // OnEnable there is no OnDisable. The second Recorder adds nothing.
    EXPECT_EQ(Events(), (Strings{"x.Awake", "x.OnDestroy"}));
}

TEST_F(ReentryTest, OnEnableDeactivatingTheParentStopsTheActivationOfLaterChildren) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject::Create("first", root->transform())->AddComponent<DeactivateParentOnEnable>();
    // Must be created after first, because the test depends on this sibling's turn coming once the
    // parent is inactive again.
    GameObject::Create("second", root->transform())->AddComponent<Recorder>();
    root->SetActive(true);
    // first gets its OnDisable at once, from within its own OnEnable. second is not reached and so
    // does not even get Awake.
    EXPECT_EQ(Events(), (Strings{"first.Awake", "first.OnEnable", "first.OnDisable"}));
    EXPECT_FALSE(root->activeSelf());
    Frames(1);
    EXPECT_EQ(EventsOf("Start"), Strings{});
}

}  // namespace

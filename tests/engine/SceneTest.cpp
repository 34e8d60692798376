/*
 * Steps the engine frame by frame and checks when scenes are built, started and destroyed. The
 * fixtures register builder functions under an index and a name, load the boot scene and clear the
 * event list; a test then asks for loads or unloads and runs frames. Recorder components write
 * their lifecycle calls to the list behind Events(), so comparing it checks order as well as
 * content. Load and unload requests are carried out at the end of a frame or in a start-up pass,
 * not inside the call, so the number of frames stepped matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManagement.h"
#include "engine/time/Time.h"

using coretest::Events;
using coretest::EventsOf;
using coretest::Recorder;
using engine::GameObject;
using engine::Scene;
using engine::SceneManagement;
using Strings = std::vector<std::string>;

namespace {

// Forever has no exit of its own, so its ticks end only when the task is stopped from outside. The
// handle is kept so that a test can ask whether it still runs.
class Ticker : public Recorder {
  public:
    engine::TaskHandle task;
    engine::Task Forever() {
        for (;;) {
            Log("tick");
            co_await engine::NextFrame();
        }
    }
};

// Each test begins with the boot object awake and enabled but not yet started: its Awake and
// OnEnable are cleared from the list here, and boot.Start shows up in the first frame.
class SceneTest : public coretest::EngineTest {
  protected:
    SceneTest() {
        SceneManagement::RegisterBuildScene(
            0, "Boot", [](Scene&) { GameObject::Create("boot")->AddComponent<Recorder>(); });
        SceneManagement::RegisterBuildScene(1, "Lobby", [](Scene& s) {
            auto* root = s.CreateGameObject("lobby");
            root->AddComponent<Recorder>();
            GameObject::Create("lobbyChild", root->transform())->AddComponent<Recorder>();
        });
        // An object created without a parent inside a builder belongs to the scene being built,
        // even though an additive load leaves Boot active. The unload test relies on this when it
        // expects game.OnDestroy.
        SceneManagement::RegisterBuildScene(
            2, "Game", [](Scene&) { GameObject::Create("game")->AddComponent<Ticker>(); });
        EXPECT_TRUE(SceneManagement::LoadBootScene());
        Events().clear();
    }
};

TEST_F(SceneTest, AdditiveLoadCompletesInALaterFrameThenCallbackThenStart) {
    engine::AsyncOperation* op = SceneManagement::LoadSceneAsync("Lobby");
    ASSERT_NE(op, nullptr);
    // The callback writes to the same list as the recorders, which places the completion after the
    // new scene's Awake and OnEnable and before its Start.
    std::vector<std::string>* events = &Events();
    op->AddCompleted([events](engine::AsyncOperation*) { events->push_back("completed"); });
    Frames(1);  // requested before frame 1: built at its end
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Events(), (Strings{"boot.Start", "boot.Update", "boot.LateUpdate", "lobby.Awake",
                                 "lobby.OnEnable", "lobbyChild.Awake", "lobbyChild.OnEnable", "completed"}));
    Events().clear();
    Frames(1);
    // All Starts come before the first Update, and every object's Update comes before any
    // LateUpdate. Within a phase the order is by scene, then parent before child.
    EXPECT_EQ(Events(),
              (Strings{"lobby.Start", "lobbyChild.Start", "boot.Update", "lobby.Update", "lobbyChild.Update",
                       "boot.LateUpdate", "lobby.LateUpdate", "lobbyChild.LateUpdate"}));
    EXPECT_EQ(SceneManagement::sceneCount(), 2);
    EXPECT_EQ(SceneManagement::GetActiveScene()->name(), "Boot");  // additive loads keep the active scene
    EXPECT_EQ(SceneManagement::LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, LoadRequestedDuringAFrameWaitsForTheNextFrameEnd) {
    engine::AsyncOperation* op = nullptr;
    // Input runs inside the frame, so this request is made after the frame has begun. It misses
    // that frame's end, while a request made between frames is finished by the very next one.
    int hook =
        engine.AddPhaseHook(engine::Phase::Input, [&op] { op = SceneManagement::LoadSceneAsync("Lobby"); });
    Frames(1);
    // Left in place, the hook would ask again in the second frame and replace op with a newer
    // request, so the last check would look at the wrong one.
    engine.RemovePhaseHook(hook);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, UnloadStopsTasksAtOnceDestroysAtTheFrameEndAndRestoresTheBootScene) {
    SceneManagement::LoadSceneAsync("Game");
    Frames(1);
    Scene* game = SceneManagement::GetSceneByName("Game");
    ASSERT_NE(game, nullptr);
    // Makes Game active so that its unload has to hand the active role back to Boot.
    EXPECT_TRUE(SceneManagement::SetActiveScene(game));
    auto* ticker = engine::FindFirstActive<Ticker>();
    ticker->task = ticker->StartTask(ticker->Forever());
    // Drops whatever starting the task logged, so any tick found later would mean it ran on after
    // the unload.
    Events().clear();

    engine::AsyncOperation* op = SceneManagement::UnloadSceneAsync("Game");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(ticker->task.IsRunning());
    EXPECT_EQ(SceneManagement::UnloadSceneAsync("Game"), nullptr);  // already unloading
    EXPECT_EQ(SceneManagement::GetActiveScene()->name(), "Boot");
    // The ticker still exists at this point, with no OnDisable or OnDestroy sent, but searches
    // already pass over a scene that is unloading.
    EXPECT_EQ(engine::FindFirstActive<Ticker>(), nullptr);
    EXPECT_TRUE(Events().empty());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(EventsOf("OnDestroy"), (Strings{"game.OnDestroy"}));
    EXPECT_EQ(EventsOf("tick"), Strings{});
    EXPECT_FALSE(game->isLoaded());
    EXPECT_EQ(SceneManagement::sceneCount(), 1);
    EXPECT_EQ(SceneManagement::UnloadSceneAsync("Game"), nullptr);  // not loaded
}

TEST_F(SceneTest, BootAndPersistentScenesCannotBeUnloaded) {
    engine::LogCapture log;
    // Keeps the refused unloads from printing to the test output; it is switched back on below for
    // the tests that follow.
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(SceneManagement::UnloadSceneAsync("Boot"), nullptr);
    EXPECT_EQ(SceneManagement::UnloadSceneAsync("DontDestroyOnLoad"), nullptr);
    engine::Log::SetStderrEnabled(true);
    EXPECT_FALSE(SceneManagement::SetActiveScene(SceneManagement::GetPersistentScene()));
}

TEST_F(SceneTest, SingleReloadKeepsThePersistentObjectAndRebuildsTheBootScene) {
    auto* main = GameObject::Create("main")->AddComponent<Recorder>();
    SceneManagement::DontDestroyOnLoad(main->gameObject());
    auto* tmpl = GameObject::CreateTemplate("tmpl");
    SceneManagement::LoadSceneAsync("Lobby");
    // The first frame builds Lobby at its end and the second runs its Start, so the reload has to
    // tear down objects that are fully running.
    Frames(2);
    engine::Time::SetTimeScale(0.5f);
    Events().clear();

    // Unlike LoadSceneAsync, a LoadScene call made during Input takes effect at the end of the
    // same frame. The hook is removed afterwards, or the next frame would reload once more.
    int hook = engine.AddPhaseHook(engine::Phase::Input, [] { SceneManagement::LoadScene(0); });
    Frames(1);
    engine.RemovePhaseHook(hook);
    // Old objects: OnDisable then OnDestroy, root by root in pre-order; then the new boot scene.
    auto late = std::find(Events().begin(), Events().end(), "main.LateUpdate");
    // The persistent scene runs last, so main.LateUpdate closes the frame's normal phases and
    // everything after it comes from the scene change. No main event may follow it, which shows
    // the object was left alone.
    ASSERT_NE(late, Events().end());
    EXPECT_EQ(Strings(late + 1, Events().end()),
              (Strings{"boot.OnDisable", "boot.OnDestroy", "lobby.OnDisable", "lobbyChild.OnDisable",
                       "lobby.OnDestroy", "lobbyChild.OnDestroy", "boot.Awake", "boot.OnEnable"}));
    // The persistent scene is not counted, though main still lives in it.
    EXPECT_EQ(SceneManagement::sceneCount(), 1);
    EXPECT_EQ(SceneManagement::GetActiveScene()->name(), "Boot");
    EXPECT_EQ(SceneManagement::GetSceneByName("Lobby"), nullptr);
    EXPECT_FALSE(main->isDestroyed());
    EXPECT_FALSE(tmpl->isDestroyed());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    Events().clear();
    Frames(1);
    // The rebuilt boot object is new and gets a Start; main had its own before the reload and must
    // not get a second.
    EXPECT_EQ(EventsOf("Start"), (Strings{"boot.Start"}));
    EXPECT_EQ(EventsOf("Update"), (Strings{"boot.Update", "main.Update"}));
}

TEST_F(SceneTest, ParentlessObjectsGoToTheActiveSceneAndQueriesSeeEveryScene) {
    SceneManagement::LoadSceneAsync("Game");
    Frames(1);
    Scene* game = SceneManagement::GetSceneByName("Game");
    SceneManagement::SetActiveScene(game);
    auto* made = GameObject::Create("made");
    EXPECT_EQ(made->scene(), game);
    auto* kept = GameObject::Create("kept")->AddComponent<Ticker>();
    SceneManagement::DontDestroyOnLoad(kept->gameObject());
    // One Ticker came from Game's builder and the other now sits in the persistent scene, so a
    // search limited to the active scene would find just one.
    EXPECT_EQ(engine::FindAll<Ticker>().size(), 2u);
    EXPECT_EQ(engine::FindAll<Ticker>().back(), kept);  // the persistent scene comes last
    EXPECT_EQ(SceneManagement::GetSceneAt(1), game);
}

// A Recorder that runs an action at its Start: a scene that loads the next one.
class StartAction : public Recorder {
  public:
    // Set by the builder right after AddComponent, which is early enough because Start runs in a
    // later step than the build. It may stay empty.
    std::function<void()> action;

  protected:
    void Start() override {
        // Logs first, so the Start entry stands ahead of anything the action causes.
        Recorder::Start();
        if (action) action();
    }
};

// A boot scene that loads "First", whose start unloads itself and then loads
// "Second", as a game's boot, loading and title scenes do.
class StartUpTest : public coretest::EngineTest {
  protected:
    StartUpTest() {
        SceneManagement::RegisterBuildScene(0, "Boot", [](Scene&) {
            GameObject::Create("boot")->AddComponent<StartAction>()->action = [] {
                SceneManagement::LoadSceneAsync("First");
            };
        });
        SceneManagement::RegisterBuildScene(1, "First", [](Scene& s) {
            s.CreateGameObject("first")->AddComponent<StartAction>()->action = [] {
                // The result is used without a null check: First is loaded and is not the boot
                // scene, so the unload is accepted. Second is asked for only once First is gone.
                SceneManagement::UnloadSceneAsync("First")->AddCompleted(
                    [](engine::AsyncOperation*) { SceneManagement::LoadSceneAsync("Second"); });
            };
        });
        SceneManagement::RegisterBuildScene(
            2, "Second", [](Scene& s) { s.CreateGameObject("second")->AddComponent<Recorder>(); });
        EXPECT_TRUE(SceneManagement::LoadBootScene());
        Events().clear();
    }
};

TEST_F(StartUpTest, RunsTheStartsAndTheSceneLoadsTheyAskForBeforeTheFirstFrame) {
    // Counts passes. Two take it from boot.Start to first.OnDestroy, as the next test shows, and
    // two more build and start Second.
    EXPECT_EQ(engine.RunStartUp(), 4);
    EXPECT_EQ(Events(),
              (Strings{"boot.Start", "first.Awake", "first.OnEnable", "first.Start", "first.OnDisable",
                       "first.OnDestroy", "second.Awake", "second.OnEnable", "second.Start"}))
        << "no Update, no frame";
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(SceneManagement::GetSceneByName("First"), nullptr);
    ASSERT_NE(SceneManagement::GetSceneByName("Second"), nullptr);
    Events().clear();
    Frames(1);
    // No Start appears here, because start-up already ran them and a frame must not repeat them.
    EXPECT_EQ(Events(), (Strings{"boot.Update", "second.Update", "boot.LateUpdate", "second.LateUpdate"}))
        << "the first frame runs them as started";
    EXPECT_EQ(engine.RunStartUp(), 0) << "only before the first frame";
}

TEST_F(StartUpTest, StopsAfterItsPassesAndLeavesTheRestToTheFrames) {
    // The limit falls just after First is destroyed, when its completion callback has asked for
    // Second. That request must stay queued for the frames to carry out, not be dropped.
    EXPECT_EQ(engine.RunStartUp(2), 2);
    EXPECT_EQ(Events(), (Strings{"boot.Start", "first.Awake", "first.OnEnable", "first.Start",
                                 "first.OnDisable", "first.OnDestroy"}));
    EXPECT_EQ(SceneManagement::GetSceneByName("Second"), nullptr) << "asked for, not built yet";
    Frames(3);
    EXPECT_NE(SceneManagement::GetSceneByName("Second"), nullptr) << "the frames go on from there";
}

}  // namespace

// What is finished is freed: operations a frame after they finish (unless kept),
// scenes a frame after their removal, a reload's leftovers at once.
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManagement.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"

using engine::GameObject;
using engine::Scene;
using engine::SceneManagement;

namespace {

// Makes another object like itself whenever it is disabled: a reload never runs out of them.
class Breeder : public engine::Behaviour {
  protected:
    void OnDisable() override { GameObject::Create("bred")->AddComponent<Breeder>(); }
};

class Waiter : public engine::Behaviour {
  public:
    bool resumed = false;
    engine::Task WaitFor(engine::AsyncOperation* op) {
        co_await op;
        resumed = op->isDone();
    }
};

class FinishedThings : public coretest::EngineTest {
  protected:
    FinishedThings() {
        SceneManagement::RegisterBuildScene(0, "Boot", [](Scene&) { GameObject::Create("boot"); });
        SceneManagement::RegisterBuildScene(1, "Lobby", [](Scene& s) { s.CreateGameObject("lobby"); });
        SceneManagement::RegisterBuildScene(
            2, "Breeding", [](Scene&) { GameObject::Create("breeder")->AddComponent<Breeder>(); });
        EXPECT_TRUE(SceneManagement::LoadBootScene());
    }
};

}  // namespace

TEST_F(FinishedThings, AFinishedOperationLivesOneMoreFrameUnlessKeptOrAwaited) {
    const size_t before = engine.operationCount();
    engine::AsyncOperation* polled = engine::AsyncOperation::Create();
    engine::AsyncOperation* kept = engine::AsyncOperation::Create();
    std::shared_ptr<engine::AsyncOperation> keep = kept->Keep();
    engine::AsyncOperation* awaited = engine::AsyncOperation::Create();
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartTask(waiter->WaitFor(awaited));
    EXPECT_EQ(engine.operationCount(), before + 3);

    polled->Complete();
    kept->Complete();
    Frames(1);
    EXPECT_TRUE(polled->isDone()) << "a poll in the frame after it finished still reads it";
    EXPECT_EQ(engine.operationCount(), before + 3);
    Frames(1);
    EXPECT_EQ(engine.operationCount(), before + 1) << "only the pending one is held";
    EXPECT_TRUE(keep->isDone());

    // An operation a task waits for stays valid until the task has read it.
    awaited->Complete();
    Frames(3);
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(engine.operationCount(), before);
}

TEST_F(FinishedThings, UnloadedScenesAreFreedAFrameAfterTheirRemoval) {
    Frames(2);  // the scene the engine started with, replaced by the boot scene, goes first
    const size_t bootOnly = engine.scenes().heldSceneCount();
    EXPECT_EQ(bootOnly, 1u);
    for (int round = 0; round < 5; ++round) {
        ASSERT_NE(SceneManagement::LoadSceneAsync("Lobby"), nullptr);
        Frames(1);
        ASSERT_NE(SceneManagement::GetSceneByName("Lobby"), nullptr);
        ASSERT_NE(SceneManagement::UnloadSceneAsync("Lobby"), nullptr);
        Frames(1);
        EXPECT_EQ(SceneManagement::GetSceneByName("Lobby"), nullptr);
    }
    Frames(2);
    EXPECT_EQ(engine.scenes().heldSceneCount(), bootOnly);
}

TEST_F(FinishedThings, AReloadDestroysWhatItsLastRoundLeftAliveAndSaysSo) {
    SceneManagement::LoadScene(2);
    Frames(2);
    ASSERT_NE(SceneManagement::GetSceneByName("Breeding"), nullptr);

    engine::LogCapture log;
    SceneManagement::LoadScene(0);
    Frames(2);
    EXPECT_TRUE(log.Contains("Scene reload:")) << "the leftovers are logged";
    // Only the new boot scene's object is left: no object lives on in the dead scene.
    EXPECT_EQ(engine.world().objectCount(), 1u);
    ASSERT_EQ(SceneManagement::sceneCount(), 1);
    Scene* boot = SceneManagement::GetSceneByName("Boot");
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(boot->rootCount(), 1);
}

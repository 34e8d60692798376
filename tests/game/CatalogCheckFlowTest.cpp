// The start-up catalog check as the game runs it: ResourceManager::CheckCatalog's
// closing lines and real outcome, Main's web-request hook, and the restart that an
// unreachable content server causes at most once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "GameTestEnv.h"
#include "content/scenes/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Destroy.h"
#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "game/Login/SyncLocalAddressable.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestContent.h"

namespace {

using BasePlatform::BaseSystem::Main;
using engine::Assets;

// The one address that both the local and the published catalog carry, so its text shows which
// version is in effect.
constexpr const char* kHello = "Assets/01BuiltInAssets/Texts/Hello.txt";

// Steps frames until cond() holds or 10 s of real time pass (workers run in real time).
bool StepUntil(const std::function<void()>& frame, const std::function<bool()>& cond) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline uses real time because the workers do not follow the game's frame clock; the
    // short sleep leaves them room to run.
    while (!cond() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more, so success on the very last frame still counts.
    return cond();
}

// Adds nothing to Behaviour; it is there to own the task that a test starts.
class Runner : public engine::Behaviour {};

// Opens a small local catalog for each test and lets a test publish a newer one. Without a call to
// SetContentServer the check runs offline.
class CheckCatalogTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        ASSERT_TRUE(
            Assets::Open(testcontent::WriteContent(local.Path(), {{kHello, {"Hello.txt", "hello"}}})));
        Assets::SetCacheFolder(cache.Path().string());
        // Shorter timeouts than those TearDown restores, so a failing connection is reported well
        // within StepUntil's ten seconds.
        Assets::SetNetworkTimeouts(500, 2000);
    }
    void TearDown() override {
        // Assets keeps its settings in static state, so whatever a test changed has to be put back
        // or it would leak into the next one.
        Assets::SetContentServer("");
        Assets::SetCacheFolder("");
        Assets::SetNetworkTimeouts(5000, 15000);
        Assets::Close();
        GameTestEnv::TearDown();
    }
    // The catalog always describes "hello, again", then the file itself is overwritten with the
    // served text. Passing any other text gives a server whose file does not match its catalog.
    void Publish(const std::string& served) {
        testcontent::WriteContent(remote.Path(), {{kHello, {"Hello.txt", "hello, again"}}});
        testcontent::WriteText(remote.Path() / "Hello.txt", served);
    }
    // Runs the check on a component of its own; -1 when it never reported.
    int RunCheck() {
        int outcome = -1;
        Runner* runner = Make<Runner>("Runner");
        runner->StartTask(ResourceManager::CheckCatalog([&outcome](bool ok) { outcome = ok ? 1 : 0; }));
        // The callback runs while frames are stepped, so the loop waits for outcome to leave its
        // starting value of -1.
        StepUntil([&] { Frames(1); }, [&] { return outcome != -1; });
        return outcome;
    }
    static std::string Text() {
        auto t = Assets::Load<engine::TextAsset>(kHello);
        return t ? t->text : "<null>";
    }

    // The local folder holds the opened content, remote is what the loopback server hands out, and
    // cache is the cache folder given to Assets.
    TempFolder local, remote, cache;
};

TEST_F(CheckCatalogTest, OfflineThereAreNoUpdates) {
    engine::LogCapture log;
    EXPECT_EQ(RunCheck(), 1);
    EXPECT_EQ(log.Count("Catalog No updates "), 1);
    for (const auto& line : log.lines())
        if (line.text.rfind("Catalog ", 0) == 0) {
            // The closing lines are logged at error level even when the check succeeds, and this
            // keeps it that way.
            EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
        }
}

TEST_F(CheckCatalogTest, AnUpdateIsAppliedAndReportedComplete) {
    Publish("hello, again");
    LoopbackHttpServer server(remote.Path());
    Assets::SetContentServer(server.Url());
    engine::LogCapture log;
    EXPECT_EQ(RunCheck(), 1);
    EXPECT_TRUE(log.Contains("Catalog Find out 1 Updates"));
    EXPECT_TRUE(log.Contains("Catalog Update complete "));
    // The new text must be loadable right after the check, without opening the catalog again.
    EXPECT_EQ(Text(), "hello, again");
}

TEST_F(CheckCatalogTest, AFailedUpdateIsReportedAsAFailure) {
    // Both texts are 12 characters long, so comparing sizes could not reveal the mismatch; the
    // contents have to be checked.
    Publish("hello, EVIL!");
    LoopbackHttpServer server(remote.Path());
    Assets::SetContentServer(server.Url());
    engine::LogCapture log;
    EXPECT_EQ(RunCheck(), 0);
    EXPECT_TRUE(log.Contains("Catalog Find out 1 Updates"));
    EXPECT_FALSE(log.Contains("Catalog Update complete "));
    EXPECT_TRUE(log.Contains("Catalog Update failed "));
    // A failed update must leave the old content in use.
    EXPECT_EQ(Text(), "hello");
}

TEST_F(CheckCatalogTest, AnUnreachableServerIsReportedAsAFailure) {
    // Nothing listens on this port, so the connection fails on the local machine without any
    // outside network.
    Assets::SetContentServer("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
    engine::LogCapture log;
    EXPECT_EQ(RunCheck(), 0);
    EXPECT_EQ(log.Count("Catalog Failed to connect to server "), 1);
}

TEST_F(CheckCatalogTest, ACheckEndsWithTheComponentItRunsOn) {
    Assets::SetContentServer("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
    int outcome = -1;
    Runner* runner = Make<Runner>("Runner");
    runner->StartTask(ResourceManager::CheckCatalog([&outcome](bool ok) { outcome = ok ? 1 : 0; }));
    // This second request serves as a clock: once it is done, the first has had its time too, and
    // a callback that was going to come would have come.
    auto check = Assets::CheckForCatalogUpdatesAsync();  // answered as soon as the one above
    engine::Destroy(runner->gameObject());
    ASSERT_TRUE(StepUntil([&] { Frames(1); }, [&] { return check.isDone(); }));
    // Two further frames give a late callback the chance to show itself before outcome is checked.
    Frames(2);
    EXPECT_EQ(outcome, -1);
}

TEST_F(CheckCatalogTest, MainHooksTheCatalogsWebRequestsWhileItLives) {
    Make<ResourceManager>("ResourceManager");
    Main* main = Make<Main>("Main");
    // Creating Main does not install the hook; it is in place once CheckCatalog() has returned.
    EXPECT_FALSE(Assets::hasWebRequestHook());
    Frames(1);
    EXPECT_TRUE(main->CheckCatalog());
    EXPECT_TRUE(Assets::hasWebRequestHook());
    engine::Destroy(main->gameObject());
    // The frame after Destroy lets the destruction take effect before the hook is looked at.
    Frames(1);
    EXPECT_FALSE(Assets::hasWebRequestHook()) << "a destroyed Main leaves no hook behind";
}

TEST_F(CheckCatalogTest, AMainStartingOverALeftoverHookReplacesIt) {
    int leftover = 0;
    Assets::SetWebRequestHook([&leftover](const engine::WebRequestInfo&) { ++leftover; });
    Make<ResourceManager>("ResourceManager");
    Main* main = Make<Main>("Main");
    Frames(1);
    EXPECT_TRUE(main->CheckCatalog());
    // The unreachable server makes the check send a real web request, which would have raised the
    // counter had the old hook still been installed or chained.
    Assets::SetContentServer("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
    EXPECT_EQ(RunCheck(), 0);
    EXPECT_EQ(leftover, 0) << "the old hook was removed";
    EXPECT_TRUE(Assets::hasWebRequestHook());
}

TEST(OfflineBootTest, TheGameBootsOnItsBuiltInCatalog) {
    engine::SaveStore::Close();
    engine::SaveStore::DeleteAll();
    // The capture starts before the game is built, so the lines logged during boot are counted
    // too.
    engine::LogCapture log;
    Content::GameBoot game(1.0 / 60.0);
    EXPECT_EQ(Assets::catalogPath(), Content::GameBoot::BuildCatalogPath());
    EXPECT_TRUE(Assets::HasAddress("Assets/01BuiltInAssets/CSVDataAssets/CatData.asset"));
    auto* scenes = BasePlatform::BaseSystem::SceneManager::Instance();
    // At 60 frames per second this allows ten seconds of game time to reach the Lobby. It stops
    // early on arrival, and the log counts below then cover the whole boot.
    for (int i = 0; i < 600 && !(scenes->CurScene() && scenes->CurScene()->name == "Lobby"); ++i)
        game.Engine().Frame();
    EXPECT_EQ(log.Count("Catalog No updates "), 1);
    EXPECT_EQ(log.Count("Restarting the game"), 0);
    // The gate is open and the tables load through the game's loader.
    auto table = ResourceManager::Instance()->LoadAsset<engine::BinaryAsset>(
        "Assets/01BuiltInAssets/CSVDataAssets/CatData.asset");
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->bytes.empty());
}

// The whole game, booted against a content server that cannot be reached.
class UnreachableServerBootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SaveStore::Close();
        engine::SaveStore::DeleteAll();
        // The rule allows one restart per process, so an earlier test could already have used it
        // up.
        SyncLocalAddressable::ResetRestartRuleForTests();
        Assets::SetNetworkTimeouts(500, 2000);
        // Server and timeouts are set before GameBoot is constructed, so the boot itself already
        // meets the unreachable server.
        Assets::SetContentServer("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
    }
    void TearDown() override {
        // The game is destroyed first, so that it never runs against the restored settings.
        game.reset();
        Assets::SetContentServer("");
        Assets::SetNetworkTimeouts(5000, 15000);
        SyncLocalAddressable::ResetRestartRuleForTests();
    }
    bool InScene(const char* name) {
        auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
        // During a restart there may be no scene manager or current scene for a while; that counts
        // as not being in the scene.
        return sm && sm->CurScene() && sm->CurScene()->name == name;
    }
    bool Until(const std::function<bool()>& cond) {
        return StepUntil([&] { game->Engine().Frame(); }, cond);
    }
    // Runs the catalog step again in the scene of the moment, as the Loading scene
    // would if it were still loaded when the check fails.
    void RunCatalogStep() {
        auto* step = engine::GameObject::Create("SyncLocalAddressable")->AddComponent<SyncLocalAddressable>();
        // The step is driven by hand: Enter first, then Process, with the rest following as the
        // test steps frames.
        step->Enter(nullptr);
        step->Process();
    }
    std::unique_ptr<Content::GameBoot> game;
};

TEST_F(UnreachableServerBootTest, RestartsOnceThenGoesOnWithTheLocalCatalog) {
    ASSERT_TRUE(Until([&] { return InScene("Lobby"); }));
    engine::LogCapture log;
    // A restart builds a new Main, so a changed instance id is proof of it beyond the log line.
    const int firstMain = Main::Instance()->instanceId();

    RunCatalogStep();
    ASSERT_TRUE(Until([&] { return log.Contains("Catalog Failed to connect to server "); }));
    // Main can be missing between the old game and the new one, hence the null check before its id
    // is read.
    ASSERT_TRUE(Until([&] { return Main::Instance() && Main::Instance()->instanceId() != firstMain; }));
    ASSERT_TRUE(Until([&] { return InScene("Lobby"); }));
    EXPECT_EQ(log.Count("Restarting the game"), 1);

    const int secondMain = Main::Instance()->instanceId();
    RunCatalogStep();
    // The capture still holds the first failure, so the second one brings the count to 2.
    ASSERT_TRUE(Until([&] { return log.Count("Catalog Failed to connect to server ") == 2; }));
    // A wrong second restart would not come at once, so 120 more frames give it time to appear
    // before the count and the id are compared.
    for (int i = 0; i < 120; ++i) game->Engine().Frame();
    EXPECT_EQ(log.Count("Restarting the game"), 1) << "no second restart for the same cause";
    EXPECT_TRUE(log.Contains("going on with the local catalog"));
    EXPECT_EQ(Main::Instance()->instanceId(), secondMain);
    EXPECT_TRUE(InScene("Lobby"));
}

}  // namespace

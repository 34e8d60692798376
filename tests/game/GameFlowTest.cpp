// The game boots through its scenes headless, starts play on a tap, and a long
// stay in the background restarts it through the Empty scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Find.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManagement.h"
#include "engine/time/DateTime.h"
#include "engine/time/FrameClock.h"
#include "game/Message/MessageManager.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"
#include "game/System/TimeManager.h"
#include "game/System/UIManager.h"
#include "tests/game/GameBootTestEnv.h"

namespace {

using BasePlatform::BaseSystem::Main;
using BasePlatform::BaseSystem::SceneManager;

class GameFlowTest : public GameBootTestEnv {
  protected:
    // Counts by searching the engine and not through Instance(), which returns one object and
    // would hide a second Main left over from a restart.
    static int MainCount() { return static_cast<int>(engine::FindAll<Main>(true).size()); }
};

TEST_F(GameFlowTest, BootsThroughLoadingAndLobbyToAnOpenTitleBeforeTheFirstFrame) {
    game.reset();
    engine::LogCapture log;
    game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
    EXPECT_EQ(game->Engine().clock().frameCount(), 0) << "no frame has run";
    const std::vector<engine::LogLine> lines = log.lines();
    const auto at = [&](std::string_view text) {
        return std::ranges::find_if(
            lines, [&](const engine::LogLine& l) { return l.text.find(text) != std::string::npos; });
    };
    ASSERT_NE(at("Scene started: Loading"), lines.end());
    ASSERT_NE(at("Scene started: Lobby"), lines.end());
    EXPECT_LT(at("Scene started: Loading"), at("Scene started: Lobby"));
    EXPECT_TRUE(InScene("Lobby"));
    EXPECT_EQ(engine::SceneManagement::GetActiveScene()->name(), "Lobby");
    EXPECT_EQ(engine::SceneManagement::GetSceneByName("Loading"), nullptr) << "Loading unloaded before Lobby";
    EXPECT_TRUE(Main::Instance()->CheckCatalog());
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_TRUE(UIManager::Instance()->IsActivated(UIType::TitleUI)) << "the first frame draws the title";
}

TEST_F(GameFlowTest, ATapAtTheTitlesFirstFrameStartsTheGame) {
    engine::LogCapture log;
    input.Tap({360, 640});
    Frame();  // the first frame: the title is drawn, having taken the tap
    ASSERT_TRUE(RunUntil([&] { return InScene("Game"); }, 30));
    EXPECT_EQ(engine::SceneManagement::GetActiveScene()->name(), "Game");
    EXPECT_EQ(engine::SceneManagement::GetSceneByName("Lobby"), nullptr);
    EXPECT_TRUE(log.Contains("Scene started: Game"));
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->IsIntializedGame(); }));
}

TEST_F(GameFlowTest, LongBackgroundRestartsThroughEmpty) {
    StartPlay();
    // Ids are kept as plain numbers because the restart destroys the objects they came from. A new
    // object could reuse an old address, so comparing pointers would prove little.
    const int mainBefore = Main::Instance()->instanceId();
    const int hubBefore = GamePlayManager::Instance()->instanceId();
    engine::LogCapture log;
    // One second more than the 590 of the short-background test below; together the two pin the
    // limit: 590 s away keeps the game, 591 s restarts it.
    Background(591);
    // The waits follow the order of the restart. RunUntil checks its condition before each frame,
    // so a scene that is current for a single frame is still caught.
    ASSERT_TRUE(RunUntil([&] { return InScene("Empty"); }));
    ASSERT_TRUE(RunUntil([&] { return InScene("Loading"); }));
    ASSERT_TRUE(RunUntil([&] { return InScene("Lobby"); }));
    EXPECT_EQ(MainCount(), 1);
    EXPECT_NE(Main::Instance()->instanceId(), mainBefore);
    EXPECT_NE(GamePlayManager::Instance()->instanceId(), hubBefore) << "managers are created anew";
    // The restart stops in the Lobby, and play is not initialized until the title is tapped.
    EXPECT_FALSE(GamePlayManager::Instance()->IsIntializedGame());
    // The capture began after the first StartPlay, so it counts this restart alone.
    EXPECT_EQ(log.Count("Restarting the game"), 1);
    StartPlay();  // and the new game plays
}

// The back key pressed again and again through a restart, from the Empty scene through the loading to the
// title: before the new start no screen can load, and a press then is let go quietly; once the title stands,
// the key asks to quit as ever.
TEST_F(GameFlowTest, TheBackKeyDuringTheRestartsLoadingIsLetGoQuietly) {
    StartPlay();
    engine::LogCapture log;
    Background(591);
    int frames = 0;
    for (; frames < 1200 && !(InScene("Lobby") && UIManager::Instance() &&
                              UIManager::Instance()->IsActivated(UIType::TitleUI));
         ++frames) {
        // Every other frame (a press and its release), none before the restart has begun: the quit popup
        // has never loaded.
        if (frames % 2 == 0 && !InScene("Game")) input.PressKey(engine::Key::Escape);
        Frame();
        if (auto* ui = UIManager::Instance(); ui && ui->IsOpen(UIType::ExitGamePopupUI)) {
            ui->CloseUI(UIType::ExitGamePopupUI);
        }
    }
    ASSERT_LT(frames, 1200) << "the title came";
    EXPECT_EQ(log.Count("CDN"), 0) << "no load was tried before the start";
    EXPECT_EQ(log.Count("did not load"), 0);
    Frames(2);
    input.PressKey(engine::Key::Escape);
    Frames(2);
    EXPECT_TRUE(UIManager::Instance()->IsOpen(UIType::ExitGamePopupUI))
        << "on the title the key asks to quit";
}

TEST_F(GameFlowTest, ShortBackgroundAndStrayReturnsDoNotRestart) {
    StartPlay();
    const int before = Main::Instance()->instanceId();
    Background(590);
    // Two seconds of frames at 1/60 s, so that a restart begun by the return would have time to
    // replace Main.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Main::Instance()->instanceId(), before);
    EXPECT_TRUE(InScene("Game"));
    // A return with no pause before it (and a clock far ahead) must not restart.
    engine::SystemClock::Advance(100000);
    game->Engine().ApplicationPause(false);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(Main::Instance()->instanceId(), before);
}

TEST_F(GameFlowTest, SecondRestartRequestIsIgnored) {
    StartPlay();
    // Both requests arrive before a frame is stepped, so the second finds the first still under
    // way.
    Main::Instance()->Restart();
    Main::Instance()->Restart();
    // Play was in the Game scene, so reaching the Lobby shows that a restart did run.
    ASSERT_TRUE(RunUntil([&] { return InScene("Lobby"); }, 1200));
    EXPECT_EQ(MainCount(), 1);
}

TEST_F(GameFlowTest, SceneChangesAskedTogetherRunOneAfterAnother) {
    StartPlay();
    auto* scenes = SceneManager::Instance();
    // Asked back to back with no frame between them. The later request decides the final scene,
    // and the Lobby loaded on the way must be gone by then.
    scenes->ChangeScene(SceneType::Lobby, nullptr);
    scenes->ChangeScene(SceneType::Game, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !scenes->IsChanging(); }));
    RunUntil([&] { return InScene("Game"); });
    EXPECT_TRUE(InScene("Game"));
    EXPECT_EQ(engine::SceneManagement::GetSceneByName("Lobby"), nullptr);
}

}  // namespace

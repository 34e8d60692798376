// The Loading scene's first step chooses the language from the shipped strings,
// and a restart chooses it again with a new manager that announces it once more.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/app/AppInfo.h"
#include "engine/localization/Localization.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/Localization/LocalizationManager.h"
#include "game/System/LaunchOptions.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"

namespace {

// Each test starts from an empty save, a fixed clock, a Thai device and the shipped strings. All
// of this is set before GameBoot is built, because the boot reads it while its frames run.
class LanguageAtBootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SaveStore::Close();
        // With no saved code the device language decides. A code left in the store would win over
        // the Thai override.
        engine::SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
        auto& service = engine::Localization::Instance();
        service.Shutdown();
        service.SetContentRoot(std::string(CATCARDS_SOURCE_DIR) + "/content");
        engine::AppInfo::SetSystemLanguageOverride("th");
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
    }
    void TearDown() override {
        // The game goes first, while the language override and the fixed clock it ran under are
        // still in place.
        game.reset();
        engine::AppInfo::SetSystemLanguageOverride("");
        engine::SystemClock::Reset();
    }
    bool RunUntilLobby() {
        // At 1/60 s a step, 1200 frames are 20 seconds of game time. The scene is checked before a
        // frame is run, so a call made while Lobby is current returns true at once.
        for (int i = 0; i < 1200; ++i) {
            auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
            if (sm && sm->CurScene() && sm->CurScene()->name == "Lobby") return true;
            game->Engine().Frame();
        }
        return false;
    }
    std::unique_ptr<Content::GameBoot> game;
};

TEST_F(LanguageAtBootTest, LoadingChoosesTheLanguageAndARestartChoosesItAgain) {
    ASSERT_TRUE(RunUntilLobby());
    auto* first = LocalizationManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsInitialized());
    EXPECT_EQ(first->CurrentCode(), "th");
    EXPECT_EQ(first->GetCurrentFontAsset(), "Fonts/NotoSansThai-Regular");
    EXPECT_EQ(engine::SaveStore::GetString("SaveLocalCode"), "th");
    EXPECT_EQ(first->GetLocalText("Common", "Local_Title_Start"), "แตะเพื่อเริ่ม");

    engine::AppInfo::SetSystemLanguageOverride("ja");  // the saved choice wins from now on
    // Kept as a number, because the restart replaces the manager and the old pointer must not be
    // used after it.
    const int firstId = first->instanceId();
    BasePlatform::BaseSystem::Main::Instance()->Restart();
    // Waits for the new manager first. RunUntilLobby alone could be satisfied by the Lobby that
    // was current before the restart.
    for (int i = 0; i < 1200; ++i) {
        auto* m = LocalizationManager::Instance();
        if (m && m->instanceId() != firstId) break;
        game->Engine().Frame();
    }
    ASSERT_TRUE(RunUntilLobby());
    auto* second = LocalizationManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->instanceId(), firstId);
    EXPECT_TRUE(second->IsInitialized());
    EXPECT_EQ(second->CurrentCode(), "th");
}

TEST_F(LanguageAtBootTest, ALanguageAskedForAtLaunchBeatsTheSavedOneAndIsKept) {
    // An earlier run chose English; this launch asks for Japanese (as --lang ja does).
    game.reset();
    engine::SaveStore::SetString("SaveLocalCode", "en");
    LaunchOptions::language = "ja_JP.UTF-8";
    // The request has to be in LaunchOptions before this boot, which takes it. Device, save and
    // request name three different languages (th, en, ja), so the resulting code shows which one
    // won.
    game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
    ASSERT_TRUE(RunUntilLobby());
    EXPECT_EQ(LocalizationManager::Instance()->CurrentCode(), "ja");
    EXPECT_EQ(engine::SaveStore::GetString("SaveLocalCode"), "ja") << "kept like a choice made in the game";
    EXPECT_TRUE(LaunchOptions::language.empty()) << "taken once";
}

}  // namespace

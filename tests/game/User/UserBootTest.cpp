// The booted game: the Loading step reads the player data from the save, the
// second tick recharges it, the SDK wrappers start, and a restart reads the
// same progress back with new managers.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/input/InputInjector.h"
#include "engine/save/SaveStore.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/BackendSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/DateTime.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"
#include "game/System/UserDataManager.h"

namespace {

using engine::SaveStore;

// Boots the complete game on a fixed clock with steps of a sixtieth of a second and watches its
// managers from outside. Save values have to be written between SetUp, which empties the store,
// and Boot, whose loading reads them. Frames advance only through RunUntil, which needs the game
// that Boot creates.
class UserBootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveStore::Close();
        SaveStore::DeleteAll();
        // The SDK state is static and outlives a game, so counts such as activations would carry
        // over from an earlier test.
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    }
    void TearDown() override {
        // The game goes first, so its managers are gone before the SDK state and the clock are
        // reset.
        game.reset();
        engine::BackendSdk::Reset();
        engine::SocialSdk::Reset();
        engine::AnalyticsSdk::Reset();
        engine::SystemClock::Reset();
    }
    // The condition is checked before each frame and once after the last, so one that already
    // holds costs no frame. The default limit is 20 seconds of game time.
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (cond()) return true;
            game->Engine().Frame();
        }
        return cond();
    }
    static bool InLobby() {
        // Early in a boot or restart there may be no manager or current scene yet; that counts as
        // not in the lobby.
        auto* sm = BasePlatform::BaseSystem::SceneManager::Instance();
        return sm && sm->CurScene() && sm->CurScene()->name == "Lobby";
    }
    void Boot() {
        game = std::make_unique<Content::GameBoot>(1.0 / 60.0);
        ASSERT_TRUE(RunUntil(InLobby));
    }

    std::unique_ptr<Content::GameBoot> game;
};

TEST_F(UserBootTest, TheBootReadsTheSaveAndTheTicksRechargeIt) {
    SaveStore::SetInt("SaveGold", 321);
    SaveStore::SetInt("SaveDrawCount", 2);
    // The draw time is the fixed clock's present moment, so one recharge is due and takes the
    // count from 2 to 3.
    SaveStore::SetString("SaveDrawTime", DefsValue::ToTimeString(engine::SystemClock::UtcNow()));
    SaveStore::SetInt("SaveCat_1001", 1001);
    Boot();
    UserDataManager* user = UserDataManager::Instance();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->IsInitialized());
    EXPECT_EQ(user->GetGold(), 321);
    EXPECT_TRUE(user->CheckHaveCat(1001));
    EXPECT_TRUE(RunUntil([&] { return user->GetDrawCount() == 3; }, 90))
        << "a second's tick finds the recharge due";
    EXPECT_TRUE(engine::SocialSdk::isInitialized()) << "pumped by the main loop";
    EXPECT_EQ(engine::SocialSdk::activationCount(), 1);

    user->AddGold(1000);
    // The old manager may still be present and initialized just after Restart. A different
    // instance id proves that the wait ended on the new one.
    const int before = user->instanceId();
    BasePlatform::BaseSystem::Main::Instance()->Restart();
    ASSERT_TRUE(RunUntil([&] {
        UserDataManager* now = UserDataManager::Instance();
        return now && now->instanceId() != before && now->IsInitialized() && InLobby();
    }));
    // 321 from the prepared save plus the 1000 added before the restart, so the addition must have
    // reached the store.
    EXPECT_EQ(UserDataManager::Instance()->GetGold(), 1321);
    EXPECT_EQ(engine::SocialSdk::activationCount(), 2) << "the new wrapper only activates";
}

}  // namespace

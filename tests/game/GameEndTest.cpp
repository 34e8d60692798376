// A game that has ended leaves no thread of its own behind: a child forked
// afterwards (as the kill tests fork their players) boots the game again and
// plays, where a worker left over from the first game would hang it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "content/scenes/GameBoot.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "tests/support/KillHarness.h"

namespace {

constexpr int kBootFrames = 120;  // the boot scene's managers start: the back end's check runs

void PlayBoot() {
    Content::GameBoot game(1.0 / 60.0);
    for (int i = 0; i < kBootFrames; ++i) game.Engine().Frame();
}

TEST(GameEndTest, AChildForkedAfterAGameEndedBootsAndPlays) {
    engine::SaveStore::Close();
    engine::SaveStore::DeleteAll();
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    PlayBoot();
    const std::optional<int> played = killtest::RunForResult<int>(
        [](int fd) {
            PlayBoot();
            killtest::Send(fd, kBootFrames);
            std::_Exit(0);
        },
        60000);
    engine::SystemClock::Reset();
    ASSERT_TRUE(played.has_value()) << "the child hung or died";
    EXPECT_EQ(*played, kBootFrames);
}

}  // namespace

// What the drawn cards owe is granted exactly once: in a long seeded session
// (draws, double taps, steals collected or dismissed, popups closed twice, short
// and long backgrounds with restarts) every fish, fever fish and shield the
// cards owed is announced as granted, no more; and when the process is killed
// at a random moment, the next start pays what was still owed. The kill test
// forks its players, so it runs in a process of its own (as ctest runs every
// test): a process that already ran a game has threads a fork does not carry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "engine/TempFolder.h"
#include "engine/random/Random.h"
#include "engine/save/SaveStore.h"
#include "game/Hud/DrawSession.h"
#include "game/User/UserRewardDebt.h"
#include "tests/support/KillHarness.h"

namespace {

using engine::SaveStore;

constexpr double kStep = 1.0 / 30.0;  // coarse frames: the session spans hours of play

struct Report {
    long long owedFish, grantedFish, owedDef, grantedDef;
    int draws;
};

[[noreturn]] void RunChild(const std::string& path, int fd, uint32_t seed) {
    SaveStore::Open(path);
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    engine::Random::InitState(seed);
    {
        Content::GameBoot game(kStep);
        DrawSession session(game, seed);
        session.onChange = [fd](const DrawSession::Account& a) {
            killtest::Send(fd, Report{a.owedFish, a.grantedFish, a.owedDef, a.grantedDef, a.draws});
        };
        if (session.StartPlay()) session.Play(1 << 30);
    }
    std::_Exit(0);
}

struct Restart {
    int owedFish, steals1, steals5, fishBefore;           // on file after the kill
    int owedAfter, owedDefAfter, stealsAfter, fishAfter;  // once the game has started again
    int started;
};

// Starts the game again on the killed session's file, in a process of its own (this one may no
// longer fork a playing child once it has run a game), and reports what the start paid.
[[noreturn]] void RunRestart(const std::string& path, int fd, uint32_t seed) {
    Restart out{};
    SaveStore::Open(path);
    out.owedFish = SaveStore::GetInt(UserRewardDebt::kOwedFishKey, 0);
    out.steals1 = SaveStore::GetInt(UserRewardDebt::StealKey(MagnificationType::X1), 0);
    out.steals5 = SaveStore::GetInt(UserRewardDebt::StealKey(MagnificationType::X5), 0);
    out.fishBefore = SaveStore::GetInt("SaveFish", 0);
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    {
        Content::GameBoot game(kStep);
        DrawSession restart(game, seed);
        out.started = restart.StartPlay() ? 1 : 0;
        const UserDataManager& user = *UserDataManager::Instance();
        out.owedAfter = user.RewardDebt().OwedFish();
        out.owedDefAfter = user.RewardDebt().OwedDef();
        out.stealsAfter = user.RewardDebt().OwedSteals(MagnificationType::X1) +
                          user.RewardDebt().OwedSteals(MagnificationType::X5);
        out.fishAfter = user.GetFish();
    }
    killtest::Send(fd, out);
    std::_Exit(0);
}

}  // namespace

class RewardLedgerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveStore::Close();
        SaveStore::DeleteAll();
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    }
    void TearDown() override {
        SaveStore::Close();
        engine::SystemClock::Reset();
    }
};

TEST_F(RewardLedgerTest, ALongSessionGrantsWhatTheCardsOwedExactlyOnce) {
    engine::Random::InitState(7);
    Content::GameBoot game(kStep);
    DrawSession session(game, 20261227);
    ASSERT_TRUE(session.StartPlay());
    EXPECT_GE(session.Play(500), 500);
    session.Settle();

    const DrawSession::Account& a = session.account;
    EXPECT_GT(a.owedDef, 0) << "the session met shield draws";
    EXPECT_EQ(a.grantedFish, a.owedFish);
    EXPECT_EQ(a.grantedDef, a.owedDef);
    const UserRewardDebt& debt = UserDataManager::Instance()->RewardDebt();
    EXPECT_EQ(debt.OwedFish(), 0);
    EXPECT_EQ(debt.OwedDef(), 0);
    EXPECT_EQ(debt.OwedSteals(MagnificationType::X1) + debt.OwedSteals(MagnificationType::X5), 0);
}

TEST_F(RewardLedgerTest, AKilledSessionIsPaidWhatItStillOwedAtTheNextStart) {
    std::mt19937 rng(20261227);
    int roundsOwing = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        TempFolder folder;
        const std::string path = (folder.Path() / "save.db").string();
        const uint32_t seed = rng();
        // Killed after a random number of changes, at a random point after the last one. Reports come
        // as the child plays; a quiet child is killed all the same after a while (a minute: a child
        // under the sanitizers takes many seconds to boot the game).
        const int killAfter = std::uniform_int_distribution<int>(20, 400)(rng);
        Report last{};
        int reports = 0;
        killtest::RunAndKill<Report>([&](int fd) { RunChild(path, fd, seed); },
                                     [&](const Report& r) {
                                         last = r;
                                         return ++reports < killAfter;
                                     },
                                     [&](const Report& r) { last = r; }, rng,
                                     {.maxSleepMicros = 30000, .quietMs = 60000});
        if (HasFatalFailure()) return;
        EXPECT_GT(reports, 0) << "the child played";

        const std::optional<Restart> restart =
            killtest::RunForResult<Restart>([&](int fd) { RunRestart(path, fd, seed + 1); }, 60000);
        ASSERT_TRUE(restart.has_value()) << "the restart reported";
        const Restart& out = *restart;
        ASSERT_EQ(out.started, 1);
        // The debt on file is what the reports said was owed and not yet granted, give or take the one
        // change in flight when the kill came.
        EXPECT_GE(out.owedFish, 0);
        EXPECT_NEAR(static_cast<double>(out.owedFish), static_cast<double>(last.owedFish - last.grantedFish),
                    600.0);
        // The start paid it all: nothing is owed any more; the fish rose by the debt and each owed steal's
        // haul.
        EXPECT_EQ(out.owedAfter, 0);
        EXPECT_EQ(out.owedDefAfter, 0);
        EXPECT_EQ(out.stealsAfter, 0);
        roundsOwing += out.owedFish + out.steals1 + out.steals5 > 0 ? 1 : 0;
        const int paid = out.fishAfter - out.fishBefore;
        EXPECT_GE(paid, out.owedFish + out.steals1 * 15 + out.steals5 * 75);
        EXPECT_LE(paid, out.owedFish + out.steals1 * 100 + out.steals5 * 500);
    }
    EXPECT_GT(roundsOwing, 0) << "some kill came while rewards were owed";
}

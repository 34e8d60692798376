// What the drawn cards owe is granted exactly once: in a long seeded session
// (draws, double taps, steals collected or dismissed, popups closed twice, short
// and long backgrounds with restarts) every fish, fever fish and shield the
// cards owed is announced as granted, no more; and when the process is killed
// at a random moment, the next start pays what was still owed. The kill test
// forks its players, so it runs in a process of its own (as ctest runs every
// test): a process that already ran a game has threads a fork does not carry.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "engine/TempFolder.h"
#include "engine/random/Random.h"
#include "engine/save/SaveStore.h"
#include "game/Hud/DrawSession.h"
#include "game/User/UserRewardDebt.h"
#include "tests/support/PipeRead.h"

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
            Report r{a.owedFish, a.grantedFish, a.owedDef, a.grantedDef, a.draws};
            (void)::write(fd, &r, sizeof r);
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
    (void)::write(fd, &out, sizeof out);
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
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const uint32_t seed = rng();
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(path, fds[1], seed);
        }
        ::close(fds[1]);
        // Killed after a random number of changes, at a random point after the last one.
        const int killAfter = std::uniform_int_distribution<int>(20, 400)(rng);
        Report last{};
        Report r{};
        int reports = 0;
        // Reports come as the child plays; a quiet child is killed all the same after a while (a
        // minute: a child under the sanitizers takes many seconds to boot the game).
        while (reports < killAfter) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0 || !ReadExactly(fds[0], &r, sizeof r)) break;
            last = r;
            ++reports;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended early: " << status;
        EXPECT_GT(reports, 0) << "the child played";
        while (ReadExactly(fds[0], &r, sizeof r)) last = r;
        ::close(fds[0]);

        int rfds[2];
        ASSERT_EQ(::pipe(rfds), 0);
        pid_t restartPid = ::fork();
        ASSERT_GE(restartPid, 0);
        if (restartPid == 0) {
            ::close(rfds[0]);
            RunRestart(path, rfds[1], seed + 1);
        }
        ::close(rfds[1]);
        Restart out{};
        pollfd wait{rfds[0], POLLIN, 0};
        const bool got = ::poll(&wait, 1, 60000) > 0 && ReadExactly(rfds[0], &out, sizeof out);
        if (!got) ::kill(restartPid, SIGKILL);
        ::close(rfds[0]);
        ASSERT_EQ(::waitpid(restartPid, &status, 0), restartPid);
        ASSERT_TRUE(got) << "the restart reported";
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

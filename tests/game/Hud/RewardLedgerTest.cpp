// What the drawn cards owe is granted exactly once: in a long seeded session
// (draws, double taps, steals collected or dismissed, popups closed twice, short
// and long backgrounds with restarts) every fish, fever fish and shield the
// cards owed is announced as granted, no more; and when the process is killed
// at a random moment, the next start pays what was still owed.
#include <gtest/gtest.h>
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
    for (int round = 0; round < 4; ++round) {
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
        while (reports < killAfter && ReadExactly(fds[0], &r, sizeof r)) {
            last = r;
            ++reports;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended early: " << status;
        while (ReadExactly(fds[0], &r, sizeof r)) last = r;
        ::close(fds[0]);

        ASSERT_TRUE(SaveStore::Open(path));
        const int owedFish = SaveStore::GetInt(UserRewardDebt::kOwedFishKey, 0);
        const int steals1 = SaveStore::GetInt(UserRewardDebt::StealKey(MagnificationType::X1), 0);
        const int steals5 = SaveStore::GetInt(UserRewardDebt::StealKey(MagnificationType::X5), 0);
        const int fishBefore = SaveStore::GetInt("SaveFish", 0);
        // The debt on file is what the reports said was owed and not yet granted, give or take the one
        // change in flight when the kill came.
        const long long reported = last.owedFish - last.grantedFish;
        EXPECT_GE(owedFish, 0);
        EXPECT_NEAR(static_cast<double>(owedFish), static_cast<double>(reported), 600.0);
        {
            Content::GameBoot game(kStep);
            DrawSession restart(game, seed + 1);
            ASSERT_TRUE(restart.StartPlay());
            const UserDataManager& user = *UserDataManager::Instance();
            EXPECT_EQ(user.RewardDebt().OwedFish(), 0);
            EXPECT_EQ(user.RewardDebt().OwedDef(), 0);
            EXPECT_EQ(user.RewardDebt().OwedSteals(MagnificationType::X1), 0);
            EXPECT_EQ(user.RewardDebt().OwedSteals(MagnificationType::X5), 0);
            // Paid at the start: the owed fish, and each owed steal within the neighbours' hauls.
            const int paid = user.GetFish() - fishBefore;
            EXPECT_GE(paid, owedFish + steals1 * 15 + steals5 * 75);
            EXPECT_LE(paid, owedFish + steals1 * 100 + steals5 * 500);
        }
        SaveStore::Close();
    }
}

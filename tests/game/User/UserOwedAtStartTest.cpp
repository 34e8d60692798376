// What the last session still owed is paid at the next start: each owed steal
// draws its enemy's haul as its popup would have, the fish saturate at the
// 32-bit limit, and shields stop at their maximum. A save owing more steals
// than the fish could ever hold is paid at once, not one steal at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "UserTestEnv.h"
#include "engine/random/Random.h"
#include "game/User/UserRewardDebt.h"

namespace {

using engine::SaveStore;
constexpr int kMostOwed = std::numeric_limits<int>::max();

class UserOwedAtStartTest : public UserTestEnv {};

// The owed fish plus one haul per owed steal, drawn one steal at a time from the generator as it stands.
long long LoopedPay(const TableFixture& tables, long long fish, int stealsX1, int stealsX5) {
    for (int multiple : {1, 5}) {
        for (int i = multiple == 1 ? stealsX1 : stealsX5; i > 0; --i) {
            const auto& enemy = tables.enemies.datas[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(tables.enemies.datas.size())))];
            fish +=
                static_cast<long long>(engine::Random::Range(enemy.min_fish, enemy.max_fish + 1)) * multiple;
        }
    }
    return std::min<long long>(fish, kMostOwed);
}

// How many generator steps lie between two states (at most `limit`; -1 beyond).
int StepsBetween(engine::RandomState from, engine::RandomState to, int limit) {
    engine::Pcg32 walk;
    walk.SetState(from);
    for (int n = 0; n <= limit; ++n) {
        if (walk.state() == to) return n;
        walk.Next();
    }
    return -1;
}

TEST_F(UserOwedAtStartTest, TheStartPaysWhatWasOwedAsTheStealsWouldHave) {
    struct Case {
        const char* name;
        int fish, stealsX1, stealsX5, def;
    };
    const Case cases[] = {
        {"nothing owed", 0, 0, 0, 0},
        {"a few steals of each kind", 40, 3, 2, 1},
        {"fish one haul short of the limit", kMostOwed - 10, 1, 0, 0},
        {"steals that cannot fill the fish", 0, 5000, 0, 0},
        {"more steals than the fish could hold", 0, kMostOwed, kMostOwed, kMostOwed},
        {"huge fish and huge steals", kMostOwed, kMostOwed, 0, 0},
    };
    const int defMax = tables.constants.defense_have_max_count;
    const engine::RandomState seeded = engine::Random::state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where the generator stands when the start pays: where a start owing nothing leaves it.
        SaveStore::DeleteAll();
        engine::Random::SetState(seeded);
        Start();
        const engine::RandomState atPay = engine::Random::state();
        Stop();
        SaveStore::DeleteAll();
        SaveStore::SetInt(UserRewardDebt::kOwedFishKey, c.fish);
        SaveStore::SetInt(UserRewardDebt::kOwedDefKey, c.def);
        SaveStore::SetInt(UserRewardDebt::StealKey(MagnificationType::X1), c.stealsX1);
        SaveStore::SetInt(UserRewardDebt::StealKey(MagnificationType::X5), c.stealsX5);
        const bool huge = c.stealsX1 == kMostOwed;
        long long expected = kMostOwed;
        if (!huge) {
            engine::Random::SetState(atPay);
            expected = LoopedPay(tables, c.fish, c.stealsX1, c.stealsX5);
        }
        engine::Random::SetState(seeded);
        engine::LogCapture capture;
        Start();
        // Paying what a cut-short session owed is the normal path after a long background: no error.
        for (const engine::LogLine& line : capture.lines()) {
            if (line.text.find("still owed") == std::string::npos) continue;
            EXPECT_EQ(line.level, engine::LogLevel::Info);
        }
        EXPECT_EQ(user->GetFish(), expected);
        EXPECT_EQ(user->GetDef(), std::min(c.def, defMax));
        EXPECT_EQ(user->RewardDebt().OwedFish(), 0);
        EXPECT_EQ(user->RewardDebt().OwedDef(), 0);
        EXPECT_EQ(user->RewardDebt().OwedSteals(MagnificationType::X1), 0);
        EXPECT_EQ(user->RewardDebt().OwedSteals(MagnificationType::X5), 0);
        EXPECT_EQ(SaveStore::GetInt(UserRewardDebt::StealKey(MagnificationType::X1), -1), 0);
        if (huge) {
            // Paid in one step: no haul was drawn at all.
            EXPECT_EQ(StepsBetween(atPay, engine::Random::state(), 1000), 0);
        }
        Stop();
    }
}

}  // namespace

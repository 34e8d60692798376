// The player's numbers: the energy recharge arithmetic, spending only what is
// held, the draw's energy, shields and the start-up loss roll.
#include <gtest/gtest.h>

#include "UserTestEnv.h"
#include "engine/random/Random.h"

namespace {

using engine::SaveStore;

// These tests cover the counters a player gains and spends: energy, gold, fish and shields.
// Constants and saved values are set before Start(), because start-up loads the counters and also
// makes the shield loss roll. UpdateSecond() then applies any recharge that is due, and the clock
// moves only where a test advances it. Results are read from the getters, the store and the
// message log, so a refused action can be shown to leave all three unchanged.
class UserNumbersTest : public UserTestEnv {
  protected:
    // Energy `energy` of maximum `max`, T-second steps of P, the next recharge due `overdue` seconds ago.
    void StartRecharge(int period, int perStep, int max, int energy, double overdue) {
        tables.constants.attempt_charging_time_sec = period;
        tables.constants.attempt_charging_per_num_of_time = perStep;
        tables.constants.attempt_max_count = max;
        SaveStore::SetInt("SaveDrawCount", energy);
        // The saved time is the moment the next recharge falls due, not the last one. A negative
        // `overdue` therefore puts it in the future.
        SaveTime("SaveDrawTime", Now().AddSeconds(-overdue));
        Start();
    }
};

TEST_F(UserNumbersTest, RechargeAddsTheOverduePeriodsAndKeepsTheRest) {
    // A due recharge gives overdue / period whole steps plus one, and the next one comes after
    // period - overdue % period. For 1250 seconds at 600 that is 2 + 1 = 3 steps, so energy 2
    // becomes 5 with 550 seconds left. The cap applies to the gain, not to the total: 36000
    // seconds would give 61, is cut to 5, and lifts 4 to 9.
    struct Case {
        int period, perStep, max, energy;
        double overdue;
        int energyAfter, remainAfter;
    } cases[] = {
        {600, 1, 5, 2, 1250, 5, 550},   // 2 whole periods plus the step itself; 50 s into the next
        {600, 1, 5, 4, 36000, 9, 600},  // capped at the maximum itself, so it may end above it
        {600, 2, 50, 10, 0, 12, 600},   // due this very second
        {600, 1, 5, 2, -30, 2, 30},     // not due yet
        {60, 3, 50, 0, 59, 3, 1},       // less than a period overdue: one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "T " << c.period << " overdue " << c.overdue);
        Stop();
        // Each case needs an empty store, since the helper overwrites only the energy and its
        // time, and other keys from the previous case would be loaded again.
        SaveStore::DeleteAll();
        StartRecharge(c.period, c.perStep, c.max, c.energy, c.overdue);
        user->UpdateSecond();
        EXPECT_EQ(user->GetDrawCount(), c.energyAfter);
        EXPECT_EQ(user->GetDrawRemainTime(), c.remainAfter);
    }
}

// At full energy the due time stays where it was, so it falls 3600 seconds behind. One draw drops
// the energy from 5 to 4, and the next update counts 6 + 1 = 7 steps, cuts the gain to 5 and ends
// at 9.
TEST_F(UserNumbersTest, TimeAtTheMaximumCountsAsOverdueOnceEnergyDrops) {
    StartRecharge(600, 1, 5, 5, 0);
    engine::SystemClock::Advance(3600);
    user->UpdateSecond();
    EXPECT_EQ(user->GetDrawCount(), 5);
    EXPECT_EQ(user->GetDrawRemainTime(), -3600) << "the recharge time does not move at the maximum";
    ASSERT_EQ(user->GetDrawCard(MagnificationType::X1).size(), 3u);
    user->UpdateSecond();
    EXPECT_EQ(user->GetDrawCount(), 9) << "six overdue periods plus the step, capped at the maximum";
}

// Three steps are applied as one change with a single message. Time and energy have to be saved as
// a pair: new energy with the old due time would grant the same steps again after a restart.
TEST_F(UserNumbersTest, ARechargeSavesTimeAndEnergyTogetherAndPostsAfterward) {
    StartRecharge(600, 1, 5, 2, 1250);
    log->Clear();
    user->UpdateSecond();
    EXPECT_EQ(SaveStore::GetInt("SaveDrawCount", 0), 5);
    EXPECT_EQ(SaveStore::GetString("SaveDrawTime", ""), DefsValue::ToTimeString(Now().AddSeconds(550)));
    EXPECT_EQ(log->codes, (std::vector<eMESSAGE_CODE>{eMESSAGE_CODE::UpdateDrawCount}));
}

// The step count divides by the period, so a zero must be caught before the arithmetic. The
// capture opens before start-up and still sees just one entry after five updates.
TEST_F(UserNumbersTest, AZeroRechargePeriodIsLoggedOnceAndRechargesNothing) {
    engine::LogCapture capture;
    StartRecharge(0, 1, 50, 3, 100);
    for (int i = 0; i < 5; ++i) user->UpdateSecond();
    EXPECT_EQ(user->GetDrawCount(), 3);
    EXPECT_EQ(capture.Count("attempt_charging_time_sec"), 1);
}

TEST_F(UserNumbersTest, SpendingBeyondWhatIsHeldIsRefusedAndChangesNothing) {
    SaveStore::SetInt("SaveGold", 10);
    SaveStore::SetInt("SaveFish", 10);
    SaveStore::SetInt("SaveDrawCount", 3);
    SaveStore::SetInt("SaveDef", 1);
    Start();
    log->Clear();
    engine::LogCapture capture;
    EXPECT_FALSE(user->RemoveGold(11));
    EXPECT_FALSE(user->RemoveFish(11));
    EXPECT_FALSE(user->RemoveDrawCount(4));
    EXPECT_FALSE(user->RemoveDef(2));
    // A negative amount is refused too, because subtracting it would add gold.
    EXPECT_FALSE(user->RemoveGold(-1));
    EXPECT_EQ(capture.Count("refused"), 5);
    EXPECT_TRUE(log->codes.empty());
    EXPECT_EQ(user->GetGold(), 10);
    EXPECT_EQ(user->GetFish(), 10);
    EXPECT_EQ(user->GetDrawCount(), 3);
    EXPECT_EQ(user->GetDef(), 1);
    // Spending the whole balance is allowed. The fallback of -1 shows that a 0 was really written
    // and the key is not just absent.
    EXPECT_TRUE(user->RemoveGold(10));
    EXPECT_EQ(SaveStore::GetInt("SaveGold", -1), 0);
}

// A draw gives three cards for one energy, while the five-fold draw costs five. With 4 energy it
// returns an empty list and takes nothing, so callers can tell a refusal by the empty result.
TEST_F(UserNumbersTest, DrawsSpendTheirEnergyOnlyWhenTheyCanBeMade) {
    SaveStore::SetInt("SaveDrawCount", 4);
    Start();
    EXPECT_FALSE(user->CheckDrawCard(MagnificationType::X5));
    EXPECT_TRUE(user->GetDrawCard(MagnificationType::X5).empty()) << "a five-fold draw needs five";
    EXPECT_EQ(user->GetDrawCount(), 4);
    EXPECT_EQ(user->GetDrawCard(MagnificationType::X1).size(), 3u);
    EXPECT_EQ(user->GetDrawCount(), 3);
    EXPECT_EQ(SaveStore::GetInt("SaveDrawCount", 0), 3);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(user->GetDrawCard(MagnificationType::X1).size(), 3u);
    EXPECT_TRUE(user->GetDrawCard(MagnificationType::X1).empty()) << "no energy left";
    EXPECT_EQ(user->GetDrawCount(), 0);
}

// With every weight at zero no card can be picked, although 10 energy would cover the cost of 5.
// Energy may be taken only after the cards are known.
TEST_F(UserNumbersTest, ACardTableThatYieldsNoCardCostsNoEnergy) {
    for (auto& row : tables.cardWeights.datas) row.weight = 0;
    SaveStore::SetInt("SaveDrawCount", 10);
    Start();
    engine::LogCapture capture;
    EXPECT_TRUE(user->GetDrawCard(MagnificationType::X5).empty());
    EXPECT_TRUE(capture.Contains("no card draw weight row"));
    EXPECT_EQ(user->GetDrawCount(), 10);
}

// Both shields up to the maximum of 2 are accepted, and the third is refused without a message.
// The saved time matters because the start-up loss roll measures its wait from it.
TEST_F(UserNumbersTest, ShieldsAreAddedOnlyBelowTheMaximumAndStampTheirTime) {
    tables.constants.defense_have_max_count = 2;
    Start();
    ASSERT_TRUE(user->AddDef(1));
    EXPECT_EQ(SaveStore::GetString("SaveDefRewardTime", ""), DefsValue::ToTimeString(Now()));
    ASSERT_TRUE(user->AddDef(1));
    log->Clear();
    EXPECT_FALSE(user->AddDef(1));
    EXPECT_EQ(user->GetDef(), 2);
    EXPECT_TRUE(log->codes.empty());
}

// With a 60 minute wait, a weight of 1 takes a shield after 90 minutes but not after 59, and a
// weight of 0 takes none even after 90. Only one shield goes, from 3 to 2, however far the wait is
// exceeded.
TEST_F(UserNumbersTest, TheStartUpLossRollTakesOneShieldAfterTheWait) {
    struct Case {
        float weight;
        double minutesAgo;
        int shieldsAfter;
    } cases[] = {{1.0f, 90, 2}, {1.0f, 59, 3}, {0.0f, 90, 3}};
    tables.constants.defense_check_min = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << " minutes " << c.minutesAgo);
        tables.constants.defense_check_weight = c.weight;
        Stop();
        SaveStore::DeleteAll();
        SaveStore::SetInt("SaveDef", 3);
        engine::DateTime changed = Now().AddSeconds(-c.minutesAgo * 60);
        SaveTime("SaveDefRewardTime", changed);
        engine::Random::InitState(7);  // a value of exactly 0 never comes up with this seed's first draw
        Start();
        EXPECT_EQ(user->GetDef(), c.shieldsAfter);
        // The time moves to the present only when a shield was lost. Otherwise the old value
        // stays, so the wait already served still counts at the next start.
        EXPECT_EQ(SaveStore::GetString("SaveDefRewardTime", ""),
                  DefsValue::ToTimeString(c.shieldsAfter == 2 ? Now() : changed));
    }
}

}  // namespace

/*
 * Checks how TimeManager formats durations, combines time factors into the engine's time scale,
 * waits on game or real time, and moves the daily reset. The formatting test calls a static
 * function and needs no engine. The others use a fixture that makes the GamePlayManager before the
 * TimeManager and runs one frame, so both have started. Time scale and system clock are global
 * engine state, so some tests set them directly and then make another TimeManager to see how it
 * starts under them.
 */
#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "engine/task/Task.h"
#include "engine/time/Time.h"
#include "game/System/GamePlayManager.h"
#include "game/System/TimeManager.h"

namespace {

// Replaces the localised texts with one-letter units, so the expected strings show just the choice
// and order of units. Any key not listed here counts as seconds.
std::string FakeText(const char* key, int n) {
    std::string k(key);
    if (k == "Local_Unlimited") return "inf";
    if (k == "Local_Day") return std::to_string(n) + "d";
    if (k == "Local_Hour") return std::to_string(n) + "h";
    if (k == "Local_Min") return std::to_string(n) + "m";
    return std::to_string(n) + "s";
}

// Ten years of 365 days, 315360000 s, is the last value shown as a number; one second more is
// unlimited. The second unit is the one right below the first and is left empty when zero, so 2
// days and 59 s gives "2d " without the seconds. Below zero, -5 is shown as "0s", but -90 splits
// into -1 min and -30 s, each with its sign.
TEST(TimeString, TwoLargestUnitsWithTrailingSpace) {
    struct Case {
        int sec;
        const char* text;
    } cases[] = {
        {315360000, "3650d "},
        {315360001, "inf"},
        {86400, "1d "},
        {86400 + 3661, "1d 1h"},
        {3600, "1h "},
        {3660, "1h 1m"},
        {61, "1m 1s"},
        {60, "1m "},
        {0, "0s"},
        {-5, "0s"},
        {-90, "-1m -30s"},
        {59, "59s"},
        {2 * 86400 + 59, "2d "},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeManager::GetTimeString(c.sec, FakeText), c.text) << c.sec;
}

class TimeManagerTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        hub = Make<GamePlayManager>("GamePlayManager");
        time = Make<TimeManager>("TimeManager");
        Frames(1);
    }
    GamePlayManager* hub = nullptr;
    TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, TemporaryFactorsTakeTheSmallest) {
    time->UpdateSkillTimeScale(0.5f);
    time->UpdateSkillTimeScale(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    time->RevertSkillTimeScale(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    time->RevertSkillTimeScale(0.3f);  // not listed: unchanged
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    time->RevertSkillTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // No skill factor is left here, so the scale is the game factor alone until 0.25 joins: 2.0 *
    // 0.25 = 0.5. The fixed step shrinks with it, 0.02 * 0.5 = 0.01.
    time->UpdateGameTimeScale(2.0f);
    time->UpdateSkillTimeScale(0.25f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    // Also ends the skill factor's effect: the scale returns to 1 although 0.25 was not reverted.
    time->ResetGameTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

class Waiter : public engine::Behaviour {
  public:
    // Stays -1 until the wait ends, so a test can tell a wait still running from one that
    // finished.
    int doneFrame = -1;
    engine::Task Wait(float seconds, bool unscaled) {
        co_await engine::WaitPoll(std::make_shared<TimeManager::WaitforIngameTime>(seconds, unscaled));
        doneFrame = engine::Time::frameCount();
    }
};

TEST_F(TimeManagerTest, IngameWaitFollowsTheChosenClock) {
    time->UpdateGameTimeScale(0.5f);
    auto* game = Make<Waiter>();
    auto* real = Make<Waiter>();
    int start = engine::Time::frameCount();
    game->StartTask(game->Wait(2.0f, false));
    real->StartTask(real->Wait(2.0f, true));
    // At 60 frames a second the real wait needs 120 frames and the game wait, at half speed, 240;
    // 300 frames cover both.
    Frames(60 * 5);
    ASSERT_GE(game->doneFrame, 0);
    ASSERT_GE(real->doneFrame, 0);
    EXPECT_NEAR(real->doneFrame - start, 120, 2) << "2 s of real time";
    EXPECT_NEAR(game->doneFrame - start, 240, 2) << "2 s of game time at half speed";
}

TEST_F(TimeManagerTest, GameTimeWaitStandsStillAtScaleZero) {
    engine::Time::SetTimeScale(0.0f);
    auto* w = Make<Waiter>();
    w->StartTask(w->Wait(0.5f, false));
    // 120 frames are 2 s of real time, four times the wait, yet no game time passes. At scale 1
    // the 0.5 s then takes about 30 of the 40 frames.
    Frames(120);
    EXPECT_EQ(w->doneFrame, -1);
    engine::Time::SetTimeScale(1.0f);
    Frames(40);
    EXPECT_GE(w->doneFrame, 0);
}

TEST_F(TimeManagerTest, DailyResetMovesAtMidnightOnlyWhilePlaying) {
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 23, 59, 59));
    // Made after the clock is fixed, so that its first frame takes the reset time from 2 March and
    // not from the clock the fixture's manager started with.
    auto* t = Make<TimeManager>("Later");
    Frames(1);
    EXPECT_EQ(t->PreviousTodayResetTime(), *engine::DateTime::FromParts(2026, 3, 2));
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 3, 0, 0, 0));
    t->UpdateSecond();
    EXPECT_EQ(t->PreviousTodayResetTime(), *engine::DateTime::FromParts(2026, 3, 2)) << "no game running";
    // The one change between the two UpdateSecond calls; the clock already stood at midnight for
    // the first, which left the reset time alone.
    hub->Intialized();
    t->UpdateSecond();
    EXPECT_EQ(t->PreviousTodayResetTime(), *engine::DateTime::FromParts(2026, 3, 3))
        << "exactly midnight counts";
    EXPECT_EQ(t->NextTodayRemainTime(), 86400);
}

// A manager that starts while the game is hidden finds a scale of 0. If it took that as its normal
// scale, the reset would leave the game standing still.
TEST_F(TimeManagerTest, AZeroStartScaleIsNotKept) {
    engine::Time::SetTimeScale(0.0f);
    auto* t = Make<TimeManager>("AfterHide");
    Frames(1);
    t->ResetGameTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

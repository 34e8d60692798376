#include <gtest/gtest.h>

#include "engine/TweenTestSupport.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using engine::Time;
using engine::Tween;
using tweentest::FixedStepTest;
using tweentest::Hook;

namespace {

class TweenTimingTest : public FixedStepTest {};

TEST_F(TweenTimingTest, BuiltInFrameFFirstAdvancesInFramePlusOne) {
    float x = 0.0f;
    float seenInBuildFrame = -1.0f;
    auto* hook = engine::GameObject::Create("hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        if (Time::frameCount() == 3) Linear(x, 1.0f, 1.0f);
    };
    hook->onLateUpdate = [&] {
        if (Time::frameCount() == 3) seenInBuildFrame = x;
    };
    Frames(3);
    EXPECT_EQ(seenInBuildFrame, 0.0f);  // the Tweens step of frame 3 left it alone
    for (int k = 1; k <= 30; ++k) {
        Frames(1);
        // In frame 3 + k the elapsed time is clock(3 + k) - clock(3), k steps exactly.
        ASSERT_NEAR(x, k / 60.0f, 1e-6f) << "frame 3+" << k;
    }
}

TEST_F(TweenTimingTest, BuiltBetweenFramesAdvancesInTheNextFrame) {
    Frames(2);
    float x = 0.0f;
    Linear(x, 1.0f, 1.0f);
    Frames(1);
    EXPECT_NEAR(x, 1.0f / 60.0f, 1e-6f);
}

struct EndCase {
    const char* what;
    float delay;
    float duration;
    int endFrame;  // frames after the build frame
};

// The end is due at elapsed >= N - 0.0001 s, so float steps end on the frame a person expects.
TEST_F(TweenTimingTest, EndLandsOnTheExpectedFrame) {
    const EndCase cases[] = {
        {"0.1 s", 0.0f, 0.1f, 6},
        {"0.25 s", 0.0f, 0.25f, 15},
        {"0.5 s", 0.0f, 0.5f, 30},
        {"1 s", 0.0f, 1.0f, 60},
        {"0.2 s delay + 0.1 s", 0.2f, 0.1f, 18},
        {"0.1 s delay, no duration", 0.1f, 0.0f, 6},
    };
    for (const EndCase& c : cases) {
        float x = 0.0f;
        int completedAt = -1;
        const int built = Time::frameCount();
        Linear(x, 1.0f, c.duration).SetDelay(c.delay).OnComplete([&] { completedAt = Time::frameCount(); });
        Frames(c.endFrame + 2);
        EXPECT_EQ(completedAt - built, c.endFrame) << c.what;
        EXPECT_EQ(x, 1.0f) << c.what;
    }
}

TEST_F(TweenTimingTest, SequenceIntervalCallbackLandsOnTheSixthFrame) {
    int firedAt = -1;
    const int built = Time::frameCount();
    Tween::NewSequence().AppendInterval(0.1f).AppendCallback([&] { firedAt = Time::frameCount(); });
    Frames(8);
    EXPECT_EQ(firedAt - built, 6);
}

TEST_F(TweenTimingTest, TweensBuiltDuringTheStepJoinInTheNextFrame) {
    float a = 0.0f;
    float b = 0.0f;
    int bornAt = -1;
    Linear(a, 1.0f, 0.1f).OnComplete([&] {
        bornAt = Time::frameCount();
        Linear(b, 1.0f, 1.0f);
    });
    Frames(6);
    ASSERT_EQ(bornAt, 6);
    EXPECT_EQ(b, 0.0f);
    Frames(1);
    EXPECT_NEAR(b, 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenTimingTest, RestartedOrResumedInFrameFMovesAgainFromFramePlusOne) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f);
    Frames(30);
    ASSERT_NEAR(x, 0.5f, 1e-5f);

    // Paused and resumed inside frame 31's Update: 31 does not move it, 32 moves one step.
    auto* hook = engine::GameObject::Create("hook")->AddComponent<Hook>();
    t.Pause();
    hook->onUpdate = [&] {
        if (Time::frameCount() == 31) t.Play();
    };
    Frames(1);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(x, 0.5f + 1.0f / 60.0f, 1e-5f);

    // Restarted inside frame 33: back at the start at once, one step at 34.
    hook->onUpdate = [&] {
        if (Time::frameCount() == 33) t.Restart();
    };
    Frames(1);
    EXPECT_EQ(x, 0.0f);
    Frames(1);
    EXPECT_NEAR(x, 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenTimingTest, ScaledClockStandsStillAtTimeScaleZeroRealClockRuns) {
    float scaled = 0.0f;
    float real = 0.0f;
    Time::SetTimeScale(0.0f);
    Linear(scaled, 1.0f, 1.0f);
    Linear(real, 1.0f, 1.0f).SetUpdate(true);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);

    Time::SetTimeScale(2.0f);
    Frames(6);
    EXPECT_NEAR(scaled, 0.2f, 1e-5f);
    EXPECT_NEAR(real, 0.6f, 1e-5f);
}

TEST_F(TweenTimingTest, DelayPassesBeforeTheStartValueIsRead) {
    float x = 0.0f;
    int startedAt = -1;
    Linear(x, 1.0f, 1.0f).SetDelay(0.5f).OnStart([&] { startedAt = Time::frameCount(); });
    Frames(15);
    EXPECT_EQ(x, 0.0f);
    x = 10.0f;  // moved by someone else during the delay
    Frames(15);
    EXPECT_EQ(startedAt, 30);
    EXPECT_EQ(x, 10.0f);  // starts from the value it found
    Frames(30);
    EXPECT_NEAR(x, 10.0f + (1.0f - 10.0f) * 0.5f, 1e-4f);
}

}  // namespace

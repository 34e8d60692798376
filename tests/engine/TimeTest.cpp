/*
 * Checks frame timing, first on FrameClock alone and then through the static Time functions, which
 * read the current engine. Time moves only when a frame is advanced, so the expected values are
 * exact or nearly so.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Time.h"

using engine::Time;

namespace {

TEST(FrameClock, FixedStepIsComputedFromTheFrameIndexWithoutDrift) {
    engine::FrameClock clock(1.0 / 60.0);
    for (int i = 0; i < 216000; ++i) clock.Advance(123.0);  // an hour; the given time is ignored
    // Compared exactly: 216000 steps multiplied out, where a running sum would gather rounding
    // errors.
    EXPECT_EQ(clock.realtime(), 216000.0 * (1.0 / 60.0));
    EXPECT_EQ(clock.time(), clock.realtime());
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1.0f / 60.0f);
}

TEST(FrameClock, TimeScaleAppliesFromTheNextFrameAndZeroFreezesScaledTime) {
    engine::FrameClock clock(0.5);
    clock.Advance(0);
    clock.Advance(0);  // 1.0 s
    clock.SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.5f);  // this frame keeps its delta
    clock.Advance(0);
    clock.Advance(0);
    EXPECT_EQ(clock.time(), 1.0);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_EQ(clock.realtime(), 2.0);
    clock.SetTimeScale(2.0f);
    clock.Advance(0);
    // One frame of 0.5 s at scale 2 adds 1.0 to the 1.0 at which scaled time was frozen.
    EXPECT_EQ(clock.time(), 2.0);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f);
    // A negative scale is clamped to zero.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.timeScale(), 0.0f);
}

TEST(FrameClock, VariableModeAddsTheMeasuredTime) {
    // A step of zero selects measured time.
    engine::FrameClock clock(0.0);
    clock.Advance(0.25);
    clock.Advance(0.5);
    clock.Advance(-1.0);  // a bad measurement counts as nothing
    EXPECT_EQ(clock.frameCount(), 3);
    EXPECT_EQ(clock.realtime(), 0.75);
    EXPECT_EQ(clock.unscaledDeltaTime(), 0.0f);
}

TEST(Time, ReadsTheCurrentEngineAndDefaultsWithoutOne) {
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    {
        engine::Engine e({.fixedStep = 0.1});
        e.Frame();
        e.Frame();
        EXPECT_EQ(Time::frameCount(), 2);
        EXPECT_NEAR(Time::time(), 0.2, 1e-12);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
        Time::SetTimeScale(0.5f);
        e.Frame();
        // Two frames at full scale and one at half: 0.2 + 0.05, while real time reaches 0.3.
        EXPECT_NEAR(Time::time(), 0.25, 1e-12);
        EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3, 1e-12);
    }
    EXPECT_EQ(Time::time(), 0.0);  // nothing of that engine survives
}

}  // namespace

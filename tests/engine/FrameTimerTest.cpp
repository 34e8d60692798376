#include <gtest/gtest.h>

#include "engine/platform/FrameTimer.h"

using engine::platform::FrameTimer;

TEST(FrameTimer, LeavesOutPausesAndCapsLongFrames) {
    FrameTimer timer(1000);                                // milliseconds
    EXPECT_DOUBLE_EQ(timer.BeginFrame(5000), 1.0 / 60.0);  // the first frame has no past
    EXPECT_DOUBLE_EQ(timer.BeginFrame(5020), 0.020);
    // 10 ms of frame, then an hour in the background, then 5 ms more.
    timer.PauseStarted(5030);
    timer.PauseEnded(5030 + 3'600'000);
    EXPECT_DOUBLE_EQ(timer.BeginFrame(5035 + 3'600'000), 0.015);
    // A two-second stall counts as a third of a second.
    EXPECT_DOUBLE_EQ(timer.BeginFrame(7035 + 3'600'000), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(timer.SinceFrameStart(7045 + 3'600'000), 0.010);
}

// The frame-time record: its one line (median, 99th percentile, the worst frame and
// what it drew), and the renderer keeping it only for the frames it draws.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FrameStats.h"
#include "engine/render/RenderTestSupport.h"

namespace {

TEST(FrameStatsTest, TheLineGivesMedianP99AndTheWorstFrameWithWhatItDrew) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.Summary(), "Frames: 0 drawn");
    int described = 0;
    // 200 frames of 1..200 ms in a shuffled order; frame 10 is the slowest.
    for (int i = 0; i < 200; ++i) {
        const int ms = (i * 63 + 137 * 137) % 200 + 1;
        stats.Add(ms, i, [&] {
            ++described;
            return "frame " + std::to_string(i);
        });
    }
    EXPECT_EQ(stats.count(), 200);
    EXPECT_EQ(stats.Summary(),
              "Frames: 200 drawn, median 100.00 ms, p99 198.00 ms, worst 200.00 ms at frame 10 (frame 10)");
    EXPECT_LT(described, 200);  // only a new worst is described

    engine::FrameStats one;
    one.Add(2.5, 7, nullptr);
    EXPECT_EQ(one.Summary(), "Frames: 1 drawn, median 2.50 ms, p99 2.50 ms, worst 2.50 ms at frame 7");
}

class RendererFrameStatsTest : public rendertest::RenderTest {};

TEST_F(RendererFrameStatsTest, CountsTheDrawnFramesOnlyAndNamesTheScreens) {
    EXPECT_EQ(renderer->frameStats(), nullptr);
    renderer->SetFrameStats(true);
    engine::Canvas* canvas = MakeCanvas();
    MakeImage(canvas->transform(), {0, 0}, {100, 100}, engine::Color::white());
    renderer->drawsEveryFrame = false;
    for (int i = 0; i < 3; ++i) Frame();  // nobody looks: nothing is drawn
    renderer->DrawNextFrame();
    Frame();
    ASSERT_NE(renderer->frameStats(), nullptr);
    EXPECT_EQ(renderer->frameStats()->count(), 1);
    const std::string line = renderer->frameStats()->Summary();
    EXPECT_NE(line.find("at frame 3 ("), std::string::npos) << line;
    EXPECT_NE(line.find("screens: image"), std::string::npos) << line;
    renderer->SetFrameStats(false);
    EXPECT_EQ(renderer->frameStats(), nullptr);
}

}  // namespace

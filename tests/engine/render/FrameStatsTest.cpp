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

TEST(FrameStatsTest, TheGapLineCountsHitchesAndSaysWhereTheWorstWent) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.GapSummary(), "");
    // {ms, before the draw, draw, rasters made in it, present}
    stats.AddGap({16.7, 13.0, 2.0, 0.0, 1.7}, 1);
    stats.AddGap({33.0, 30.0, 2.0, 0.0, 1.0}, 2);    // two frames at 60 Hz: not yet a hitch
    stats.AddGap({52.0, 12.0, 38.0, 30.0, 2.0}, 3);  // in time but for its rasters
    stats.AddGap({90.0, 85.0, 3.0, 1.0, 2.0}, 4);    // the update's own
    stats.AddGap({20.0, 10.0, 8.0, 6.0, 2.0}, 5);
    EXPECT_EQ(stats.gapCount(), 5);
    EXPECT_EQ(
        stats.GapSummary(),
        "Presented: 6 frames, 2 gaps over 33 ms (1 of them making rasters), worst gap 90.00 ms at frame 4 "
        "(before the draw 85.00 ms, draw 3.00 ms of which making rasters 1.00 ms, present 2.00 ms); "
        "worst without rasters 89.00 ms at frame 4 (before the draw 85.00 ms, draw 2.00 ms of which "
        "making rasters 0.00 ms, present 2.00 ms)");

    // Where the worst gap is all rasters, the rest of the line names the slowest frame without them.
    engine::FrameStats rasters;
    rasters.AddGap({120.0, 10.0, 108.0, 100.0, 2.0}, 7);
    rasters.AddGap({40.0, 36.0, 2.0, 0.0, 2.0}, 8);
    const std::string line = rasters.GapSummary();
    EXPECT_NE(line.find("worst gap 120.00 ms at frame 7"), std::string::npos) << line;
    EXPECT_NE(line.find("worst without rasters 40.00 ms at frame 8 (before the draw 36.00 ms"),
              std::string::npos)
        << line;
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

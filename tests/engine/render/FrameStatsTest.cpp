// The frame-time record: its one line (median, 99th percentile, the worst frame and
// what it drew), and the renderer keeping it only for the frames it draws.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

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

TEST(FrameStatsTest, EveryFrameOver8MsIsListedWithWhatItDrew) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.SlowSummary(), "Slow frames: 0 drawn in over 8 ms");
    std::vector<int64_t> described;
    // {frame, ms}: 8 ms itself is not slow; a slow frame after a slower one is still listed.
    const std::pair<int64_t, double> frames[] = {{0, 1.0}, {1, 30.0}, {2, 8.0},
                                                 {3, 9.5}, {4, 2.0},  {5, 12.25}};
    for (const auto& [frame, ms] : frames)
        stats.Add(ms, frame, [&, frame = frame] {
            described.push_back(frame);
            return "what " + std::to_string(frame);
        });
    EXPECT_EQ(described, (std::vector<int64_t>{0, 1, 3, 5}));  // the first worst, then the slow ones
    ASSERT_EQ(stats.slowFrames().size(), 3u);
    EXPECT_EQ(stats.SlowSummary(),
              "Slow frames: 3 drawn in over 8 ms\n"
              "  frame 1: 30.00 ms (what 1)\n"
              "  frame 3: 9.50 ms (what 3)\n"
              "  frame 5: 12.25 ms (what 5)");
    EXPECT_NE(stats.Summary().find("worst 30.00 ms at frame 1 (what 1)"), std::string::npos);
}

TEST(FrameStatsTest, TheGapLineCountsHitchesAndSaysWhereTheWorstWent) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.GapSummary(), "");
    EXPECT_EQ(stats.HitchSummary(), "");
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

    EXPECT_EQ(
        stats.HitchSummary(),
        "Gaps over 33 ms: 2\n"
        "  frame 3: 52.00 ms (before the draw 12.00 ms, draw 38.00 ms of which making rasters 30.00 ms, "
        "present 2.00 ms)\n"
        "  frame 4: 90.00 ms (before the draw 85.00 ms, draw 3.00 ms of which making rasters 1.00 ms, "
        "present 2.00 ms)");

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

TEST(FrameStatsTest, TheRasterLineGivesTheMostAFrameDrewFromAndTheMostHeld) {
    engine::FrameStats stats;
    EXPECT_EQ(stats.RasterSummary(), "");
    // {drawn from, held, frame}: each most is the first frame it was reached at.
    const struct {
        size_t drawnFrom, held;
        int64_t frame;
    } frames[] = {{0, 0, 0},
                  {16'381'844, 20'000'000, 4},
                  {9'000'000, 25'104'000, 9},
                  {16'381'844, 25'104'000, 12},
                  {1'000, 2'000, 13}};
    for (const auto& f : frames) stats.AddRasters(f.drawnFrom, f.held, f.frame);
    EXPECT_EQ(stats.RasterSummary(),
              "Rasters: one frame drew from at most 16.38 MB of them, at frame 4; at most 25.10 MB were "
              "held with those kept for later and those made ahead, at frame 9");

    engine::FrameStats none;
    none.AddRasters(0, 0, 3);
    EXPECT_EQ(none.RasterSummary(),
              "Rasters: one frame drew from at most 0.00 MB of them, at frame 3; at most 0.00 MB were held "
              "with those kept for later and those made ahead, at frame 3");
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
    EXPECT_NE(renderer->frameStats()->RasterSummary().find(", at frame 3;"), std::string::npos)
        << "the rasters of the drawn frame alone";
    renderer->SetFrameStats(false);
    EXPECT_EQ(renderer->frameStats(), nullptr);
}

TEST_F(RendererFrameStatsTest, AFrameSaysWhichRastersItMade) {
    // Drawn straight and kept for the occlusion pass: both ways list the raster made at first use.
    for (const bool occludes : {false, true}) {
        SCOPED_TRACE(occludes ? "occluding" : "drawing in full");
        renderer->occludes = occludes;
        renderer->SetFrameStats(true);
        auto texture = engine::Texture::FromSvg(
            "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
            "<rect width='64' height='64' fill='#ff0000'/><rect x='16' y='16' width='32' height='32' "
            "fill='#0000ff'/></svg>",
            "squares");
        ASSERT_TRUE(texture);
        engine::Canvas* canvas = MakeCanvas();
        engine::Image* image = MakeImage(canvas->transform(), {0, 0}, {64, 64}, engine::Color::white());
        image->sprite = engine::Sprite::Create(texture, {0, 0, 64, 64}, "squares");
        Frame();
        const std::string line = renderer->frameStats()->Summary();
        EXPECT_NE(line.find("; rasters made in "), std::string::npos) << line;
        EXPECT_NE(line.find(" ms: squares 64x64)"), std::string::npos) << line;
        renderer->SetFrameStats(false);
        engine::Destroy(canvas->gameObject());
        Frame();
    }
}

TEST(PainterRastersMadeTest, ARasterMadeInPlaceOfAnotherSizeIsListed) {
    // The map's backdrop zoomed in lets go of its map size as the larger one is made, so it
    // keeps as many rasters as before: it was made all the same, and the record says so.
    auto backdrop = engine::Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
        "<rect width='720' height='1280' fill='#D4EEFA'/><rect width='720' height='640' "
        "fill='#ff0000'/></svg>",
        "backdrop");
    ASSERT_TRUE(backdrop);
    std::vector<uint32_t> px(size_t{64} * 64);
    engine::Painter painter(px.data(), 64, 64, 64);
    painter.SetTimingRasters(true);
    auto fill = [&](float scale) {
        painter.ResetCounts();
        const float w = 720 * scale, h = 1280 * scale;
        const engine::PaintVertex quad[4] = {
            {{0, 0}, {0, 1280}}, {{w, 0}, {720, 1280}}, {{w, h}, {720, 0}}, {{0, h}, {0, 0}}};
        painter.FillConvex(quad, 4, backdrop.get(), engine::Color::white());
        return painter.rastersMade();
    };
    EXPECT_EQ(fill(1.0f), std::vector<std::string>{"backdrop 720x1280"});
    engine::Texture::TrimRasters();
    engine::Texture::TrimRasters();
    engine::Texture::TrimRasters();
    const std::vector<std::string> zoomed = fill(1.5f);
    EXPECT_EQ(backdrop->rasterCount(), 1u) << "the map's size went as the zoomed one was made";
    ASSERT_EQ(zoomed.size(), 1u);
    EXPECT_EQ(zoomed.front().rfind("backdrop ", 0), 0u) << zoomed.front();
    EXPECT_TRUE(fill(1.5f).empty()) << "drawn again, it is made no more";
}

}  // namespace

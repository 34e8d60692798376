// The canvas follows the screen's shape: sizes and scale for the phone shapes we
// ship on, and a corner-anchored image that stays in its corner.
#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"

using engine::Color;
using engine::Vec2;
using rendertest::Near;

namespace {

struct ScreenCase {
    int width, height;
    float match;
    Vec2 canvasSize;
    float scale;
};

class CanvasScalerTest : public rendertest::RenderTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    CanvasScalerTest() : RenderTest(GetParam().width, GetParam().height) {}
};

TEST_P(CanvasScalerTest, CanvasSizeAndScaleFollowTheScreen) {
    const ScreenCase& c = GetParam();
    engine::Canvas* canvas = MakeCanvas(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01);
    // The canvas's centre is the screen's centre, in screen pixels.
    EXPECT_EQ(canvas->transform()->position().xy(), Vec2(c.width / 2.0f, c.height / 2.0f));

    // A 100 × 100 image pinned to the top-right corner covers 100 × scale pixels there.
    auto* image = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::red());
    auto* rt = image->rectTransform();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    // A stretched strip along the bottom covers the full width.
    auto* strip = MakeImage(canvas->transform(), {0, 0}, {0, 20}, Color::green());
    strip->rectTransform()->SetAnchorMin({0, 0});
    strip->rectTransform()->SetAnchorMax({1, 0});
    strip->rectTransform()->SetPivot({0.5f, 0});
    Frame();
    int side = static_cast<int>(100 * c.scale);
    EXPECT_TRUE(Near(At(c.width - 2, c.height - 2), Color::red()));
    EXPECT_TRUE(Near(At(c.width - side + 2, c.height - side + 2), Color::red()));
    EXPECT_TRUE(Near(At(c.width - side - 2, c.height - 2), Color::black()));
    EXPECT_TRUE(Near(At(1, 1), Color::green()));
    EXPECT_TRUE(Near(At(c.width - 2, 1), Color::green()));
    EXPECT_TRUE(Near(At(c.width / 2, static_cast<int>(20 * c.scale) + 2), Color::black()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasScalerTest,
                         ::testing::Values(ScreenCase{720, 1280, 0, {720, 1280}, 1.0f},
                                           ScreenCase{720, 1280, 1, {720, 1280}, 1.0f},
                                           ScreenCase{1080, 1920, 0, {720, 1280}, 1.5f},
                                           ScreenCase{1080, 2400, 0, {720, 1600}, 1.5f},
                                           ScreenCase{1080, 2400, 1, {576, 1280}, 1.875f},
                                           ScreenCase{1536, 2048, 1, {960, 1280}, 1.6f},
                                           ScreenCase{1536, 2048, 0, {720, 960}, 2.1333333f}));

class CanvasLayoutTest : public rendertest::RenderTest {};

void ExpectSize(Vec2 v, float w, float h) {
    EXPECT_NEAR(v.x, w, 0.01);
    EXPECT_NEAR(v.y, h, 0.01);
}

TEST_F(CanvasLayoutTest, ScalerChangesAndScreenChangesRelayout) {
    engine::Canvas* canvas = MakeCanvas(0.0f);
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    // A panel stretched over the canvas, its rect read (and kept) before every change.
    auto* panel = MakeImage(canvas->transform(), {0, 0}, {0, 0}, Color::red())->rectTransform();
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    auto expectSize = [&](float w, float h) {
        ExpectSize(canvas->size(), w, h);
        ExpectSize(panel->rect().size(), w, h);
    };
    expectSize(720, 1280);
    engine::Screen::SetSize(1536, 2048);
    engine::Canvas::ForceUpdateCanvases();
    expectSize(720, 960);
    scaler->SetMatchWidthOrHeight(1.0f);  // at once, no frame needed
    expectSize(960, 1280);
    scaler->SetMatchWidthOrHeight(0.5f);  // halfway in log space: the geometric mean of the two factors
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1536.0f / 720.0f * 1.6f), 1e-4);
    scaler->SetEnabled(false);
    canvas->SetScaleFactor(2.0f);
    expectSize(768, 1024);
    scaler->SetEnabled(true);
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(4.0f);
    expectSize(384, 512);
}

}  // namespace

// The shine: a light band crosses an image from left to right on game time,
// lights only where the image has alpha, and leaves no trace between sweeps.
#include "engine/time/Time.h"
#include "engine/ui/Shine.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using rendertest::Near;

constexpr const char* kDisc =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<circle cx='100' cy='100' r='100' fill='#3060c0'/></svg>";

class ShineTest : public rendertest::RenderTest {
  protected:
    void SetUp() override {
        engine::Canvas* canvas = MakeCanvas();
        image = MakeImage(canvas->transform(), {0.0f, 0.0f}, {200.0f, 200.0f}, engine::Color::white());
        image->sprite = engine::Sprite::FromTexture(engine::Texture::FromSvg(kDisc, "disc"));
        shine = image->gameObject()->AddComponent<engine::Shine>();
        shine->width = 0.3f;
        shine->duration = 1.0f;
        shine->interval = 3.0f;
        shine->color = engine::Color{1.0f, 1.0f, 1.0f, 0.9f};
        Frame();
    }
    // Brightness of a screen pixel (sum of channels).
    int Light(int x, int y) const {
        auto p = rendertest::ToRgb(At(x, y));
        return p.r + p.g + p.b;
    }

    engine::Image* image = nullptr;
    engine::Shine* shine = nullptr;
};

TEST_F(ShineTest, TheBandCrossesTheImageAndLightsOnlyItsShape) {
    // The disc spans x 260..460, y 540..740 on screen; its centre row is y 640.
    const int dark = Light(300, 640);
    for (int i = 0; i < 15; ++i) Frame();  // a quarter of the sweep: the band is left of centre
    Save("shine_mid_sweep.png");
    EXPECT_GT(Light(300, 640), dark + 60) << "lit under the band";
    EXPECT_EQ(Light(430, 640), dark) << "not yet lit ahead of it";
    EXPECT_TRUE(Near(At(265, 545), engine::Color::black()))
        << "the rect's corner, outside the disc, stays clear";
    for (int i = 0; i < 30; ++i) Frame();  // three quarters
    EXPECT_EQ(Light(300, 640), dark) << "the band moved on";
    EXPECT_GT(Light(430, 640), dark + 60);
    EXPECT_TRUE(Near(At(455, 735), engine::Color::black()));
    for (int i = 0; i < 30; ++i) Frame();  // past the sweep: nothing left until the next
    EXPECT_LT(shine->progress(), 0.0f);
    EXPECT_EQ(Light(300, 640), dark);
    EXPECT_EQ(Light(430, 640), dark);
}

TEST_F(ShineTest, ItLoopsEveryIntervalStandsStillAtTimeScaleZeroAndStops) {
    for (int i = 0; i < 120; ++i) Frame();  // 2 s: between sweeps
    EXPECT_LT(shine->progress(), 0.0f);
    for (int i = 0; i < 70; ++i) Frame();  // 3.17 s: the second sweep is on
    EXPECT_GT(shine->progress(), 0.0f);
    const float at = shine->progress();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FLOAT_EQ(shine->progress(), at);
    engine::Time::SetTimeScale(1.0f);
    shine->Stop();
    Frame();
    EXPECT_LT(shine->progress(), 0.0f);
    shine->loop = false;
    shine->Play();
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_LT(shine->progress(), 0.0f) << "one sweep without a loop";
}

}  // namespace

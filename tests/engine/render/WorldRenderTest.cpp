// World sprites seen through the orthographic camera, probed pixel by pixel.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using rendertest::Near;

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

class WorldRenderTest : public rendertest::RenderTest {
  protected:
    WorldRenderTest() {
        // 6.4 units half height on 1280 pixels: 100 pixels per unit.
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = Color::black();
    }
    engine::SpriteRenderer* MakeSprite(Vec3 position, uint32_t argb, int layer = 0, int order = 0) {
        auto* r = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprite::FromTexture(rendertest::SolidTexture(100, 100, argb));
        r->transform()->SetPosition(position);
        r->sortingLayer = layer;
        r->sortingOrder = order;
        return r;
    }
    engine::Camera* camera;
};

TEST_F(WorldRenderTest, SpriteAppearsAtItsWorldPositionThroughTheCamera) {
    MakeSprite({2, 1, 0}, kRed);  // centre at pixel (560, 740), 100 pixels a side
    Frame();
    Save("world_sprite.png");
    EXPECT_TRUE(Near(At(560, 740), Color::red()));
    EXPECT_TRUE(Near(At(511, 691), Color::red()));
    EXPECT_TRUE(Near(At(608, 788), Color::red()));
    EXPECT_TRUE(Near(At(509, 740), Color::black()));
    EXPECT_TRUE(Near(At(611, 740), Color::black()));
    EXPECT_TRUE(Near(At(560, 689), Color::black()));
    EXPECT_TRUE(Near(At(560, 791), Color::black()));

    camera->transform()->SetPosition({2, 1, -10});  // the sprite moves to the screen's centre
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));
    EXPECT_TRUE(Near(At(560, 740), Color::black()));
}

TEST_F(WorldRenderTest, CameraConvertsBetweenWorldAndScreen) {
    camera->transform()->SetPosition({1, -2, -10});
    Vec3 s = camera->WorldToScreenPoint({3, 0, 5});
    EXPECT_FLOAT_EQ(s.x, 360 + 200);
    EXPECT_FLOAT_EQ(s.y, 640 + 200);
    EXPECT_FLOAT_EQ(s.z, 0);
    Vec3 w = camera->ScreenPointToWorld({0, 0, 0});
    EXPECT_NEAR(w.x, 1 - 3.6f, 1e-4);
    EXPECT_NEAR(w.y, -2 - 6.4f, 1e-4);
    camera->SetAspect(1.0f);  // the view is squeezed into the screen: 12.8 units across 720 pixels
    EXPECT_NEAR(camera->WorldToScreenPoint({1 + 6.4f, 0, 0}).x, 720, 1e-3);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 1280.0f);
}

struct SortCase {
    int layerA, orderA, layerB, orderB;
    float zA, zB;
    bool aOnTop;
};

class WorldSortTest : public WorldRenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(WorldSortTest, LayerThenOrderThenDepthDecideWhoIsOnTop) {
    const SortCase& c = GetParam();
    MakeSprite({0, 0, c.zA}, kRed, c.layerA, c.orderA);
    MakeSprite({0.5f, 0, c.zB}, kBlue, c.layerB, c.orderB);
    Frame();
    EXPECT_TRUE(Near(At(390, 640), c.aOnTop ? Color::red() : Color::blue()));
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldSortTest,
                         ::testing::Values(SortCase{1, 0, 0, 5, 0, 0, true},  // higher layer wins over order
                                           SortCase{0, 0, 1, -5, 0, 0, false},
                                           SortCase{0, 3, 0, 2, 0, 0, true},   // then order in layer
                                           SortCase{0, 0, 0, 0, 1, 0, false},  // then nearer (lower z) on top
                                           SortCase{0, 0, 0, 0, -1, 0, true},
                                           SortCase{0, 0, 0, 0, 0, 0, false}));  // then the later one

TEST_F(WorldRenderTest, FlipAndRotationKeepThePictureTheRightWayRound) {
    // Left half red, right half blue; top row green to tell up from down.
    std::vector<uint32_t> px(size_t{100} * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) px[y * 100 + x] = y < 10 ? 0xFF00FF00u : (x < 50 ? kRed : kBlue);
    auto sprite = engine::Sprite::FromTexture(engine::Texture::FromPixels(100, 100, px, "halves"));
    auto* r = GameObject::Create("s")->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    Frame();
    EXPECT_TRUE(Near(At(330, 640), Color::red()));
    EXPECT_TRUE(Near(At(390, 640), Color::blue()));
    EXPECT_TRUE(Near(At(360, 685), Color::green()));  // the top row is up
    r->flipX = true;
    Frame();
    EXPECT_TRUE(Near(At(330, 640), Color::blue()));
    r->flipX = false;
    r->flipY = true;
    Frame();
    EXPECT_TRUE(Near(At(360, 595), Color::green()));
    r->flipY = false;
    r->transform()->SetLocalRotationZ(90.0f);  // counter-clockwise: the top row turns to the left
    Frame();
    Save("world_rotated.png");
    EXPECT_TRUE(Near(At(315, 640), Color::green()));
    EXPECT_TRUE(Near(At(360, 610), Color::red()));  // the left half is now at the bottom
    EXPECT_TRUE(Near(At(360, 670), Color::blue()));
}

TEST_F(WorldRenderTest, DisabledAndInactiveRenderersAreNotDrawn) {
    auto* r = MakeSprite({0, 0, 0}, kRed);
    r->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::black()));
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::black()));
    r->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));
}

TEST_F(WorldRenderTest, TheLargeRastersAZoomWillDrawAreMadeAheadAtTheScaleItDrawsThem) {
    // A screen-sized backdrop (flipped: the flip does not change its scale) and a small icon.
    auto backdrop = engine::Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'><rect width='720' "
        "height='1280' fill='#D4EEFA'/><circle cx='300' cy='500' r='200' fill='#ff0000'/></svg>",
        "backdrop");
    auto icon = engine::Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><circle cx='25' cy='25' r='20' "
        "fill='#0000ff'/></svg>",
        "icon");
    ASSERT_TRUE(backdrop && icon);
    auto* map = GameObject::Create("map")->AddComponent<engine::SpriteRenderer>();
    map->sprite = engine::Sprite::FromTexture(backdrop);
    map->flipX = true;
    auto* mark = GameObject::Create("mark")->AddComponent<engine::SpriteRenderer>();
    mark->sprite = engine::Sprite::FromTexture(icon);
    mark->transform()->SetPosition({1, 1, 0});
    Frame();  // at rest: one screen pixel a texel
    const uint64_t made = backdrop->rastersMade();

    engine::WorldRenderer::StartLargeRastersAt(*camera, 3.2f);  // a zoom to twice the size
    EXPECT_EQ(backdrop->aheadCount(), 1u);
    EXPECT_EQ(icon->aheadCount(), 0u) << "too small to matter";
    EXPECT_EQ(backdrop->rasterCount(), 1u) << "the size drawn now stays while it is drawn";
    camera->orthographicSize = 6.0f;  // the zoom's first frame already draws the largest size
    Frame();
    EXPECT_EQ(backdrop->aheadCount(), 0u) << "made ahead at another size than the frame drew";
    EXPECT_EQ(backdrop->rastersMade(), made + 1) << "made twice";
    EXPECT_EQ(backdrop->rasterCount(), 1u);
    EXPECT_GT(backdrop->largestRasterSide(), 1280);

    // The glide back: its resting size, while the zoomed one is still drawn.
    engine::WorldRenderer::StartLargeRastersAt(*camera, 6.4f);
    EXPECT_EQ(backdrop->aheadCount(), 1u);
    Frame();
    EXPECT_EQ(backdrop->rasterCount(), 1u);
    camera->orthographicSize = 6.4f;
    Frame();
    EXPECT_EQ(backdrop->aheadCount(), 0u);
    EXPECT_EQ(backdrop->largestRasterSide(), 1280);
    EXPECT_EQ(backdrop->rastersMade(), made + 2);
}

}  // namespace

// Drawing only what is looked at: a skipped frame leaves nothing stale behind, a frame
// asked for is drawn in its own Render step, and a look after skipped frames shows the
// scene as it stands.
TEST_F(WorldRenderTest, FramesNobodyLooksAtAreNotDrawnYetEveryLookSeesTheScene) {
    renderer->drawsEveryFrame = false;
    engine::SpriteRenderer* sprite = MakeSprite({2, 1, 0}, kRed);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(renderer->frameCount(), 0) << "no frame was drawn";
    EXPECT_TRUE(Near(At(560, 740), Color::red())) << "a look draws the scene";
    EXPECT_EQ(renderer->frameCount(), 1);
    EXPECT_TRUE(Near(At(560, 740), Color::red()));
    EXPECT_EQ(renderer->frameCount(), 1) << "a second look draws nothing more";

    // Asked for: the frame is drawn in its Render step, with the scene of that step;
    // what changes after it is not in the picture until the next frame.
    renderer->DrawNextFrame();
    Frame();
    EXPECT_EQ(renderer->frameCount(), 2);
    sprite->transform()->SetPosition({-2, 1, 0});
    EXPECT_TRUE(Near(At(560, 740), Color::red())) << "the asked-for frame is what is looked at";
    Frame();  // not asked for: skipped, then drawn as it stands at the look
    EXPECT_TRUE(Near(At(560, 740), Color::black()));
    EXPECT_TRUE(Near(At(160, 740), Color::red()));
    EXPECT_EQ(renderer->frameCount(), 3);
}

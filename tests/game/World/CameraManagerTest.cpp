// The game camera: its 9:16 frame, the clamped follow, the zoom, the glide back,
// a standstill at time scale 0, and the world/screen conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "game/System/CameraManager.h"

namespace {

// A fixed step makes a number of frames a known length of time, so the tests can compare positions
// and zoom with values worked out by hand. Build puts the engine camera and CameraManager on one
// object and creates a bare transform, cat, as the target to follow. A test then starts or ends a
// follow or a shake, steps frames and reads the position and orthographic size back. Build has to
// come first in each test, because manager and cat point into the engine it creates.
class CameraManagerTest : public ::testing::Test {
  protected:
    void Build(double step = 1.0 / 30.0, float pixelsPerUnit = 100.0f) {
        // The old engine goes before the new one is made. Assignment alone would construct the new
        // one while the old one is still alive, and some tests call Build in a loop.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{.fixedStep = step});
        auto* go = engine::GameObject::Create("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = go->AddComponent<engine::Camera>();
        manager = go->AddComponent<CameraManager>();
        manager->targetCamera = engine::Ref<engine::Camera>(camera);
        // Set before the first frame, because the resting size is worked out from it there.
        manager->pixelsPerUnit = pixelsPerUnit;
        cat = engine::GameObject::Create("Cat")->transform();
        engine->Frame();  // Start: the frame is fixed
    }
    engine::Camera* Camera() const { return manager->targetCamera.Get(); }
    engine::Vec3 Pos() const { return manager->transform()->position(); }

    std::unique_ptr<engine::Engine> engine;
    CameraManager* manager = nullptr;
    engine::Transform* cat = nullptr;
};

TEST_F(CameraManagerTest, RestingFrameIsPortraitSizedFromPixelsPerUnit) {
    Build();
    EXPECT_FLOAT_EQ(Camera()->aspect(), 0.5625f);
    EXPECT_NEAR(Camera()->orthographicSize, 6.4f, 1e-5f);
    EXPECT_NEAR(manager->DefaultZoom(), 6.4f, 1e-5f);
    // Half the width is half the height times the aspect: 6.4 × 0.5625 = 3.6.
    EXPECT_NEAR(manager->CameraHalfWidth(), 3.6f, 1e-5f);
    EXPECT_NEAR(manager->CameraHalfHeight(), 6.4f, 1e-5f);
}

TEST_F(CameraManagerTest, NonPositivePixelsPerUnitIsLoggedAndReplacedByTheDefault) {
    for (float ppu : {0.0f, -50.0f}) {
        // The capture has to exist before Build, since the message is logged while Build runs.
        engine::LogCapture capture;
        Build(1.0 / 30.0, ppu);
        EXPECT_FLOAT_EQ(manager->pixelsPerUnit, 100.0f) << ppu;
        EXPECT_NEAR(Camera()->orthographicSize, 6.4f, 1e-5f) << ppu;
        EXPECT_TRUE(capture.Contains("pixelsPerUnit")) << ppu;
    }
}

TEST_F(CameraManagerTest, FollowCoversATenthOfTheWayPerFrameTowardTheClampedGoal) {
    Build(1.0 / 30.0);
    cat->SetPosition({3.0f, 5.0f, 0.0f});
    // The goal is the cat's (3, 5) cut to (1.8, 3.2), which is the resting half frame (3.6, 6.4)
    // less the zoomed one (1.8, 3.2). These limits hold from the first frame, while the size is
    // still near 6.4.
    manager->StartTargetCamera(cat);
    engine->Frame();
    // moveSpeed 3 × 1/30 s: a tenth of the way to (1.8, 3.2, -10).
    EXPECT_NEAR(Pos().x, 0.18f, 1e-4f);
    EXPECT_NEAR(Pos().y, 0.32f, 1e-4f);
    EXPECT_NEAR(Pos().z, -10.0f, 1e-4f);
    // zoomSpeed 2 × 1/30 s: a fifteenth of the way from 6.4 to 3.2.
    EXPECT_NEAR(Camera()->orthographicSize, 6.4f - 3.2f / 15.0f, 1e-4f);
    // Each frame covers a share of what is left, so the goal is only approached. After 300 frames
    // the rest is far below the tolerance.
    for (int i = 0; i < 300; ++i) engine->Frame();
    EXPECT_NEAR(Pos().x, 1.8f, 1e-3f);
    EXPECT_NEAR(Pos().y, 3.2f, 1e-3f);
    EXPECT_NEAR(Camera()->orthographicSize, 3.2f, 1e-3f);
}

TEST_F(CameraManagerTest, FollowGoalIsClampedOnEachSideAndTakesTheOffset) {
    struct Case {
        engine::Vec3 target;
        engine::Vec2 offset;
        float x, y;
    };
    // In order: past both upper limits, past both lower ones, inside, and inside with an offset.
    // The last target is inside until its offset takes it to (2.7, 4.0), which shows that the
    // offset is added before the clamp.
    const Case cases[] = {
        {{3.0f, 5.0f, 0.0f}, {0.0f, 0.0f}, 1.8f, 3.2f},   {{-3.0f, -5.0f, 0.0f}, {0.0f, 0.0f}, -1.8f, -3.2f},
        {{0.5f, -1.0f, 0.0f}, {0.0f, 0.0f}, 0.5f, -1.0f}, {{0.5f, -1.0f, 0.0f}, {0.3f, 0.5f}, 0.8f, -0.5f},
        {{1.7f, 3.0f, 0.0f}, {1.0f, 1.0f}, 1.8f, 3.2f},
    };
    for (const Case& c : cases) {
        Build(1.0 / 3.0);  // a third of a second reaches the goal at once
        manager->offset = c.offset;
        cat->SetPosition(c.target);
        manager->StartTargetCamera(cat);
        // One frame takes the position all the way (3 × 1/3 = 1) but the zoom only two thirds (2 ×
        // 1/3), so the size is not checked here.
        engine->Frame();
        EXPECT_NEAR(Pos().x, c.x, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(Pos().y, c.y, 1e-4f) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(Pos().z, -10.0f, 1e-4f);
    }
}

TEST_F(CameraManagerTest, TimeScaleZeroHoldsFollowAndZoom) {
    Build();
    cat->SetPosition({1.0f, 1.0f, 0.0f});
    manager->StartTargetCamera(cat);
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) engine->Frame();
    EXPECT_NEAR(Pos().x, 0.0f, 1e-6f);
    EXPECT_NEAR(Pos().y, 0.0f, 1e-6f);
    EXPECT_NEAR(Camera()->orthographicSize, 6.4f, 1e-6f);
    // Moving again without a new start shows that the follow was held, not ended.
    engine::Time::SetTimeScale(1.0f);
    engine->Frame();
    EXPECT_GT(Pos().x, 0.0f);
}

TEST_F(CameraManagerTest, EndGlidesBackToRestInAThirdOfASecond) {
    Build(1.0 / 30.0);
    cat->SetPosition({1.0f, 2.0f, 0.0f});
    manager->StartTargetCamera(cat);
    for (int i = 0; i < 60; ++i) engine->Frame();
    // Without this, a camera that had never left its rest would pass the checks below.
    ASSERT_GT(Pos().x, 0.5f);
    manager->EndTargetCamera();
    EXPECT_FALSE(manager->IsFollowing());
    // A follow still running would pull x below zero and fail the next check.
    cat->SetPosition({-2.0f, -2.0f, 0.0f});  // no longer followed
    // Five frames of 1/30 s are half of the glide, and the five after them complete it.
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_GT(Pos().x, 0.0f);  // still on the way
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_NEAR(Pos().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Pos().y, 0.0f, 1e-4f);
    EXPECT_NEAR(Pos().z, -10.0f, 1e-4f);
    EXPECT_NEAR(Camera()->orthographicSize, 6.4f, 1e-4f);
}

TEST_F(CameraManagerTest, TheMapIsMadeAheadForTheZoomToComeAndForTheGlideBack) {
    // The map's backdrop, a screen of it at rest: made ahead at the zoom's size when a target is
    // about to be followed, and at the resting size as the glide back starts.
    Build(1.0 / 30.0);
    auto backdrop = engine::Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'><rect width='720' "
        "height='1280' fill='#D4EEFA'/><circle cx='300' cy='500' r='200' fill='#ff0000'/></svg>",
        "backdrop");
    ASSERT_TRUE(backdrop);
    auto* map = engine::GameObject::Create("Map")->AddComponent<engine::SpriteRenderer>();
    map->sprite = engine::Sprite::FromTexture(backdrop);
    engine->Frame();
    manager->PrepareTargetCamera();
    EXPECT_EQ(backdrop->aheadCount(), 1u);
    // The size halves from 6.4 to 3.2, so the picture is needed at scale 2. Taking it brings the
    // count to 0 only if it was made ahead at that scale.
    EXPECT_TRUE(backdrop->RasterFor(2.0f).width > 720) << "the zoom's size";
    EXPECT_EQ(backdrop->aheadCount(), 0u) << "made ahead at another size than the zoom's";
    manager->StartTargetCamera(cat);
    for (int i = 0; i < 60; ++i) engine->Frame();
    manager->EndTargetCamera();
    EXPECT_EQ(backdrop->aheadCount(), 1u);
    EXPECT_EQ(backdrop->RasterFor(1.0f).width, 720);
    EXPECT_EQ(backdrop->aheadCount(), 0u) << "made ahead at another size than the resting one";
    EXPECT_EQ(backdrop->rastersMade(), 2u);
}

TEST_F(CameraManagerTest, StartingAgainDuringTheGlideBackKillsTheGlide) {
    Build(1.0 / 30.0);
    cat->SetPosition({3.0f, 5.0f, 0.0f});
    manager->StartTargetCamera(cat);
    for (int i = 0; i < 60; ++i) engine->Frame();
    manager->EndTargetCamera();
    // The glide has begun and has about nine of its ten frames left, fewer than the twelve stepped
    // below.
    engine->Frame();
    manager->StartTargetCamera(cat);
    // Past the end of a glide that would still run: the view stays on the cat.
    for (int i = 0; i < 12; ++i) engine->Frame();
    // A glide left running would have ended at x 0, y 0 and size 6.4.
    EXPECT_GT(Pos().x, 1.5f);
    EXPECT_GT(Pos().y, 2.5f);
    EXPECT_LT(Camera()->orthographicSize, 4.5f);
}

TEST_F(CameraManagerTest, DestroyedTargetEndsTheFollowWithoutMoving) {
    Build(1.0 / 30.0);
    cat->SetPosition({1.0f, 1.0f, 0.0f});
    manager->StartTargetCamera(cat);
    engine->Frame();
    // One step into the follow, x is about 0.1, so going on to the cat or returning to rest would
    // both show as a change.
    const engine::Vec3 before = Pos();
    engine::Destroy(cat->gameObject());
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_NEAR(Pos().x, before.x, 1e-6f);
    EXPECT_FALSE(manager->IsFollowing());
}

TEST_F(CameraManagerTest, ScreenConversionsRoundTripAndScreenZIsZero) {
    Build();
    // The depths differ to show that they don't reach the screen's z. The way back therefore
    // compares x and y only. The last point is the top left corner of the resting frame.
    for (engine::Vec3 world : {engine::Vec3{0.0f, 0.0f, 0.0f}, engine::Vec3{1.5f, -2.0f, 3.0f},
                               engine::Vec3{-3.6f, 6.4f, -1.0f}}) {
        const engine::Vec3 screen = manager->WorldToScreenPoint(world);
        EXPECT_EQ(screen.z, 0.0f);
        const engine::Vec3 back = manager->ScreenPointToWorld(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
}

TEST_F(CameraManagerTest, ShakeMovesWithinATenthAndStopsAfterItsTime) {
    Build(1.0 / 30.0);
    manager->ShakeCamera(0.2f);
    float maxOff = 0.0f;
    // Ten frames are a third of a second, longer than the 0.2 s shake, so it is over when the loop
    // ends.
    for (int i = 0; i < 10; ++i) {
        engine->Frame();
        maxOff = std::max(maxOff, std::abs(Pos().x) + std::abs(Pos().y - 0.0f));
    }
    EXPECT_GT(maxOff, 0.0f);
    EXPECT_LE(std::abs(Pos().x), 0.1f + 1e-5f);
    const engine::Vec3 rest = Pos();
    for (int i = 0; i < 5; ++i) engine->Frame();
    EXPECT_EQ(Pos().x, rest.x);  // the shake has ended and left its last offset
    EXPECT_EQ(manager->taskCount(), 0);
}

}  // namespace

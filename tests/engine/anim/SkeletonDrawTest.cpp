// World and UI skeletons drawn offscreen: sorting with the world sprites, the
// scaled clock, the UI's canvas-group fade and colour.
#include <gtest/gtest.h>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

using engine::Color;
using engine::GameObject;
using rendertest::Near;

namespace {

// Fixture for drawing skeletons offscreen. The picture is 720 × 1280, so the world origin lands on
// pixel (360, 640), and the tests write their sample points as offsets from it.
class SkeletonDrawTest : public rendertest::RenderTest {
  protected:
    SkeletonDrawTest() {
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // Half the view's height in world units: 2 × 6.4 = 12.8 units over 1280 pixels.
        camera->orthographicSize = 6.4f;  // 100 pixels a world unit
        camera->backgroundColor = Color::black();
    }
    // The time scale is global and outlives the test, so it goes back to 1 here, even after a
    // failed check. Left at 2, it would speed up whichever test runs next.
    ~SkeletonDrawTest() override { engine::Time::SetTimeScale(1.0f); }

    // The arm skeleton at the world origin, drawn 1 pixel a skeleton unit.
    engine::WorldSkeleton* MakeWorldSkeleton(int order = 0) {
        auto* s = GameObject::Create("Skeleton")->AddComponent<engine::WorldSkeleton>();
        s->model = model;
        s->sortingOrder = order;
        return s;
    }
    // Initialised before the constructor's body runs and shared by the skeletons a test makes. If
    // the text does not parse, ArmModel reports the failure itself.
    std::shared_ptr<engine::SkeletonModel> model = animtest::ArmModel();
    engine::Camera* camera;
};

// The plate covers x 340..380 and the sprite 355..365, while the arm's box starts at 360. So x 345
// shows the plate alone, and x 357 is where plate and sprite overlap with no arm over them.
TEST_F(SkeletonDrawTest, SortsWithTheWorldSpritesByItsOrder) {
    engine::WorldSkeleton* skeleton = MakeWorldSkeleton(5);
    auto* sprite = GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::FromTexture(rendertest::SolidTexture(10, 10, 0xFFFFFFFFu));
    sprite->sortingOrder = 4;
    Frame();
    Save("skeleton_over_sprite.png");
    EXPECT_TRUE(Near(At(360 - 15, 640), Color::red())) << "the plate, on top of the sprite";
    EXPECT_TRUE(Near(At(357, 640 - 3), Color::red())) << "order 5 over order 4";

    // Changed after a frame was drawn: the order has to be read anew for the next frame, not just
    // when the component is made.
    skeleton->sortingOrder = 3;
    Frame();
    EXPECT_TRUE(Near(At(357, 640 - 3), Color::white())) << "now the sprite is on top";
}

TEST_F(SkeletonDrawTest, AdvancesOnScaledTimeAndStandsStillAtScaleZero) {
    engine::WorldSkeleton* skeleton = MakeWorldSkeleton();
    skeleton->startAnimation = "Wave";
    Frame();
    // Read after one frame, which both starts the animation and moves it on, so the time is
    // already above zero.
    float before = skeleton->Rig()->player().trackTime();
    EXPECT_GT(before, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(skeleton->Rig()->player().trackTime(), before);
    engine::Time::SetTimeScale(2.0f);
    Frame();
    // One frame is 1/60 s, doubled by the scale. The two frames at scale zero must have added
    // nothing, or the sum would be off.
    EXPECT_NEAR(skeleton->Rig()->player().trackTime(), before + 2.0f / 60.0f, 1e-5);
}

TEST_F(SkeletonDrawTest, UISkeletonFadesWithItsCanvasGroupAndTakesItsColour) {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* holder = MakeUI(canvas->transform(), {0, 0}, {100, 100}, "holder");
    auto* group = holder->AddComponent<engine::CanvasGroup>();
    GameObject* go = MakeUI(holder->transform(), {0, 0}, {100, 100}, "skeleton");
    auto* skeleton = go->AddComponent<engine::UISkeleton>();
    skeleton->model = model;
    skeleton->scale = 2.0f;  // 80 × 80 canvas units of plate
    Frame();
    Save("ui_skeleton.png");
    // At scale 2 the plate reaches 40 pixels from the centre: 30 is inside it, though outside a
    // plate of scale 1, which ends at 20, and 45 is beyond it.
    EXPECT_TRUE(Near(At(360 - 30, 640), Color::red())) << "the plate, twice as big";
    EXPECT_TRUE(Near(At(360 - 45, 640), Color::black()));

    group->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(Near(At(360 - 30, 640), Color(0.5f, 0, 0)));

    // The group is opaque again, so the halved red below can come from the skeleton's own colour
    // alone.
    group->alpha = 1.0f;
    skeleton->SetTweenColor(Color(0.5f, 1, 1, 1));
    Frame();
    EXPECT_TRUE(Near(At(360 - 30, 640), Color(0.5f, 0, 0))) << "the colour multiplies every slot";
}

TEST_F(SkeletonDrawTest, WithoutAModelNothingIsDrawnAndCallsDoNothing) {
    auto* s = GameObject::Create("Skeleton")->AddComponent<engine::WorldSkeleton>();
    EXPECT_EQ(s->Rig(), nullptr);
    EXPECT_FALSE(s->SetAnimation(0, "Wave", true));
    EXPECT_FALSE(s->SetSkin("cat/blue"));
    s->SetSlotsToSetupPose();
    // The component stays in the scene without a model, so a whole frame has to update and draw
    // past it.
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::black()));
}

}  // namespace

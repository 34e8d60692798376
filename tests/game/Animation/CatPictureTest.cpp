// The cat skeleton drawn offscreen from the built content: three cats in
// different skins and animations probed pixel by pixel, and the whole cast in
// one picture to look at (CATCARDS_TEST_PNG_DIR).
#include <gtest/gtest.h>

#include "content/scenes/GameBoot.h"
#include "content/world/CatSkeleton.h"
#include "engine/anim/SkeletonText.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Animation/SpineUIAnimation.h"

using engine::Color;
using engine::GameObject;

namespace {

class CatPictureTest : public rendertest::RenderTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Assets::Open(Content::GameBoot::BuildCatalogPath()));
        engine::RegisterRenderAssetLoaders();
        engine::RegisterSkeletonAssetLoader();
        renderer->clearColor = Color::FromBytes(170, 214, 140);  // a lawn, as on the map
        auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.4f;  // 100 pixels a world unit
        camera->backgroundColor = renderer->clearColor;
    }
    void TearDown() override { engine::Assets::Close(); }

    SpineAnimation* Cat(const std::string& skin, float x, float y, UserAnimationType type, int order = 0) {
        GameObject* actor = GameObject::Create("Actor");
        actor->transform()->SetPosition({x, y, 0});
        SpineAnimation* spine = Content::World::AddCatSkeleton(*actor);
        EXPECT_NE(spine, nullptr);
        if (spine == nullptr) return nullptr;
        size_t slash = skin.find('/');
        spine->SetSkin(skin.substr(0, slash), skin.substr(slash + 1));
        spine->PlayAnimation(type);
        spine->UpdateOrderInLayer(order);
        return spine;
    }
    // Pixel of a world point (100 px a unit, the camera at the origin).
    uint32_t AtWorld(float x, float y) const {
        return At(static_cast<int>(360 + x * 100), static_cast<int>(640 + y * 100));
    }
    static bool IsLawn(uint32_t argb) { return rendertest::Near(argb, Color::FromBytes(170, 214, 140), 4); }
};

TEST_F(CatPictureTest, ThreeCatsInTheirOwnSkinsAndAnimations) {
    // An orange tabby idling, a black cat crying and a special cat dancing.
    Cat("normal/cat_1005", -2.2f, -1.0f, UserAnimationType::Idle1);
    Cat("normal/cat_1029", 0.0f, -1.0f, UserAnimationType::Cry);
    Cat("special/cat_2001", 2.2f, -1.0f, UserAnimationType::Dance1);
    for (int i = 0; i < 30; ++i) Frame();
    Save("cats_three.png");

    // Each cat stands on its feet at y -1 and reaches about 1.6 units up.
    for (float x : {-2.2f, 0.0f, 2.2f}) {
        EXPECT_FALSE(IsLawn(AtWorld(x, -0.5f))) << "body of the cat at " << x;
        EXPECT_FALSE(IsLawn(AtWorld(x, 0.0f))) << "head of the cat at " << x;
        EXPECT_TRUE(IsLawn(AtWorld(x, 1.1f))) << "sky above the cat at " << x;
    }
    // The coats: orange on the left, charcoal in the middle.
    rendertest::Rgb ginger = rendertest::ToRgb(AtWorld(-2.2f - 0.3f, 0.1f));
    EXPECT_GT(ginger.r, ginger.b + 60) << "an orange head";
    rendertest::Rgb nori = rendertest::ToRgb(AtWorld(0.3f, 0.1f));
    EXPECT_LT(nori.r + nori.g + nori.b, 3 * 90) << "a dark head";
    // The special cat glows: its aura lightens the lawn beside it.
    rendertest::Rgb beside = rendertest::ToRgb(AtWorld(2.2f + 0.68f, -0.4f));
    EXPECT_GT(beside.r, 180) << "the golden aura beside the special cat";
}

TEST_F(CatPictureTest, TheWholeCast) {
    static const char* kSkins[] = {
        "normal/cat_1001",  "normal/cat_1002",  "normal/cat_1003",  "normal/cat_1004",  "normal/cat_1005",
        "normal/cat_1006",  "normal/cat_1007",  "normal/cat_1008",  "normal/cat_1009",  "normal/cat_1010",
        "normal/cat_1011",  "normal/cat_1012",  "normal/cat_1013",  "normal/cat_1014",  "normal/cat_1015",
        "normal/cat_1016",  "normal/cat_1017",  "normal/cat_1018",  "normal/cat_1019",  "normal/cat_1020",
        "normal/cat_1021",  "normal/cat_1022",  "normal/cat_1023",  "normal/cat_1024",  "normal/cat_1025",
        "normal/cat_1026",  "normal/cat_1027",  "normal/cat_1028",  "normal/cat_1029",  "normal/cat_1030",
        "special/cat_2001", "special/cat_2002", "special/cat_2003", "special/cat_2004", "special/cat_2005",
        "special/cat_2006"};
    engine::LogCapture log;
    for (int i = 0; i < 36; ++i) {
        float x = -3.0f + static_cast<float>(i % 6) * 1.2f;
        int row = i / 6;
        float y = 4.1f - static_cast<float>(row) * 2.05f;
        Cat(kSkins[i], x, y, UserAnimationType::Idle1, i);
    }
    Frame();
    Save("cats_all.png");
    EXPECT_FALSE(log.Contains("has no skin")) << "every cat of the table has its skin";
}

TEST_F(CatPictureTest, EveryAnimationStaysOnTheCatsSpot) {
    // Eight cats, one per animation, caught a third of the way through (a hop in the air,
    // a spin half turned, a punch landing), two rows of four 1.8 units apart.
    const UserAnimationType kTypes[] = {UserAnimationType::Idle1,     UserAnimationType::Idle2,
                                        UserAnimationType::Dance1,    UserAnimationType::Dance2,
                                        UserAnimationType::BodyTouch, UserAnimationType::Rotating,
                                        UserAnimationType::Cry,       UserAnimationType::Punch};
    const char* kSkins[] = {"normal/cat_1005", "normal/cat_1013", "normal/cat_1022", "special/cat_2005",
                            "normal/cat_1001", "normal/cat_1018", "normal/cat_1029", "special/cat_2003"};
    auto spot = [](int i) {
        int row = i / 4;
        return engine::Vec2{-2.7f + 1.8f * static_cast<float>(i % 4), 1.0f - 3.0f * static_cast<float>(row)};
    };
    for (int i = 0; i < 8; ++i) Cat(kSkins[i], spot(i).x, spot(i).y, kTypes[i]);
    for (int i = 0; i < 20; ++i) Frame();
    Save("cats_motions.png");
    for (int i = 0; i < 8; ++i) {
        float x = spot(i).x, y = spot(i).y;
        EXPECT_FALSE(IsLawn(AtWorld(x, y + 0.45f))) << "cat " << i << " is on its spot";
        EXPECT_TRUE(IsLawn(AtWorld(x, y + 2.3f))) << "cat " << i << " stays below the next row";
    }
}

TEST_F(CatPictureTest, ScreensShowTheCatAndTheFishAsUIGraphics) {
    // A cat detail card: a 300-unit cat on a cream panel, two fly-in fish beside it.
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* panel =
        MakeImage(canvas->transform(), {0, 0}, {400, 400}, Color::FromBytes(255, 244, 230));
    SpineUIAnimation* cat = Content::World::AddCatSkeletonUI(*panel->gameObject(), 300.0f);
    ASSERT_NE(cat, nullptr);
    cat->SetSkin("special", "cat_2004");
    cat->PlayAnimation(UserAnimationType::Rotating);
    cat->PlayAnimation(UserAnimationType::BodyTouch);
    engine::GameObject* fishHolder = MakeUI(canvas->transform(), {-120, -320}, {80, 50}, "fish");
    engine::GameObject* goldHolder = MakeUI(canvas->transform(), {120, -320}, {80, 50}, "goldfish");
    ASSERT_NE(Content::World::AddFishSkeletonUI(*fishHolder, false), nullptr);
    ASSERT_NE(Content::World::AddFishSkeletonUI(*goldHolder, true, 120.0f), nullptr);
    for (int i = 0; i < 20; ++i) Frame();
    Save("cats_ui.png");

    // The cat stands on the panel's lower part and rises into its upper half.
    EXPECT_FALSE(rendertest::Near(At(360, 640), Color::FromBytes(255, 244, 230), 6))
        << "the cat's body at the middle";
    EXPECT_TRUE(rendertest::Near(At(360 - 190, 640 + 190), Color::FromBytes(255, 244, 230), 6))
        << "the panel's corner";
    rendertest::Rgb fish = rendertest::ToRgb(At(360 - 120 + 5, 640 - 320));
    EXPECT_GT(fish.b, fish.r + 40) << "a blue fish";
    rendertest::Rgb gold = rendertest::ToRgb(At(360 + 120 + 5, 640 - 320));
    EXPECT_GT(gold.r, gold.b + 80) << "a gold fish";

    // The popup fading out takes the cat with it.
    panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    Frame();
    EXPECT_TRUE(IsLawn(At(360, 640))) << "nothing of the panel or the cat is left";
}

}  // namespace

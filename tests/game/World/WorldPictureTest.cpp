// The home map as a player sees it, drawn headless and probed by pixel: a fresh
// save's garden, another theme with a tomb and a decoration object, three
// placed cats, the fever lights, and the camera closed in on one cat.
#include <gtest/gtest.h>

#include <tuple>

#include "content/world/WorldTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Message/MessageSender.h"
#include "game/System/UIManager.h"
#include "tests/game/World/WorldTestEnv.h"

namespace {

class WorldPictureTest : public WorldTestEnv {
  protected:
    void SetUp() override {
        WorldTestEnv::SetUp();
        StartPlay();
        CloseComic();
        Frames(2);
    }
    // A placed cat held still at a world point, playing an animation.
    UserActor* Pose(int id, engine::Vec3 at, UserAnimationType animation) {
        PlaceCat(id);
        UserActor* actor = Mode()->GetUserActor(id);
        EXPECT_NE(actor, nullptr) << id;
        if (!actor) return nullptr;
        actor->StopWandering();
        actor->transform()->SetPosition(at);
        actor->spineAnimation->PlayAnimation(animation);
        return actor;
    }
    static MessageSender* Send() { return MessageSender::Instance(); }
    // Screen pixel (top-left origin) of a world point at the resting camera.
    static std::pair<int, int> Screen(float x, float y) {
        return {static_cast<int>(360 + 100 * x), static_cast<int>(640 - 100 * y)};
    }
};

TEST_F(WorldPictureTest, FreshSaveShowsTheMeadowAndTheStoneTomb) {
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Map()->mapImage->sprite, nullptr);
    EXPECT_EQ(Map()->mapImage->sprite->name(), "Assets/01BuiltInAssets/Texture/theme_20005.png");
    EXPECT_TRUE(Map()->tombImage->gameObject()->activeSelf());
    EXPECT_EQ(Map()->CurrentDecoObject(), nullptr);
    // The HUD's buttons lie over the porch: the yard is looked at without them.
    UIManager::Instance()->HideUI(UIType::MenuUI);
    Frames(2);
    Keep("world_fresh.png");
    // Lawn green in the middle of the yard, the porch's wood low down.
    const uint32_t lawn = Pixel(200, 600);
    EXPECT_GT((lawn >> 8) & 0xFF, (lawn >> 16) & 0xFF) << std::hex << lawn;
    EXPECT_GT((lawn >> 8) & 0xFF, lawn & 0xFF) << std::hex << lawn;
    EXPECT_LT(Distance(Pixel(100, 1150), 0xDDAA78), 40) << std::hex << Pixel(100, 1150);
    // The grey stone tomb at the upper right (world 2.15, 3.95).
    EXPECT_LT(Distance(Pixel(575, 270), 0xC9C6C0), 40) << std::hex << Pixel(575, 270);
}

TEST_F(WorldPictureTest, ThemeTombAndObjectDecorationsChangeThePicture) {
    const uint32_t before = Pixel(200, 600);
    Apply(DecoType::Theme, 20001);   // the beach
    Apply(DecoType::Tomb, 10005);    // the golden tomb
    Apply(DecoType::Object, 30004);  // the fish bowl
    Frames(2);
    Keep("world_beach_decorated.png");
    EXPECT_GT(Distance(Pixel(200, 600), before), 60);
    EXPECT_LT(Distance(Pixel(200, 600), 0xF6DDA8), 40) << std::hex << Pixel(200, 600);  // sand
    const uint32_t gold = Pixel(560, 280);
    EXPECT_GT((gold >> 16) & 0xFF, 200u) << std::hex << gold;
    EXPECT_LT(gold & 0xFF, 140u) << std::hex << gold;
    // The fish bowl's water at the upper left (world -2.1, 3.9), beside its fish.
    const uint32_t water = Pixel(125, 265);
    EXPECT_GT(water & 0xFF, (water >> 16) & 0xFF) << std::hex << water;
}

TEST_F(WorldPictureTest, EveryThemeHasItsOwnBackground) {
    for (int id : {20005, 20001, 20002, 20003, 20004}) {
        Apply(DecoType::Theme, id);
        Frames(1);
        Keep("world_theme_" + std::to_string(id) + ".png");
        EXPECT_NE(Map()->mapImage->sprite, nullptr) << id;
    }
}

TEST_F(WorldPictureTest, EveryTombAndObjectDecorationIsDrawn) {
    Send()->ReleaseDeco(DecoType::Tomb, 0);
    Frames(1);
    const uint32_t lawnAtTomb = Pixel(575, 275), lawnAtObject = Pixel(150, 265);
    for (int id : {10010, 10001, 10002, 10003, 10004, 10005}) {
        Apply(DecoType::Tomb, id);
        Frames(1);
        EXPECT_GT(Distance(Pixel(575, 275), lawnAtTomb), 60) << id << " " << std::hex << Pixel(575, 275);
    }
    for (int id : {30001, 30008, 30002, 30003, 30004, 30005, 30006, 30007}) {
        Apply(DecoType::Object, id);
        Frames(1);
        Keep("world_object_" + std::to_string(id) + ".png");
        int changed = 0;
        for (int dy = -40; dy <= 40; dy += 10)
            for (int dx = -40; dx <= 40; dx += 10)
                changed += Distance(Pixel(150 + dx, 265 + dy), lawnAtObject) > 60;
        EXPECT_GT(changed, 10) << id;
    }
}

TEST_F(WorldPictureTest, ThreePlacedCatsInTheirOwnSkinsAndAnimations) {
    const uint32_t lawn = Pixel(360, 560);
    Pose(1001, {-1.8f, 0.0f, 0.0f}, UserAnimationType::Idle2);
    Pose(1010, {0.0f, 1.6f, 0.0f}, UserAnimationType::Dance1);
    Pose(2001, {1.8f, -0.4f, 0.0f}, UserAnimationType::BodyTouch);
    Frames(20);
    Keep("world_three_cats.png");
    // Each cat covers the lawn at its body, and the three coats differ.
    const auto [ax, ay] = Screen(-1.8f, 0.6f);
    const auto [bx, by] = Screen(0.0f, 2.2f);
    const auto [cx, cy] = Screen(1.8f, 0.2f);
    const uint32_t a = Pixel(ax, ay), b = Pixel(bx, by), c = Pixel(cx, cy);
    for (uint32_t coat : {a, b, c}) EXPECT_GT(Distance(coat, lawn), 60) << std::hex << coat;
    EXPECT_GT(Distance(a, b) + Distance(b, c) + Distance(a, c), 90) << std::hex << a << " " << b << " " << c;
    // The special cat stands on its golden glow, the normal ones on the soft one.
    EXPECT_TRUE(Mode()->GetUserActor(2001)->specialEffectObj->activeSelf());
    EXPECT_FALSE(Mode()->GetUserActor(2001)->normalEffectObj->activeSelf());
    EXPECT_TRUE(Mode()->GetUserActor(1001)->normalEffectObj->activeSelf());
    // Each glow is the Map atlas's sprite of its grade, by the content's names.
    for (auto [id, glow, name] :
         {std::tuple{2001, true, "glow_special"}, std::tuple{1001, false, "glow_normal"}}) {
        UserActor* actor = Mode()->GetUserActor(id);
        engine::GameObject* obj = glow ? actor->specialEffectObj.Get() : actor->normalEffectObj.Get();
        auto* sprite = obj->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->sprite, nullptr) << name;
        EXPECT_EQ(sprite->sprite->name(), std::string("Assets/01BuiltInAssets/Atlas/Map.png[") + name + "]");
    }
}

TEST_F(WorldPictureTest, FeverLightsOverTheYard) {
    Pose(1003, {0.0f, 0.5f, 0.0f}, UserAnimationType::Idle1);
    Frames(2);
    const auto [bx, by] = Screen(0.0f, 5.0f);
    const uint32_t ballBefore = Pixel(bx, by + 18);
    const auto [sx, sy] = Screen(-2.1f, 0.6f);
    const uint32_t lawnBefore = Pixel(sx, sy);
    const uint32_t farBefore = Pixel(120, 760);
    MessageSender::Instance()->UpdateFeverMode(true);
    Frames(3);
    Keep("world_fever.png");
    // The mirror ball hangs at the top in silver tiles.
    const uint32_t ball = Pixel(bx, by + 18);
    EXPECT_GT(Distance(ball, ballBefore), 30) << std::hex << ball;
    for (int shift : {0, 8, 16}) EXPECT_GT((ball >> shift) & 0xFF, 150u) << std::hex << ball;
    // The first floor spot (warm yellow) lights the lawn; the rest of the yard is dimmed.
    const uint32_t spot = Pixel(sx, sy);
    EXPECT_GT(int((spot >> 16) & 0xFF), int(spot & 0xFF) + 60) << std::hex << spot;
    EXPECT_GT(Distance(spot, lawnBefore), 40) << std::hex << spot;
    EXPECT_LT(int((Pixel(120, 760) >> 8) & 0xFF), int((farBefore >> 8) & 0xFF) - 20)
        << std::hex << Pixel(120, 760);
    EXPECT_EQ(Mode()->GetUserActor(1003)->spineAnimation->currentType(), UserAnimationType::Dance1);
}

TEST_F(WorldPictureTest, CameraClosesInOnOneCat) {
    Pose(1004, {1.0f, 1.0f, 0.0f}, UserAnimationType::Idle1);
    CameraManager* camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    const uint32_t lawnAtCentre = Pixel(360, 560);
    camera->StartTargetCamera(Mode()->GetUserActor(1004)->transform());
    Frames(180);
    Keep("world_camera_close.png");
    EXPECT_NEAR(camera->targetCamera->orthographicSize, 3.2f, 0.01f);
    EXPECT_NEAR(camera->transform()->position().x, 1.0f, 0.01f);
    // The cat, twice its resting size, fills the middle of the screen.
    EXPECT_GT(Distance(Pixel(360, 560), lawnAtCentre), 60) << std::hex << Pixel(360, 560);
    camera->EndTargetCamera();
    Frames(30);
    EXPECT_NEAR(camera->targetCamera->orthographicSize, 6.4f, 0.01f);
}

}  // namespace

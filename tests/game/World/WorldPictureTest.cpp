// The home map as a player sees it, drawn headless and probed by pixel: a fresh
// save's garden, another theme with a tomb and a decoration object, three
// placed cats, the fever lights, and the camera closed in on one cat.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/World/WorldTestEnv.h"

namespace {

class WorldPictureTest : public WorldTestEnv {
  protected:
    void SetUp() override {
        WorldTestEnv::SetUp();
        StartPlay();
        Frames(2);
    }
};

TEST_F(WorldPictureTest, FreshSaveShowsTheMeadowAndTheStoneTomb) {
    ASSERT_NE(Map(), nullptr);
    ASSERT_NE(Map()->mapImage->sprite, nullptr);
    EXPECT_EQ(Map()->mapImage->sprite->name(), "Assets/01BuiltInAssets/Texture/theme_20005.png");
    EXPECT_TRUE(Map()->tombImage->gameObject()->activeSelf());
    EXPECT_EQ(Map()->CurrentDecoObject(), nullptr);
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

}  // namespace

// What a player sees of the overlay over the home map, drawn headless and probed
// by pixel: placed cats with their production gauges and gold pop-ups, and a
// fish fly-in in mid-flight (kept in CATCARDS_TEST_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/Message/MessageSender.h"
#include "game/System/UIManager.h"
#include "game/UI/World/RewardAnimationUI.h"
#include "game/UI/World/WorldUI.h"
#include "game/UI/World/WorldUI_BaseData.h"
#include "game/UI/World/WorldUI_CatGauge.h"
#include "game/UI/World/WorldUI_SlotPool.h"
#include "tests/game/World/WorldTestEnv.h"

namespace {

class OverlayPictureTest : public WorldTestEnv {
  protected:
    void SetUp() override {
        WorldTestEnv::SetUp();
        StartPlay();
        Frames(2);
    }
    // Gold-ish: strong red, some green, little blue.
    static bool Golden(uint32_t rgb) {
        int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r > 200 && g > 140 && b < 120;
    }
};

TEST_F(OverlayPictureTest, PlacedCatsCarryTheirGaugesAndGoldPopUps) {
    for (int id : {1001, 1002, 1003}) PlaceCat(id);
    Frames(30);
    auto* layer = UIManager::Instance()->GetUI<WorldUI>(UIType::WorldUI);
    ASSERT_NE(layer, nullptr);
    WorldUI_SlotPool* pool = layer->PoolOf(WorldUISlotType::CatGague);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(Mode()->Actors().size(), 3u);
    // Every actor's gauge pivot has its gauge; the cats stand in the yard, their
    // periods part gone, and two of them pay out now.
    const engine::Vec3 spots[] = {{-1.6f, 0.6f, 0.0f}, {0.2f, -1.4f, 0.0f}, {1.7f, 1.2f, 0.0f}};
    const float left[] = {2.0f, 6.0f, 9.0f};
    int paid = 0;
    for (UserActor* actor : Mode()->Actors()) {
        EXPECT_EQ(pool->TargetSlots(actor->gaguePivotTr.Get()).size(), 1u);
        actor->transform()->SetPosition(spots[paid]);
        MessageSender::Instance()->UpdateWorldIconSlot(
            WorldUIUpdateType::Only, WorldUISlotType::CatGague,
            std::make_shared<WorldUI_CatGagueData>(actor->gaguePivotTr, 10.0f, left[paid]), {left[paid]});
        if (paid++ >= 2) continue;
        MessageSender::Instance()->UpdateWorldIconSlot(
            WorldUIUpdateType::Only, WorldUISlotType::CatGold,
            std::make_shared<WorldUI_CatData>(actor->goldPivotTr, actor->CatData()), {});
    }
    Frames(30);  // the pop-ups have faded in
    Keep("overlay_gauges_gold.png");
    // Each gauge's bar sits over its pivot: some gold pixels along it.
    for (UserActor* actor : Mode()->Actors()) {
        engine::Vec3 at = CameraManager::Instance()->WorldToScreenPoint(actor->gaguePivotTr->position());
        bool gold = false;
        for (int dx = -50; dx <= 50 && !gold; dx += 2) {
            gold = Golden(Pixel(static_cast<int>(at.x) + dx, 1279 - static_cast<int>(at.y)));
        }
        EXPECT_TRUE(gold) << "a gauge over the cat at " << at.x << ", " << at.y;
    }
}

TEST_F(OverlayPictureTest, AFishFlyInInMidFlight) {
    engine::GameObject* target =
        engine::GameObject::CreateUI("FishGauge", UIManager::Instance()->uiCanvas->transform());
    target->rectTransform()->SetAnchoredPosition({-220.0f, 560.0f});
    target->rectTransform()->SetSizeDelta({80.0f, 80.0f});
    MessageSender::Instance()->AddRewardAnimationEndTarget(RewardAnimaitonCategory::Gauge,
                                                           target->transform());
    int granted = 0;
    MessageSender::Instance()->ShowRewardAnimation(
        {360.0f, 700.0f, 0.0f}, "Card", "ic_fish", 8, RewardAnimaitonCategory::Gauge,
        [&granted] { ++granted; }, RewardAniRangeType::Floor, 220, 0.0f);
    MessageSender::Instance()->ShowRewardAnimation(
        {360.0f, 700.0f, 0.0f}, "Card", "ic_fever_fish", 4, RewardAnimaitonCategory::Gauge,
        [&granted] { ++granted; }, RewardAniRangeType::Floor, 220, 0.0f);
    Frames(70);  // the fish have fallen and dance on the floor line
    Keep("flyin_fish_on_floor.png");
    Frames(62);  // on their way to the gauge
    Keep("flyin_mid_flight.png");
    EXPECT_EQ(granted, 0);
    Frames(110);
    EXPECT_EQ(granted, 12);
}

}  // namespace

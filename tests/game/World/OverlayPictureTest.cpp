// What a player sees of the overlay over the home map, drawn headless and probed
// by pixel: placed cats with their production gauges and gold pop-ups, and a
// fish fly-in in mid-flight (kept in CATCARDS_TEST_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/World/RewardAnimationUI.h"
#include "game/UI/World/WorldUI.h"
#include "game/UI/World/WorldUI_CatGauge.h"
#include "game/UI/World/WorldUI_SlotPool.h"
#include "tests/game/World/WorldTestEnv.h"

namespace {

class OverlayPictureTest : public WorldTestEnv {
  protected:
    void SetUp() override {
        WorldTestEnv::SetUp();
        StartPlay();
        CloseComic();  // the overlay lies under every popup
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

// Cats may walk up behind the top bar (the top of their walk is y 5); the bar,
// its counters and everything else of the HUD stay over them, their gauges and
// their gold pop-ups.
TEST_F(OverlayPictureTest, TheTopBarStaysOverCatsAtTheTopOfTheirWalk) {
    for (int id : {1001, 1002, 1003, 1004}) PlaceCat(id);
    Frames(30);
    auto* menu = UIManager::Instance()->GetUI<UIBase>(UIType::MenuUI);
    ASSERT_NE(menu, nullptr);
    engine::GameObject* bar = nullptr;
    for (auto* t : menu->GetComponentsInChildren<engine::RectTransform>())
        if (t->gameObject()->name == "GoodsBar") bar = t->gameObject();
    ASSERT_NE(bar, nullptr);
    engine::Vec3 corners[4];
    bar->rectTransform()->GetWorldCorners(corners);
    // The bar inside its rounded ends, in screen pixels from the bottom.
    const int x0 = static_cast<int>(corners[0].x) + 40, x1 = static_cast<int>(corners[2].x) - 40;
    const int y0 = static_cast<int>(corners[0].y) + 6, y1 = static_cast<int>(corners[2].y) - 6;
    auto barPixels = [&] {
        game->Renderer()->DrawNextFrame();
        Frame();
        std::vector<uint32_t> pixels;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pixels.push_back(Picture()->PixelAt(x, y));
        return pixels;
    };
    // Over the bar stand the gauges of cats at the very top, the pop-ups of cats
    // a little lower.
    auto standAt = [&](float top) {
        float x = -2.4f, y = top;
        for (UserActor* actor : Mode()->Actors()) {
            actor->StopWandering();
            actor->transform()->SetPosition({x, y, 0.0f});
            y -= 0.3f;
            MessageSender::Instance()->UpdateWorldIconSlot(
                WorldUIUpdateType::Only, WorldUISlotType::CatGold,
                std::make_shared<WorldUI_CatData>(actor->goldPivotTr, actor->CatData()), {});
            x += 1.6f;
        }
        Frames(20);  // the pop-ups have faded in and begun to rise
    };
    standAt(-1.0f);
    const std::vector<uint32_t> clear = barPixels();
    standAt(5.0f);
    int under = 0;  // gauges and pop-ups that reach into the bar
    for (UserActor* actor : Mode()->Actors()) {
        for (const engine::Transform* pivot : {actor->gaguePivotTr.Get(), actor->goldPivotTr.Get()}) {
            const engine::Vec3 at = CameraManager::Instance()->WorldToScreenPoint(pivot->position());
            if (at.x > x0 && at.x < x1 && at.y > y0 - 30 && at.y < y1 + 30) ++under;
        }
    }
    ASSERT_GT(under, 0) << "the cats' icons reach the bar";
    const std::vector<uint32_t> covered = barPixels();
    Keep("overlay_under_top_bar.png");
    ASSERT_EQ(covered.size(), clear.size());
    int differ = 0;
    for (size_t i = 0; i < clear.size(); ++i) differ += covered[i] != clear[i] ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels of the top bar changed by the cats under it";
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

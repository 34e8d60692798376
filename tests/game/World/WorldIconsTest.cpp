// The world icon layer from its real template: gauges and gold pop-ups added,
// updated and removed by bus message, following their cats on screen through the
// game camera, and the requests it must survive.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/UITemplates.h"
#include "engine/core/Destroy.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CSV/CatData.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/CameraManager.h"
#include "game/System/GamePlayManager.h"
#include "game/UI/World/WorldUI.h"
#include "game/UI/World/WorldUI_CatGauge.h"
#include "game/UI/World/WorldUI_CatGold.h"
#include "game/UI/World/WorldUI_SlotPool.h"
#include "tests/game/UI/UITestEnv.h"

namespace {

// Tests drive the layer from outside: requests go in through MessageSender, and results are read
// back from the gauge pool and the slots it holds. The pointers are borrowed from scene objects,
// so a test that destroys one must stop using it.
class WorldIconsTest : public uitest::UITestEnv {
  protected:
    // The bus, the templates and the camera are set up before the layer is opened, and two frames
    // run before it is looked up. A failed assertion here ends SetUp, and gtest then skips the
    // test body, so tests may use layer and pool without checking them.
    void SetUp() override {
        UITestEnv::SetUp();
        Make<MessageManager>("MessageManager");
        Make<MessageSender>("MessageSender");
        Make<GamePlayManager>("GamePlayManager");  // ticks the layer's frame update
        Content::UI::RegisterUITemplates();
        engine::GameObject* cameraGo = engine::GameObject::Create("MainCamera");
        cameraGo->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cameraGo->AddComponent<engine::Camera>();
        cameraManager = cameraGo->AddComponent<CameraManager>();
        cameraManager->targetCamera = engine::Ref<engine::Camera>(camera);
        cat = engine::GameObject::Create("CatPivot")->transform();
        manager->OpenUI(UIType::WorldUI);
        Frames(2);
        layer = manager->GetUI<WorldUI>(UIType::WorldUI);
        ASSERT_NE(layer, nullptr);
        pool = layer->PoolOf(WorldUISlotType::CatGague);
        ASSERT_NE(pool, nullptr);
    }

    // Sends one gauge request, for the fixture's cat unless a target is given. The total and left
    // values count when the request creates a gauge. A gauge already running takes its new seconds
    // left from the first entry of parameters, and an empty list leaves it alone.
    void Gauge(float total, float left, WorldUIUpdateType update = WorldUIUpdateType::Only,
               std::vector<std::any> parameters = {}, engine::Transform* target = nullptr) {
        auto data = std::make_shared<WorldUI_CatGagueData>(
            engine::Ref<engine::Transform>(target ? target : cat), total, left);
        MessageSender::Instance()->UpdateWorldIconSlot(update, WorldUISlotType::CatGague, data,
                                                       std::move(parameters));
    }
    // Reads the pool afresh on each call, so a list taken before a request or a removal does not
    // show its effect. Slots of another class are left out by the cast.
    std::vector<WorldUI_CatGauge*> Gauges(engine::Transform* target = nullptr) const {
        std::vector<WorldUI_CatGauge*> out;
        for (WorldUI_Base* slot : pool->TargetSlots(target ? target : cat)) {
            if (auto* g = dynamic_cast<WorldUI_CatGauge*>(slot)) out.push_back(g);
        }
        return out;
    }
    static float Fill(WorldUI_CatGauge* g) { return g->fill->fillAmount; }
    engine::Vec3 ScreenOf(engine::Vec3 world) const { return cameraManager->WorldToScreenPoint(world); }

    CameraManager* cameraManager = nullptr;
    engine::Transform* cat = nullptr;
    WorldUI* layer = nullptr;
    WorldUI_SlotPool* pool = nullptr;
};

// The start fill is the share of the period already gone: 1 - 4/10 = 0.6.
TEST_F(WorldIconsTest, AGaugeFillsOverTheSecondsLeftThenWaitsFullForItsCatsNextPeriod) {
    Gauge(10.0f, 4.0f);
    auto gauges = Gauges();
    ASSERT_EQ(gauges.size(), 1u);
    WorldUI_CatGauge* gauge = gauges[0];
    EXPECT_NEAR(Fill(gauge), 0.6f, 1e-5f);
    // Two seconds more of a ten-second period add 0.2, giving 0.8. The tolerance of 0.01 is a
    // tenth of a second here, which covers the extra frame.
    Frames(121);  // 2 s
    EXPECT_NEAR(Fill(gauge), 0.8f, 0.01f);
    // Now 302 frames have run, about 5 s, past the 4 s that were left.
    Frames(181);
    ASSERT_EQ(Gauges().size(), 1u) << "full, it waits for the payout";
    EXPECT_FLOAT_EQ(Fill(gauge), 1.0f);
    // Ten seconds left of ten gives 1 - 10/10 = 0, and the same gauge object is reused.
    Gauge(10.0f, 10.0f, WorldUIUpdateType::Only, {10.0f});  // the payout: the next period
    ASSERT_EQ(Gauges().size(), 1u);
    EXPECT_FLOAT_EQ(Fill(gauge), 0.0f);
    EXPECT_TRUE(gauge->IsFilling());
    MessageSender::Instance()->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, cat);  // the cat left
    // The cat loses its slot at once, while the object may take some frames to hide. The old
    // pointer is still read below, which relies on the slot being parked and not destroyed.
    EXPECT_TRUE(Gauges().empty());
    Frames(30);
    EXPECT_FALSE(gauge->gameObject()->activeSelf()) << "hidden, then parked";
}

TEST_F(WorldIconsTest, OnlyUpdatesTheCatsGaugeMultiAddsAnother) {
    Gauge(10.0f, 8.0f);
    WorldUI_CatGauge* first = Gauges().at(0);
    // The parameter wins over the data: 4 s left of 10 gives 0.6, where the 8 in the data would
    // give 0.2.
    Gauge(10.0f, 8.0f, WorldUIUpdateType::Only, {4.0f});
    ASSERT_EQ(Gauges().size(), 1u) << "an Only request updates, it adds nothing";
    EXPECT_NEAR(Fill(first), 0.6f, 1e-5f) << "restarted with the new seconds left, on the same total";
    Gauge(10.0f, 8.0f, WorldUIUpdateType::Only);
    EXPECT_NEAR(Fill(first), 0.6f, 1e-5f) << "no parameters: the running gauge goes on";
    Gauge(20.0f, 10.0f, WorldUIUpdateType::Multi);
    auto both = Gauges();
    ASSERT_EQ(both.size(), 2u);
    // The value is a double this time, and it must be accepted like a float. One request reaches
    // both gauges, and each keeps its own total: 1 - 2/10 = 0.8 and 1 - 2/20 = 0.9.
    Gauge(10.0f, 1.0f, WorldUIUpdateType::Only, {2.0});
    for (WorldUI_CatGauge* g : Gauges()) EXPECT_NEAR(Fill(g), 1.0f - 2.0f / g->TotalDuration(), 1e-5f);
    MessageSender::Instance()->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, cat);
    EXPECT_TRUE(Gauges().empty());
}

struct BadGauge {
    const char* name;
    float total;
    float left;
    bool waits;  // a payout will come: it waits full; none will: it removes itself at its first update
};

// What separates the rows is the total: with a positive one the gauge stays, with zero or less it
// goes. The fill is checked as at least 1 because a raw 1 - (-5)/10 would be 1.5.
TEST_F(WorldIconsTest, AGaugeWithNoPeriodOrNoTimeLeftShowsFull) {
    for (BadGauge c :
         {BadGauge{"no time left", 10.0f, 0.0f, true}, BadGauge{"time overdue", 10.0f, -5.0f, true},
          BadGauge{"no period", 0.0f, 3.0f, false}, BadGauge{"negative period", -4.0f, 3.0f, false}}) {
        Gauge(c.total, c.left);
        auto gauges = Gauges();
        ASSERT_EQ(gauges.size(), 1u) << c.name;
        EXPECT_GE(Fill(gauges[0]), 1.0f) << c.name;
        Frames(2);
        EXPECT_EQ(Gauges().size(), c.waits ? 1u : 0u) << c.name;
        // Each row needs a cat without a gauge, since an Only request would otherwise update the
        // waiting one. For the rows whose gauge has already gone, this removal must do no harm.
        MessageSender::Instance()->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, cat);
        Frames(30);
    }
}

TEST_F(WorldIconsTest, AnUpdateWhoseFirstValueIsNoNumberIsLoggedAndIgnored) {
    Gauge(10.0f, 5.0f);
    WorldUI_CatGauge* gauge = Gauges().at(0);
    engine::LogCapture log;
    // A string in the first place must not restart the gauge or stop it: the fill stays at 1 -
    // 5/10 = 0.5.
    Gauge(10.0f, 5.0f, WorldUIUpdateType::Only, {std::string("soon")});
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_NEAR(Fill(gauge), 0.5f, 1e-5f);
    EXPECT_TRUE(gauge->IsFilling());
}

// Multi is used throughout because it asks for a new slot every time, so a request that wrongly
// got through would show up in the pool.
TEST_F(WorldIconsTest, RequestsWithoutATargetOrOfAnUnservedTypeAreDropped) {
    auto orphan = std::make_shared<WorldUI_CatGagueData>(engine::Ref<engine::Transform>(), 10.0f, 5.0f);
    MessageSender::Instance()->UpdateWorldIconSlot(WorldUIUpdateType::Multi, WorldUISlotType::CatGague,
                                                   orphan, {});
    MessageSender::Instance()->UpdateWorldIconSlot(
        WorldUIUpdateType::Multi, WorldUISlotType::Normal,
        std::make_shared<WorldUI_CatGagueData>(engine::Ref<engine::Transform>(cat), 10.0f, 5.0f), {});
    EXPECT_TRUE(pool->ActiveSlots().empty());
    // A gauge asked for with a pop-up's request is refused by the slot, not crashed on.
    engine::LogCapture log;
    MessageSender::Instance()->UpdateWorldIconSlot(
        WorldUIUpdateType::Multi, WorldUISlotType::CatGague,
        std::make_shared<WorldUI_CatData>(engine::Ref<engine::Transform>(cat), nullptr), {});
    EXPECT_TRUE(log.Contains("needs a gauge request"));
}

TEST_F(WorldIconsTest, ARemovedGaugeNeverRemovesTheNextGaugeOnItsCat) {
    Gauge(10.0f, 1.0f);
    MessageSender::Instance()->RemoveWorldIconTargetSlot(WorldUISlotType::CatGague, cat);  // the cat left
    Frames(1);
    Gauge(10.0f, 8.0f);  // placed again
    ASSERT_EQ(Gauges().size(), 1u);
    // With the frame before it this makes 91 frames, about 1.5 s, while the first gauge had 1 s
    // left. If its end still acted on the cat, the second gauge, with 8 s left, would vanish here.
    Frames(90);  // the first gauge's time is long gone
    EXPECT_EQ(Gauges().size(), 1u);
}

TEST_F(WorldIconsTest, AGaugeFollowsItsCatOnScreenUntilReleased) {
    cat->SetPosition({1.0f, -2.0f, 0.0f});
    Gauge(10.0f, 9.0f);
    WorldUI_CatGauge* gauge = Gauges().at(0);
    Frames(1);
    EXPECT_NEAR(gauge->transform()->position().x, ScreenOf(cat->position()).x, 0.01f);
    cat->SetPosition({-1.5f, 0.5f, 0.0f});
    Frames(1);
    EXPECT_NEAR(gauge->transform()->position().x, ScreenOf(cat->position()).x, 0.01f);
    EXPECT_NEAR(gauge->transform()->position().y, ScreenOf(cat->position()).y, 0.01f);
    // A cat that creeps 0.004 units a frame is re-projected every third frame.
    std::vector<int> moves;
    float lastX = gauge->transform()->position().x;
    // The offset is measured from the last projected position, not from the previous frame: 0.004
    // and 0.008 are too small, 0.012 is enough, then the count starts again. Measured frame by
    // frame, a slow cat would leave its gauge behind for good.
    for (int frame = 1; frame <= 9; ++frame) {
        cat->SetPosition(cat->position() + engine::Vec3{0.004f, 0.0f, 0.0f});
        Frames(1);
        if (gauge->transform()->position().x != lastX) moves.push_back(frame);
        lastX = gauge->transform()->position().x;
    }
    EXPECT_EQ(moves, (std::vector<int>{3, 6, 9}));
    // Releasing ends only the following; the slot itself is not removed.
    MessageSender::Instance()->ReleaseFollowTarget(WorldUISlotType::CatGague, cat);
    engine::Vec3 kept = gauge->transform()->position();
    cat->SetPosition({2.0f, 2.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(gauge->transform()->position().x, kept.x) << "released: it stays where it was";
}

TEST_F(WorldIconsTest, WithoutACameraTheIconsStayPut) {
    Gauge(10.0f, 9.0f);
    WorldUI_CatGauge* gauge = Gauges().at(0);
    Frames(1);
    engine::Vec3 before = gauge->transform()->position();
    // The cat moves only after the next frame, so the icon cannot pick up the new place while the
    // camera is going. From here on cameraManager, and ScreenOf with it, must not be used.
    engine::Destroy(cameraManager->gameObject());
    Frames(1);
    cat->SetPosition({3.0f, 3.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(gauge->transform()->position().x, before.x);
    EXPECT_TRUE(gauge->IsFilling());
}

TEST_F(WorldIconsTest, AGoldPopUpShowsTheCatsGoldWithGroupSeparatorsThenRemovesItself) {
    // The request is given this row's address, so the row is kept alive for the whole test.
    Tavo::CSVData::CatData row;
    row.product_gold = 1234567;
    MessageSender::Instance()->UpdateWorldIconSlot(
        WorldUIUpdateType::Only, WorldUISlotType::CatGold,
        std::make_shared<WorldUI_CatData>(engine::Ref<engine::Transform>(cat), &row), {});
    WorldUI_SlotPool* goldPool = layer->PoolOf(WorldUISlotType::CatGold);
    auto slots = goldPool->TargetSlots(cat);
    ASSERT_EQ(slots.size(), 1u);
    auto* gold = dynamic_cast<WorldUI_CatGold*>(slots[0]);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->goldText->text, "1,234,567");
    // After 60 frames, 1 s, the pop-up is still there; after 110, about 1.8 s, its 1.6 s are over.
    Frames(60);
    EXPECT_EQ(goldPool->TargetSlots(cat).size(), 1u);
    Frames(50);
    EXPECT_TRUE(goldPool->TargetSlots(cat).empty()) << "gone after 1.6 s";
}

TEST_F(WorldIconsTest, SlotsOfLowerPriorityAreDrawnBeneath) {
    engine::Transform* other = engine::GameObject::Create("Other")->transform();
    Tavo::CSVData::CatData row;
    MessageSender::Instance()->UpdateWorldIconSlot(
        WorldUIUpdateType::Only, WorldUISlotType::CatGold,
        std::make_shared<WorldUI_CatData>(engine::Ref<engine::Transform>(cat), &row), {});
    // The gauge is asked for after the gold, so plain appending would draw it on top. A lower
    // sibling index is drawn first, and so lies beneath.
    Gauge(10.0f, 5.0f, WorldUIUpdateType::Only, {}, other);
    WorldUI_Base* gold = layer->PoolOf(WorldUISlotType::CatGold)->TargetSlots(cat).at(0);
    WorldUI_CatGauge* gauge = Gauges(other).at(0);
    EXPECT_LT(gauge->transform()->GetSiblingIndex(), gold->transform()->GetSiblingIndex());
    MessageSender::Instance()->RemoveWorldIconSlotAll(WorldUISlotType::All);
    // With no slots left the pool's highest priority is back at -1.
    EXPECT_EQ(pool->LastHighestPriority(), -1);
    EXPECT_TRUE(pool->ActiveSlots().empty());
}

}  // namespace

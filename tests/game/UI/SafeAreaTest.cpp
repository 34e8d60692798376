// The safe-area fit: anchors from the safe area's fractions of the screen, only
// for a panel stretched over its parent, and nothing divided by a zero screen.
#include "engine/app/Screen.h"
#include "game/UI/Common/SafeAreaUI.h"
#include "tests/game/GameTestEnv.h"

namespace {

TEST(SafeAreaMaths, AnchorsAreTheSafeAreasFractions) {
    struct Case {
        float x, y, w, h, screenW, screenH;
        engine::Vec2 min, max;
    } cases[] = {
        {0, 0, 1080, 2400, 1080, 2400, {0, 0}, {1, 1}},
        {0, 102, 1080, 2178, 1080, 2400, {0, 0.0425f}, {1, 0.95f}},  // a notch and a home bar
        {60, 0, 960, 720, 1080, 720, {60.0f / 1080, 0}, {1020.0f / 1080, 1}},
        {0, 0, 100, 100, 0, 0, {0, 0}, {1, 1}},  // no screen: the full rect, no division by 0
    };
    for (const Case& c : cases) {
        SafeAreaUI::Anchors a = SafeAreaUI::SafeAnchors(c.x, c.y, c.w, c.h, c.screenW, c.screenH);
        EXPECT_NEAR(a.min.x, c.min.x, 1e-5f);
        EXPECT_NEAR(a.min.y, c.min.y, 1e-5f);
        EXPECT_NEAR(a.max.x, c.max.x, 1e-5f);
        EXPECT_NEAR(a.max.y, c.max.y, 1e-5f);
    }
}

class SafeAreaTest : public GameTestEnv {
  protected:
    void TearDown() override {
        engine::Screen::Reset();
        GameTestEnv::TearDown();
    }
    // A panel with the given anchors, and a SafeAreaUI on a new object fitting it.
    engine::RectTransform* Fit(engine::Vec2 min, engine::Vec2 max) {
        auto* panel = engine::GameObject::CreateUI("Panel")->rectTransform();
        panel->SetAnchorMin(min);
        panel->SetAnchorMax(max);
        auto* go = engine::GameObject::Create("Fitter");
        go->SetActive(false);
        go->AddComponent<SafeAreaUI>()->_rectTransform = engine::Ref<engine::RectTransform>(panel);
        go->SetActive(true);  // created: it fits once
        return panel;
    }
};

TEST_F(SafeAreaTest, AStretchedPanelFitsTheSafeAreaOnce) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 102, 1080, 2178});
    engine::RectTransform* panel = Fit({0, 0}, {1, 1});
    EXPECT_NEAR(panel->anchorMin().y, 0.0425f, 1e-5f);
    EXPECT_NEAR(panel->anchorMax().y, 0.95f, 1e-5f);
    engine::Screen::ClearSafeArea();
    Frames(2);
    EXPECT_NEAR(panel->anchorMin().y, 0.0425f, 1e-5f) << "not fitted again";
}

TEST_F(SafeAreaTest, OtherPanelsAndAMissingPanelAreLeftAlone) {
    engine::Screen::SetSafeArea({0, 102, 720, 1000});
    engine::RectTransform* panel = Fit({0, 0}, {1, 0.5f});
    EXPECT_EQ(panel->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(panel->anchorMax(), engine::Vec2(1, 0.5f));
    Make<SafeAreaUI>("Empty");  // no panel: nothing happens
}

}  // namespace

// The on/off and lock widgets: which child shows in each state, what a fill
// changes and leaves alone, and that every state call shows the widget itself.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/UI/Common/NormalLockOnOffUI.h"
#include "tests/game/GameTestEnv.h"

namespace {

// Builds the widget by hand with its off, on and lock children all active. A state call therefore
// has to switch the other children off, not just switch its own on, before Shown() reports a
// single state.
class StateWidgetTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        auto* root = engine::GameObject::CreateUI("Widget");
        widget = root->AddComponent<NormalLockOnOffUI>();
        off = engine::GameObject::CreateUI("Off", root->transform());
        on = engine::GameObject::CreateUI("On", root->transform());
        lock = engine::GameObject::CreateUI("Lock", root->transform());
        widget->offObj = engine::Ref<engine::GameObject>(off);
        widget->onObj = engine::Ref<engine::GameObject>(on);
        widget->lockObj = engine::Ref<engine::GameObject>(lock);
        // Two of each, so the tests can see that a fill reaches more than the first entry. The
        // Shadow sits on the label's own object, where the shadow colour test looks it up.
        for (int i = 0; i < 2; ++i) {
            auto* go = engine::GameObject::CreateUI("Icon", root->transform());
            widget->icons.emplace_back(go->AddComponent<engine::Image>());
            auto* label = engine::GameObject::CreateUI("Label", root->transform());
            widget->texts.emplace_back(label->AddComponent<engine::Text>());
            label->AddComponent<engine::Shadow>();
        }
        widget->texts.emplace_back();  // an empty slot is skipped
        // The tests compare only which sprite an image holds, so a tiny one is enough.
        sprite =
            engine::Sprite::FromTexture(engine::Texture::FromPixels(2, 2, {~0u, ~0u, ~0u, ~0u}, "px"), "px");
    }
    // Names the active children in the fixed order off, on, lock, each followed by a space;
    // expected strings need that trailing space.
    std::string Shown() const {
        std::string s;
        if (off->activeSelf()) s += "off ";
        if (on->activeSelf()) s += "on ";
        if (lock->activeSelf()) s += "lock ";
        return s;
    }
    // Valid for 0 and 1 only, as entry 2 is the empty slot.
    std::string Text(int i) const { return widget->texts[i]->text; }

    NormalLockOnOffUI* widget = nullptr;
    engine::GameObject *off = nullptr, *on = nullptr, *lock = nullptr;
    std::shared_ptr<engine::Sprite> sprite;
};

TEST_F(StateWidgetTest, TwoStatesShowOneChildAndFillOnlyWhatIsGiven) {
    widget->UpdateUI(true, sprite, "Buy");
    EXPECT_TRUE(widget->IsOn());
    EXPECT_EQ(Shown(), "on lock ") << "the two-state call leaves the lock object alone";
    EXPECT_EQ(widget->icons[1]->sprite, sprite);
    EXPECT_EQ(Text(0), "Buy");

    widget->UpdateUI(false, "");
    EXPECT_EQ(Shown(), "off lock ");
    EXPECT_EQ(Text(1), "Buy") << "an empty text leaves the labels";
    EXPECT_EQ(widget->icons[0]->sprite, sprite) << "no icon leaves the images";

    // Changes the labels without touching the state, which is still off from the call before.
    widget->UpdateText("Owned");
    EXPECT_EQ(Text(0), "Owned");
    EXPECT_FALSE(widget->IsOn());
    // Clearing takes this call, since an empty text or a missing icon passed to UpdateUI means
    // "leave as is".
    widget->ResetUI();
    EXPECT_EQ(Text(1), "");
    EXPECT_EQ(widget->icons[0]->sprite, nullptr);
}

TEST_F(StateWidgetTest, ThreeStatesShowExactlyTheirObject) {
    // Lock comes first, while all three children are still active from the setup, so the first
    // case already proves that the other two are switched off.
    const std::pair<OnOffLockStateType, const char*> cases[] = {{OnOffLockStateType::Lock, "lock "},
                                                                {OnOffLockStateType::Off, "off "},
                                                                {OnOffLockStateType::On, "on "}};
    for (auto [state, shown] : cases) {
        widget->UpdateOnOffUI(state);
        EXPECT_EQ(widget->StateType(), state);
        EXPECT_EQ(Shown(), shown);
    }
    widget->UpdateUI(OnOffLockStateType::Lock, "Locked");
    EXPECT_EQ(Text(1), "Locked");
    // The empty text keeps "Locked" although the state changes to On. No icon was set earlier in
    // this test, so an untouched image still has a null sprite.
    widget->UpdateUI(OnOffLockStateType::On, "missing_atlas", "missing", "");
    EXPECT_EQ(Text(1), "Locked");
    EXPECT_EQ(widget->icons[0]->sprite, nullptr) << "a sprite that does not load leaves the images";
}

TEST_F(StateWidgetTest, EveryStateCallShowsTheWidgetItself) {
    // The widget is hidden again before each call, so the three-state, the two-state and the
    // localized call each have to activate it themselves.
    widget->gameObject()->SetActive(false);
    widget->UpdateOnOffUI(OnOffLockStateType::Off);
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    widget->gameObject()->SetActive(false);
    widget->UpdateOnOffUI(true);
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    widget->gameObject()->SetActive(false);
    widget->UpdateLocalUI(false, "", "Local_Btn_Buy");  // no table: the labels stay
    EXPECT_TRUE(widget->gameObject()->activeSelf());
}

TEST_F(StateWidgetTest, ColoursFollowTheGivenFlagNotTheState) {
    const engine::Color offC = engine::Color::FromBytes(10, 20, 30);
    const engine::Color onC = engine::Color::FromBytes(200, 100, 50);
    widget->UpdateOnOffUI(false);
    // The flag contradicts the state on purpose: the widget is off, yet true must pick onC and
    // leave IsOn() false.
    widget->UpdateTextColor(true, offC, onC);
    EXPECT_EQ(widget->texts[0]->color, onC);
    EXPECT_FALSE(widget->IsOn());
    widget->UpdateTextShadowColor(false, offC, onC);
    // Label 1 is read here and label 0 above, so between them both labels are covered.
    EXPECT_EQ(widget->texts[1]->gameObject()->GetComponent<engine::Shadow>()->effectColor, offC);
}

}  // namespace

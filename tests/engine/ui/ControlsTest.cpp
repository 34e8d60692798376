// Buttons and sliders: tint by state, click rules, values and their fill.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITestSupport.h"

using engine::Color;
using engine::Vec2;

namespace {

// Presses and drags a button and a slider through simulated pointer input and checks their tint,
// values and callbacks. A plain behaviour counts the calls it gets from the controls' events, so
// each test can tell an expected call from an unwanted one. The slider fixture builds on the
// button's and adds a bar whose fill is sized only by its anchors. Steps within a test build on
// each other: counts accumulate and settings stay in force until changed.
class Clicks : public engine::Behaviour {
  public:
    int count = 0;
    float lastValue = -1;
    void Click() { ++count; }
    void Value(float v) {
        ++count;
        lastValue = v;
    }
};

class ControlsTest : public uitest::UITest {
  protected:
    // The counter sits on an object of its own, so disabling or changing a control under test does
    // not touch the listener.
    ControlsTest() { clicks = engine::GameObject::Create("clicks")->AddComponent<Clicks>(); }
    Clicks* clicks;
};

TEST_F(ControlsTest, ButtonTintsItsGraphicByStateOverItsFade) {
    auto* go = engine::GameObject::CreateUI("button", canvas->transform());
    go->rectTransform()->SetSizeDelta({200, 100});
    auto* image = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.AddListener(engine::BindWeak(clicks, &Clicks::Click));
    Frame();
    EXPECT_EQ(image->tintColor(), button->colors.normalColor);
    Down({0, 0});
    // At 60 frames a second, seven frames are about 0.117 s, just past the 0.1 s fade, so the tint
    // has reached its target exactly and can be compared with EXPECT_EQ.
    for (int i = 0; i < 7; ++i) Frame();  // fadeDuration 0.1 s of real time
    EXPECT_EQ(image->tintColor(), button->colors.pressedColor);
    Up({0, 0});
    EXPECT_EQ(clicks->count, 1);
    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_EQ(image->tintColor(), button->colors.normalColor);

    // From here the button is blocked in three ways, one at a time: its own flag, a canvas group's
    // flag and the disabled component. The tap that raises the count to 2 in between shows the
    // button works again once the first two are lifted.
    button->interactable = false;
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_EQ(image->tintColor(), button->colors.disabledColor);
    Tap({0, 0});
    EXPECT_EQ(clicks->count, 1);
    button->interactable = true;
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks->count, 1);
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks->count, 2);
    button->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks->count, 2);
}

class SliderTest : public ControlsTest {
  protected:
    SliderTest() {
        auto* go = engine::GameObject::CreateUI("slider", canvas->transform());
        go->rectTransform()->SetSizeDelta({400, 40});
        // The bar has no image, so the touch area is what the finger can hit.
        go->AddComponent<engine::TouchArea>();
        auto* area = engine::GameObject::CreateUI("fill area", go->transform());
        // Stretched anchors with a zero size delta make the area match the 400 × 40 bar. The fill
        // inside also has a zero size delta, so its width is its anchor span times 400.
        area->rectTransform()->SetAnchorMin({0, 0});
        area->rectTransform()->SetAnchorMax({1, 1});
        area->rectTransform()->SetSizeDelta({0, 0});
        auto* fill = engine::GameObject::CreateUI("fill", area->transform());
        fill->rectTransform()->SetSizeDelta({0, 0});
        slider = go->AddComponent<engine::Slider>();
        slider->fillRect = fill->rectTransform();
        fillRect = fill->rectTransform();
        slider->onValueChanged.AddListener(engine::BindWeak(clicks, &Clicks::Value));
    }
    engine::Slider* slider;
    engine::RectTransform* fillRect;
};

TEST_F(SliderTest, ValueIsClampedAndShownByTheFillAnchors) {
    // The count is 1 after the next call, so setting this range raises no event of its own. 50 of
    // 200 is 0.25, which makes the fill 100 of the 400 units wide.
    slider->SetRange(0, 200);
    slider->SetValue(50);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_EQ(fillRect->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(fillRect->anchorMax(), Vec2(0.25f, 1));
    EXPECT_FLOAT_EQ(fillRect->rect().width, 100);
    EXPECT_EQ(clicks->count, 1);
    slider->SetValue(50);  // unchanged: no call
    EXPECT_EQ(clicks->count, 1);
    slider->SetValue(500);
    EXPECT_FLOAT_EQ(slider->value(), 200);
    // -3 is clamped to 0 like any other value but calls no listener: the count of 2 comes from the
    // values 50 and 500.
    slider->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_EQ(clicks->count, 2);
    slider->SetWholeNumbers(true);
    slider->SetValue(10.6f);
    EXPECT_FLOAT_EQ(slider->value(), 11);
    slider->direction = engine::Slider::Direction::RightToLeft;
    // With the direction reversed the fill grows from the right edge: 0.25 spans anchors 0.75 to
    // 1. The direction is set first so that this call places the fill by it.
    slider->SetValue(50);
    EXPECT_EQ(fillRect->anchorMin(), Vec2(0.75f, 0));
    EXPECT_EQ(fillRect->anchorMax(), Vec2(1, 1));
    // Comparisons with NaN are false, so a plain range clamp can let it through; the slider has to
    // end at its minimum instead.
    slider->SetValue(std::nanf(""));  // a gauge fed 0 / 0 shows empty
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetRange(10, 5);  // a reversed range collapses to its minimum
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The collapsed range has zero length, so the normalized value must come out as 0 and not as a
    // division by zero.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, PressAndDragMoveTheValueToTheFinger) {
    // The bar runs from -200 to 200 about the centre, so x = 100 gives (100 + 200) / 400 = 0.75 on
    // the default 0 to 1 range.
    Down({100, 0});  // three quarters along the 400-wide bar
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    Move({-200, 0});
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4);
    Up({-200, 0});
    slider->interactable = false;
    // A press at the centre would set 0.5 if the slider still reacted, so an unchanged 0 shows
    // that it ignored the finger.
    Down({0, 0});
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4);
    Up({0, 0});
}

}  // namespace

// Tweens reach the toolkit: fades of groups and graphics, colours, fills and values.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITestSupport.h"

using engine::Color;

namespace {

class UITweenTest : public uitest::UITest {
  protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(UITweenTest, FadesColoursFillsAndValues) {
    auto* go = MakeArea("panel", {0, 0}, {100, 100});
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* image = go->AddComponent<engine::Image>();
    auto* slider = go->AddComponent<engine::Slider>();
    // All five tweens start before any frame runs and last 0.5 s, so they progress side by side
    // and can be checked together.
    engine::TweenFade(group, 0.0f, 0.5f);
    engine::TweenColor(image, Color::red(), 0.5f);
    engine::Tween::ToField(image, &engine::Image::fillAmount, 0.25f, 0.5f);
    // The slider's value sits behind methods, so this tween takes a getter and a setter where
    // ToField takes a member pointer.
    engine::Tween::To(slider, &engine::Slider::value, &engine::Slider::SetValue, 0.75f, 0.5f);
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    engine::Tween::ToField(camera, &engine::Camera::orthographicSize, 8.0f, 0.5f);
    // 0.5 s is 30 frames of 1/60 s; one extra frame carries every tween past its end, so the end
    // values can be compared directly.
    Frames(31);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, Color::red());
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    engine::TweenFade(image, 0.0f, 0.1f);  // a graphic fades by its colour's alpha
    // 0.1 s is 6 frames, again plus one.
    Frames(7);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // Red is still full: the fade changed the alpha and left the colour alone.
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
}

}  // namespace

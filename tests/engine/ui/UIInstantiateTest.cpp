// UI templates cloned with Instantiate: the editor fields of the toolkit's
// components come along, and their references point into the copy.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"

using engine::GameObject;

namespace {

// Target of the button's click. The template holds one instance and the clone gets its own, so
// their two counters tell which script a click reached.
class RowScript : public engine::Behaviour {
  public:
    int clicked = 0;
    void OnClick() { ++clicked; }
};

class UIInstantiateTest : public uitest::UITest {};

TEST_F(UIInstantiateTest, ClonesKeepSettingsAndPointAtTheirOwnParts) {
    GameObject* tpl = GameObject::CreateTemplate("Row", true);
    tpl->rectTransform()->SetSizeDelta({300, 100});
    auto* script = tpl->AddComponent<RowScript>();
    auto* image = tpl->AddComponent<engine::Image>();
    image->color = engine::Color::red();
    image->type = engine::ImageType::Filled;
    image->fillAmount = 0.4f;
    auto* button = tpl->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener names a component of the template itself. Cloning has to rebind it to the
    // copy's script, which the tap at the end proves.
    button->onClick.AddListener(engine::BindWeak(script, &RowScript::OnClick));
    button->colors.pressedColor = engine::Color::blue();
    GameObject* content = GameObject::CreateUI("content", tpl->transform());
    auto* scroll = tpl->AddComponent<engine::ScrollRect>();
    // This reference points at a child object, unlike targetGraphic, which points at a component
    // on the same object. The slider's fillRect below uses the same child, so both kinds of
    // reference are covered.
    scroll->content = content->rectTransform();
    scroll->decelerationRate = 0.5f;
    GameObject* label = GameObject::CreateUI("label", tpl->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Fish";
    text->SetFont(engine::Fonts::ForLanguage("th"));
    text->characterSpacing = -3;
    auto* slider = tpl->AddComponent<engine::Slider>();
    slider->fillRect = content->rectTransform();
    slider->SetValue(0.5f);

    // The copy goes under the canvas so that the tap at the end can land on it.
    GameObject* copy = engine::Instantiate(tpl, canvas->transform());
    ASSERT_NE(copy, nullptr);
    auto* copyImage = copy->GetComponent<engine::Image>();
    EXPECT_EQ(copyImage->color, engine::Color::red());
    EXPECT_EQ(copyImage->type, engine::ImageType::Filled);
    EXPECT_FLOAT_EQ(copyImage->fillAmount, 0.4f);
    auto* copyButton = copy->GetComponent<engine::Button>();
    // Compared with the copy's own image rather than just with null: a reference still pointing at
    // the template's image would also be non-null.
    EXPECT_EQ(copyButton->targetGraphic.Get(), copyImage);
    EXPECT_EQ(copyButton->colors.pressedColor, engine::Color::blue());
    auto* copyScroll = copy->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(copyScroll->content.Get(), copy->transform()->Find("content"));
    EXPECT_FLOAT_EQ(copyScroll->decelerationRate, 0.5f);
    auto* copyText = copy->transform()->Find("label")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(copyText->text, "Fish");
    // The font lies outside the cloned hierarchy, so the copy is expected to share the very font
    // the template was given.
    EXPECT_EQ(copyText->font(), engine::Fonts::ForLanguage("th"));
    EXPECT_FLOAT_EQ(copyText->characterSpacing, -3);
    auto* copySlider = copy->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(copySlider->value(), 0.5f);
    EXPECT_EQ(copySlider->fillRect.Get(), copy->transform()->Find("content"));

    // The clone's button calls the clone's script, not the template's.
    Tap({0, 0});
    // Both counters are needed: the first shows that the click arrived at the clone, the second
    // that the template's script did not hear it as well.
    EXPECT_EQ(copy->GetComponent<RowScript>()->clicked, 1);
    EXPECT_EQ(script->clicked, 0);
}

}  // namespace

/*
 * Checks that a label's font and spacing follow the current language, while labels that use the
 * number font are left alone. The fixture prepares a manager with a default font, a number font
 * and fonts for Thai and Japanese; Label() puts a recording label and a reactor on one object, and
 * the reactor's writes are read back from the label. Device() sets the language that Init() picks
 * up, so it is called before Init(). After that a label is updated when it becomes active, or by a
 * language change while it is active.
 */
#include <gtest/gtest.h>

#include "LocalizationTestEnv.h"
#include "engine/core/GameObject.h"
#include "game/Localization/ILocalText.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Localization/TextMeshProLocalReactor.h"

namespace {

// A label that records what the reactor gives it.
class FakeLabel : public engine::Behaviour, public ILocalText {
  public:
    // "Template" is none of the manager's fonts, so a label that still has it was not given one.
    // The zero spacings work the same way, as every expected language spacing is nonzero.
    FontAsset font = "Template";
    float characterSpacing = 0, lineSpacing = 0;
    FontAsset GetFont() const override { return font; }
    void SetFont(const FontAsset& f) override { font = f; }
    void SetCharacterSpacing(float s) override { characterSpacing = s; }
    void SetLineSpacing(float s) override { lineSpacing = s; }
};

class ReactorTest : public LocalizationTestEnv {
  protected:
    void SetUp() override {
        LocalizationTestEnv::SetUp();
        Strings({"en", "ja", "th", "zh-CN", "zh-TW", "ko"});
        manager = Make<LocalizationManager>("LocalizationManager");
        manager->defaultFont = "Latin";
        manager->defaultNumberFont = "Numbers";
        manager->fontAssetDic = {{"th", "Thai"}, {"ja", "JP"}};
    }
    // A label with its reactor on one object, wired before it becomes active, as a
    // template's label is when it is instantiated.
    FakeLabel* Label(const FontAsset& font = "Template") {
        auto* go = engine::GameObject::Create("Label");
        go->SetActive(false);
        auto* label = go->AddComponent<FakeLabel>();
        // Set before the object becomes active, because the reactor acts on activation and must
        // already see the number font to leave such a label alone.
        label->font = font;
        go->AddComponent<TextMeshProLocalReactor>()->targetText = engine::Ref<engine::Component>(label);
        go->SetActive(true);
        return label;
    }
    LocalizationManager* manager = nullptr;
};

// Thai has its own spacing and the other languages share -4 and 12. English and Korean have no
// entry in fontAssetDic, so they fall back to defaultFont, "Latin".
TEST_F(ReactorTest, SpacingAndFontPerLanguage) {
    struct Case {
        const char* device;
        const char* font;
        float character, line;
    } cases[] = {
        {"th", "Thai", -3.0f, -22.0f},
        {"en", "Latin", -4.0f, 12.0f},
        {"ja", "JP", -4.0f, 12.0f},
        {"ko", "Latin", -4.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        // Each case starts with an empty save, so nothing stored by the case before can take part
        // in choosing the language.
        engine::SaveStore::DeleteAll();
        Device(c.device);
        auto* m = Make<LocalizationManager>("LocalizationManager");
        m->defaultFont = "Latin";
        m->fontAssetDic = {{"th", "Thai"}, {"ja", "JP"}};
        m->Init();
        auto* label = Label();
        EXPECT_EQ(label->font, c.font);
        EXPECT_FLOAT_EQ(label->characterSpacing, c.character);
        EXPECT_FLOAT_EQ(label->lineSpacing, c.line);
    }
}

// The label is active before the manager is initialised, so activation changes nothing and Init()
// has to reach it. The later switch to Japanese must also replace the Thai line spacing, -22 with
// 12, not just the font.
TEST_F(ReactorTest, ALabelMadeBeforeInitWaitsForInitsChangeMessage) {
    Device("th");
    auto* label = Label();
    EXPECT_EQ(label->font, "Template") << "left alone until the manager is initialised";
    manager->Init();
    EXPECT_EQ(label->font, "Thai");
    EXPECT_FLOAT_EQ(label->lineSpacing, -22.0f);
    manager->ChangeLanguage("ja");
    EXPECT_EQ(label->font, "JP");
    EXPECT_FLOAT_EQ(label->lineSpacing, 12.0f);
}

TEST_F(ReactorTest, NumberLabelsKeepTheirFontAndSpacing) {
    Device("th");
    manager->Init();
    auto* label = Label("Numbers");
    manager->ChangeLanguage("ja");
    EXPECT_EQ(label->font, "Numbers");
    EXPECT_FLOAT_EQ(label->characterSpacing, 0.0f);
    EXPECT_FLOAT_EQ(label->lineSpacing, 0.0f);
}

TEST_F(ReactorTest, AnInactiveLabelIgnoresChangesAndCatchesUpWhenShown) {
    Device("en");
    manager->Init();
    auto* label = Label();
    label->gameObject()->SetActive(false);
    manager->ChangeLanguage("th");
    // Still the English font from its activation: the change to Thai did not reach the hidden
    // label. Showing it again applies the language current at that moment.
    EXPECT_EQ(label->font, "Latin");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->font, "Thai");
    EXPECT_FLOAT_EQ(label->characterSpacing, -3.0f);
}

TEST_F(ReactorTest, ChangeCurrentFontAssetSkipsNumberLabels) {
    Device("ja");
    manager->Init();
    FakeLabel* plain = Label("Template");
    // The reactor already gave this label "JP" when it became active. Putting "Template" back
    // makes the effect of the direct call visible.
    plain->font = "Template";
    manager->ChangeCurrentFontAsset(*plain);
    EXPECT_EQ(plain->font, "JP");
    FakeLabel* number = Label("Numbers");
    manager->ChangeCurrentFontAsset(*number);
    EXPECT_EQ(number->font, "Numbers");
}

}  // namespace

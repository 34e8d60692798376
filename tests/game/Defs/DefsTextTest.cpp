// Localised texts put on labels: emptied first, then the text of the current language.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/Localization/LocalizationManager.h"
#include "game/LocalizationTestEnv.h"

namespace {

// Records every text it is given, so that the emptying step before the final text can be seen.
struct SetterLabel {
    std::vector<std::string> sets;
    void SetText(std::string text) { sets.push_back(std::move(text)); }
};
// Has a text field and no setter, the other shape of label the helpers must handle. It starts with
// "old" so that a skipped update would show.
struct FieldLabel {
    std::string text = "old";
};

class DefsTextTest : public LocalizationTestEnv {};

TEST_F(DefsTextTest, LabelsAreEmptiedThenGetTheLocalisedText) {
    // Each row is a key followed by one tab-separated text per language, in the order of the
    // language list.
    Strings({"en", "ja"}, {"Cat_Name_1001\tMochi\tモチ", "Local_More\t{0} more in {1}\tあと{0}（{1}）"});
    Device("ja");
    Make<LocalizationManager>("LocalizationManager")->Init();

    SetterLabel label;
    DefsText::UpdateLocalText(&label, DefsText::localCommon, "Cat_Name_1001");
    EXPECT_EQ(label.sets, (std::vector<std::string>{"", "モチ"}));
    // The extra argument is added after the localised text with a space between them.
    DefsText::UpdateLocalText(&label, DefsText::localCommon, "Cat_Name_1001", "x3");
    EXPECT_EQ(label.sets.back(), "モチ x3");
    FieldLabel field;
    // The arguments fill the slots by number: "2" goes into {0} and "5s" into {1}.
    DefsText::UpdateLocalTextFormat(&field, DefsText::localCommon, "Local_More", {"2", "5s"});
    EXPECT_EQ(field.text, "あと2（5s）");
    DefsText::UpdateLocalText(static_cast<SetterLabel*>(nullptr), DefsText::localCommon, "Cat_Name_1001");
    auto* text = Make<engine::Text>("Label");
    DefsText::UpdateLocalText(text, DefsText::localCommon, "Cat_Name_1001");
    EXPECT_EQ(text->text, "モチ") << "the UI toolkit's own text label";
}

TEST_F(DefsTextTest, WithoutTheLocalisationTextsAreEmpty) {
    // No LocalizationManager has been made in this test, and the lookup gives an empty text.
    EXPECT_EQ(DefsText::LocalText(DefsText::localCommon, "Cat_Name_1001"), "");
}

}  // namespace

// Every text colour the screens put on a background reads: 4.5:1 for body text,
// 3:1 for large text and button labels.
#include <gtest/gtest.h>

#include "content/templates/UISkin.h"

TEST(TextContrastTest, EveryPairOfTheScreensReads) {
    using namespace Content::UI;
    for (const TextOnBack& pair : TextPairs())
        EXPECT_GE(ContrastRatio(pair.text, pair.back), pair.least) << pair.what;
}

TEST(TextContrastTest, TheRatioIsTheStandardOne) {
    using Content::UI::ContrastRatio;
    EXPECT_NEAR(ContrastRatio(engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Content::UI::Tint::white, Content::UI::Tint::white), 1.0f, 0.001f);
    // The old white-on-orange button is the fault this look mends.
    EXPECT_LT(ContrastRatio(Content::UI::Tint::white, Content::UI::Tint::orange), 3.0f);
}

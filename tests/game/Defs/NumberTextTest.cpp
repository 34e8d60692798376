// Numbers as the screens print them: thousands separators and the short general form.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/Defs/NumberText.h"

TEST(NumberTextTest, WholeNumbersWithThousandsSeparators) {
    // 999 and 1000 sit on either side of the first separator, and -999 shows that the minus sign
    // doesn't count as a digit of the group. The int64_t minimum has no positive counterpart, so a
    // formatter that negates the value first would overflow.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1500, "1,500"},
        {12000, "12,000"},
        {1234567, "1,234,567"},
        {-1500, "-1,500"},
        {-999, "-999"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberText::N0(value), text) << value;
}

TEST(NumberTextTest, FloatsInTheGeneralFormWithoutTrailingZeros) {
    EXPECT_EQ(NumberText::General(500 * 0.01f), "5");
    // The fraction keeps only its significant digits, 2.5 and not 2.50.
    EXPECT_EQ(NumberText::General(250 * 0.01f), "2.5");
    EXPECT_EQ(NumberText::General(1000 * 0.01f), "10") << "0.01f × 1000 is not quite 10 in binary";
    EXPECT_EQ(NumberText::General(25 * 0.01f), "0.25");
    EXPECT_EQ(NumberText::General(0.0f), "0");
}

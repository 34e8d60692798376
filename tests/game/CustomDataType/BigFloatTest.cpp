/*
 * Pins the arithmetic of a number held as a float value times 1000 to the power of unitCount, from
 * construction and texts to operators and ordering. The same number can take several forms, such
 * as 1500 at count 0 and 1.5 at count 1, so most checks go through ExpectBig, which compares both
 * fields. Operators bring their operands to a common count, drop one that is too small to matter
 * and normalise the result. Subtraction stops at zero, and counts saturate at the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/log/Log.h"
#include "game/CustomDataType/BigFloat.h"
#include "game/CustomDataType/DefsStringUnit.h"

using Tavo::Numeric::BigFloat;
using SI = BigFloat::SIType;

namespace {

// The value is compared with a float tolerance and the count exactly, so rounding passes but a
// different form of the same number does not.
void ExpectBig(BigFloat b, float value, int unitCount, const char* what) {
    EXPECT_FLOAT_EQ(b.value, value) << what;
    EXPECT_EQ(b.unitCount, unitCount) << what;
}

// Count n sits at index n - 1. The single letters fill 1 to 26, then each first letter covers 26
// more: 52 = 26 + 26 is "az", and 79 = 26 + 52 + 1 is "ca".
TEST(DefsStringUnit, LettersByUnitCount) {
    const std::pair<int, const char*> cases[] = {{1, "a"},   {2, "b"},   {26, "z"},  {27, "aa"},
                                                 {52, "az"}, {53, "ba"}, {79, "ca"}, {104, "cz"}};
    for (auto [count, letters] : cases)
        EXPECT_EQ(DefsStringUnit::unitStrings[static_cast<size_t>(count - 1)], letters);
}

TEST(BigFloat, ConstructionAndNormalising) {
    // Without a count the value is divided by 1000 until it is below 1000, raising the count each
    // time: 2.5e9 takes three steps.
    ExpectBig(BigFloat(1500.0f), 1.5f, 1, "1500");
    ExpectBig(BigFloat(999.0f), 999.0f, 0, "999");
    ExpectBig(BigFloat(2.5e9f), 2.5f, 3, "2.5e9");
    // A float with an explicit count is stored as given, while a double with a count is
    // normalised: 5000 at count 1 becomes 5 at count 2. The literal's type picks the constructor.
    ExpectBig(BigFloat(1500.0f, 0), 1500.0f, 0, "explicit count keeps");
    ExpectBig(BigFloat(5000.0, 1), 5.0f, 2, "double with count");
    BigFloat half(0.5f, 2);
    // CutUnit moves down a single count and multiplies the value by 1000. 0.0001 at count 2
    // therefore ends as 0.1 at count 1, still below 1.
    half.CutUnit();
    ExpectBig(half, 500.0f, 1, "one step down");
    BigFloat tiny(0.0001f, 2);
    tiny.CutUnit();
    ExpectBig(tiny, 0.1f, 1, "one step only");
    BigFloat zero(0.0f, 0);
    zero.CutUnit();
    ExpectBig(zero, 0.0f, 0, "zero stays");
}

TEST(BigFloat, Texts) {
    BigFloat b(1500.0f);
    // The flag decides whether decimals are shown. The parseable form, also the default, joins
    // value and count with "::" so that Parse can read it back.
    EXPECT_EQ(b.ToString(SI::UNIT_1, false), "1a");
    EXPECT_EQ(b.ToString(SI::UNIT_2, true), "1.5a");
    EXPECT_EQ(b.ToString(SI::PARSEABLE_UNIT, true), "1.5::1");
    EXPECT_EQ(b.ToString(), "1.5::1");
    EXPECT_EQ(BigFloat(999.0f).ToString(SI::UNIT_1, true), "999");
    EXPECT_EQ(BigFloat(1.239f, 2).ToString(SI::UNIT_1, true), "1.23b");  // cut, not rounded
    EXPECT_EQ(BigFloat(1.9f, 27).ToString(SI::UNIT_1, false), "1aa");
    // Count 104 is the last one checked with letters; at 105 the value is printed without a unit.
    EXPECT_EQ(BigFloat(7.0f, 105).ToString(SI::UNIT_1, false), "7");
    EXPECT_EQ(BigFloat(0.0025f, 0).ToString(), "0.0025::0");
}

TEST(BigFloat, RealValue) {
    EXPECT_DOUBLE_EQ(BigFloat(1500.0f).GetRealValue(), 1500.0);
    EXPECT_DOUBLE_EQ(BigFloat(1.5f, 2).GetRealValue(), 1500000.0);
    // 1000 to the power of 20 is 1e60, yet the result stays near 7.9e28: large numbers are capped
    // in this conversion.
    EXPECT_DOUBLE_EQ(BigFloat(1.0f, 20).GetRealValue(), 79228162514264337593543950335.0);
}

TEST(BigFloat, Parse) {
    // A text with one number keeps count 0 even from 1000 up, unlike construction from a single
    // float.
    ExpectBig(BigFloat::Parse("5000"), 5000.0f, 0, "not normalised");
    ExpectBig(BigFloat::Parse("1.5::2"), 1.5f, 2, "two pieces");
    ExpectBig(BigFloat::Parse(BigFloat(123.25f, 7).ToString()), 123.25f, 7, "own text");
    engine::LogCapture log;
    // More than two pieces cannot be a value and a count, so the text is logged and read as zero.
    ExpectBig(BigFloat::Parse("1::2::3"), 0.0f, 0, "three pieces");
    EXPECT_TRUE(log.Contains("1::2::3는 BigFloat로 변환하지 못합니다"));
    // Empty pieces are dropped, so a text of separators alone reads as zero and still passes
    // TryParse.
    ExpectBig(BigFloat::Parse("::"), 0.0f, 0, "no piece");
    EXPECT_TRUE(BigFloat::TryParse("::::"));
    EXPECT_FALSE(BigFloat::TryParse("abc"));
    // Both pieces must be numbers; a readable value does not make up for a bad count.
    EXPECT_FALSE(BigFloat::TryParse("1.5::x"));
    ExpectBig(BigFloat::Parse("abc"), 0.0f, 0, "unreadable number");
}

TEST(BigFloat, Addition) {
    // The smaller count is raised first: 500 at count 0 is 0.5 at count 1, and 1 + 0.5 = 1.5. The
    // order of the operands does not matter.
    ExpectBig(BigFloat(1.0f, 1) + BigFloat(500.0f, 0), 1.5f, 1, "(1,1)+(500,0)");
    ExpectBig(BigFloat(500.0f, 0) + BigFloat(1.0f, 1), 1.5f, 1, "(500,0)+(1,1)");
    // Four counts apart, the smaller operand is a few parts in 1e12, far below float precision, so
    // the larger one comes back unchanged.
    ExpectBig(BigFloat(1.0f, 4) + BigFloat(5.0f, 0), 1.0f, 4, "far smaller right");
    ExpectBig(BigFloat(5.0f, 0) + BigFloat(1.0f, 4), 1.0f, 4, "far smaller left");
    // 600 + 700 = 1300 reaches 1000, so the sum moves up to 1.3 at count 2.
    ExpectBig(BigFloat(600.0f, 1) + BigFloat(700.0f, 1), 1.3f, 2, "carry");
    ExpectBig(BigFloat(1.0f, 1) + 5000.0f, 6.0f, 1, "(1,1)+5000");
    ExpectBig(BigFloat(1.0f, 5) + 0.0f, 1.0f, 5, "plus zero");
    ExpectBig(BigFloat(3.0f, 0) + 0.0f, 3.0f, 0, "plus zero at count 0");
    ExpectBig(BigFloat(2.0f, 0) + 5.0e9f, 5.0f, 3, "far larger float");
}

TEST(BigFloat, SubtractionNeverBelowZero) {
    ExpectBig(BigFloat(5.0f, 0) - BigFloat(2.0f, 1), 0.0f, 0, "(5,0)-(2,1)");
    ExpectBig(BigFloat(5.0f, 0) - 2000.0f, 0.0f, 0, "(5,0)-2000");
    ExpectBig(BigFloat(3.0f, 1) - BigFloat(1.0f, 1), 2.0f, 1, "(3,1)-(1,1)");
    // An empty difference falls back to count 0, not to zero at the operands' count.
    ExpectBig(BigFloat(3.0f, 1) - BigFloat(3.0f, 1), 0.0f, 0, "equal");
    ExpectBig(BigFloat(2.0f, 1) - BigFloat(500.0f, 0), 1.5f, 1, "one count apart");
    ExpectBig(BigFloat(1.0f, 5) - BigFloat(9.0f, 0), 1.0f, 5, "far smaller");
    // 0.5 at count 1 is only 500, less than 600. The greater count alone does not make the left
    // side larger when it is not normalised, and the result still stops at zero.
    ExpectBig(BigFloat(0.5f, 1) - BigFloat(600.0f, 0), 0.0f, 0, "below normal form");
    ExpectBig(BigFloat(2.0f, 1) - 500.0f, 1.5f, 1, "(2,1)-500");
    ExpectBig(BigFloat(2.0f, 0) - 0.0f, 2.0f, 0, "minus zero");
}

TEST(BigFloat, MultiplicationAndDivision) {
    // Values multiply and counts add. In the next case 500 x 4 = 2000 at count 1, which normalises
    // to 2 at count 2.
    ExpectBig(BigFloat(2.0f, 1) * BigFloat(3.0f, 1), 6.0f, 2, "(2,1)x(3,1)");
    ExpectBig(BigFloat(500.0f, 1) * BigFloat(4.0f, 0), 2.0f, 2, "carry");
    ExpectBig(BigFloat(2.0f, 1) * 3000.0f, 6.0f, 2, "big float");
    ExpectBig(BigFloat(2.0f, 1) * 0.5f, 1.0f, 1, "small float");
    ExpectBig(BigFloat(2.0f, 1) / BigFloat(4.0f, 1), 0.5f, 0, "(2,1)/(4,1)");
    // One count below the divisor, the quotient is kept as a small value: 5 / 2000 = 0.0025. Two
    // counts below, it becomes zero.
    ExpectBig(BigFloat(5.0f, 0) / BigFloat(2.0f, 1), 0.0025f, 0, "(5,0)/(2,1)");
    ExpectBig(BigFloat(5.0f, 0) / BigFloat(2.0f, 2), 0.0f, 0, "(5,0)/(2,2)");
    // Equal operands give 1 before any division takes place, which also covers zero by zero.
    ExpectBig(BigFloat(0.0f, 0) / BigFloat(0.0f, 0), 1.0f, 0, "equal values give 1");
    ExpectBig(BigFloat(6.0f, 3) / BigFloat(2.0f, 1), 3.0f, 2, "counts subtract");
    ExpectBig(BigFloat(6.0f, 2) / 2000.0f, 3.0f, 1, "big float");
    // A float divisor of 2000 is 2 at count 1, above the left side's count, and the result is
    // zero, where a BigFloat divisor one count above keeps the fraction.
    ExpectBig(BigFloat(6.0f, 0) / 2000.0f, 0.0f, 0, "big float above");
    ExpectBig(BigFloat(6.0f, 1) / 4.0f, 1.5f, 1, "small float");
}

TEST(BigFloat, UnitCountsSaturateInsteadOfWrapping) {
    // Doubling a count of 2000000000 passes INT_MAX, 2147483647, so products and quotients of
    // these two reach both ends of int. Signed overflow is undefined in C++, so the counts must be
    // clamped before they wrap.
    const BigFloat huge = BigFloat::Parse("1::2000000000");
    const BigFloat tiny = BigFloat::Parse("1::-2000000000");
    struct Case {
        const char* what;
        BigFloat got;
        int unitCount;
    } cases[] = {
        {"huge x huge", huge * huge, INT_MAX},
        {"huge x a big float", BigFloat(1.0f, INT_MAX) * 5.0e30f, INT_MAX},
        {"huge / tiny", huge / tiny, INT_MAX},
        {"tiny x tiny", tiny * tiny, INT_MIN},
        {"tiny / a big float", BigFloat(1.0f, INT_MIN) / 5.0e30f, 0},  // below the float's count: zero
        {"normalising at the top", BigFloat(5000.0f, INT_MAX) * BigFloat(1.0f, 0), INT_MAX},
        {"a product within range", BigFloat(2.0f, 1000000000) * BigFloat(3.0f, 1000000000), 2000000000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got.unitCount, c.unitCount) << c.what;
    // The saturated count is still above 2000000000, so ordering survives the clamp.
    EXPECT_TRUE(huge * huge > huge) << "a saturated product is still the greater";
    EXPECT_FLOAT_EQ((huge * huge).value, 1.0f);
}

TEST(BigFloat, OrderingAndMax) {
    // The count decides before the value: 1 at count 2 is 1000000, more than 999 at count 1, which
    // is 999000.
    EXPECT_TRUE(BigFloat(1.0f, 2) > BigFloat(999.0f, 1));
    EXPECT_TRUE(BigFloat(2.0f, 1) < BigFloat(3.0f, 1));
    EXPECT_TRUE(BigFloat(3.0f, 1) <= BigFloat(3.0f, 1));
    EXPECT_TRUE(BigFloat(3.0f, 1) >= BigFloat(3.0f, 1));
    EXPECT_FALSE(BigFloat(3.0f, 1) < BigFloat(3.0f, 1));
    // A plain float is normalised before it is compared, so 1500 takes part as 1.5 at count 1.
    EXPECT_TRUE(1500.0f < BigFloat(2.0f, 1));
    EXPECT_TRUE(2500.0f > BigFloat(2.0f, 1));
    EXPECT_TRUE(2000.0f <= BigFloat(2.0f, 1));
    EXPECT_TRUE(2000.0f >= BigFloat(2.0f, 1));
    ExpectBig(BigFloat::Max(BigFloat(1.0f, 2), BigFloat(5.0f, 1)), 1.0f, 2, "greater count");
    // Equal numbers give the right operand: only the sign of a zero tells them apart.
    EXPECT_FALSE(std::signbit(BigFloat::Max(BigFloat(-0.0f, 0), BigFloat(0.0f, 0)).value));
    EXPECT_TRUE(std::signbit(BigFloat::Max(BigFloat(0.0f, 0), BigFloat(-0.0f, 0)).value));
    ExpectBig(BigFloat::Max(8000.0f, BigFloat(5.0f, 1)), 8.0f, 1, "float normalised");
    ExpectBig(BigFloat::Max(2000.0f, BigFloat(5.0f, 1)), 5.0f, 1, "right operand");
}

}  // namespace

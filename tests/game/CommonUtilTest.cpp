/*
 * Pins the results of CommonUtil's static helpers for reset dates, comparisons, version texts, big
 * integers and curves, using fixed inputs and worked results. The tests call the helpers directly,
 * without a fixture or state passed between them, so their order does not matter. Most of the
 * value is at the edges: the exact moment of a reset, version texts with too few parts, fractions
 * that are cut, and input that cannot be read.
 */
#include <gtest/gtest.h>

#include "game/System/CommonUtil.h"

using BasePlatform::Util::BigInteger;
using BasePlatform::Util::CommonUtil;
using engine::DateTime;

namespace {
// Builds a time with zero seconds. The result of FromParts is dereferenced unchecked, so the parts
// must form a real date.
DateTime At(int y, int m, int d, int h = 0, int mi = 0) {
    return *DateTime::FromParts(y, m, d, h, mi, 0);
}
}  // namespace

TEST(CommonUtilDates, WeeklyMonday) {
    // 2026-12-27 is a Sunday; 2026-12-28 a Monday.
    EXPECT_EQ(CommonUtil::GetNextWeeklyMondayResetTime(At(2026, 12, 27, 23, 59)), At(2026, 12, 28));
    // The next reset is strictly later: Monday 00:00 itself moves on seven days, from 28 December
    // to 4 January.
    EXPECT_EQ(CommonUtil::GetNextWeeklyMondayResetTime(At(2026, 12, 28)), At(2027, 1, 4));
    // The previous reset may be the same day: Monday 10:00 goes back to that midnight, while
    // Sunday the 27th goes back six days to the 21st.
    EXPECT_EQ(CommonUtil::GetPreviousWeeklyMondayResetTime(At(2026, 12, 28, 10)), At(2026, 12, 28));
    EXPECT_EQ(CommonUtil::GetPreviousWeeklyMondayResetTime(At(2026, 12, 27, 10)), At(2026, 12, 21));
}

TEST(CommonUtilDates, MonthlyMondayComparesDayOfMonthOnly) {
    // August 2027 starts on a Sunday, so its first Monday is the 2nd; May 2027's first Monday is the 3rd.
    EXPECT_EQ(CommonUtil::GetMonthlyMonday(At(2027, 5, 20)), At(2027, 5, 3));
    // The 2nd lies before the first Monday, the 3rd, so the next reset is still in May and the
    // previous one is April's first Monday.
    EXPECT_EQ(CommonUtil::GetNextMonthlyMondayResetTime(At(2027, 5, 2, 23)), At(2027, 5, 3));
    EXPECT_EQ(CommonUtil::GetPreviousMonthlyMondayResetTime(At(2027, 5, 2, 23)), At(2027, 4, 5));
    // Once the 3rd is reached, May's reset counts as the previous one and the next is June's first
    // Monday, the 7th.
    EXPECT_EQ(CommonUtil::GetNextMonthlyMondayResetTime(At(2027, 5, 3, 10)), At(2027, 6, 7));
    EXPECT_EQ(CommonUtil::GetPreviousMonthlyMondayResetTime(At(2027, 5, 3, 10)), At(2027, 5, 3));
    // A month that starts on a Monday.
    EXPECT_EQ(CommonUtil::GetMonthlyMonday(At(2027, 3, 15)), At(2027, 3, 1));
    // Across a year end.
    EXPECT_EQ(CommonUtil::GetNextMonthlyMondayResetTime(At(2026, 12, 27)), At(2027, 1, 4));
}

// Two arguments ask whether the first is strictly earlier. Three ask whether the first lies in a
// range that includes its start and excludes its end.
TEST(CommonUtilDates, CompareIsHalfOpen) {
    auto a = At(2026, 1, 1), b = At(2026, 1, 2);
    EXPECT_TRUE(CommonUtil::CompareDateTime(a, b));
    EXPECT_FALSE(CommonUtil::CompareDateTime(b, b));
    EXPECT_TRUE(CommonUtil::CompareDateTime(a, a, b));
    EXPECT_FALSE(CommonUtil::CompareDateTime(b, a, b));
}

// The result is true when the app's version is below the wanted one. Parts compare as numbers, so
// 10 is above 9 although it sorts lower as text. A text without three parts never reports a lower
// version in these cases: "1.2" against "1.0.0" is false.
TEST(CommonUtilText, VersionCheckTable) {
    struct Case {
        const char* want;
        const char* app;
        bool lower;
    } cases[] = {
        {"1.2.10", "1.2.9", true}, {"1.2.10", "1.10.0", false}, {"1.2", "1.0.0", false},
        {"1.2.3", "1.2.3", false}, {"", "1.2.3", false},        {"2.0.0", "1.9.9", true},
        {"1.2.3", "1.2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtil::VersionCheck(c.want, c.app), c.lower) << c.want << " vs " << c.app;
    // A part that is not a number throws and is not treated as zero.
    EXPECT_THROW(CommonUtil::VersionCheck("1.x.3", "1.2.3"), std::invalid_argument);
    EXPECT_TRUE(CommonUtil::IsVersionEqual(CATCARDS_VERSION));
    // Only the first letter of the whole text is raised; the letters after it are lowered, in
    // later words too.
    EXPECT_EQ(CommonUtil::GetFirsWordToUpper("hELLO wORLD"), "Hello world");
    EXPECT_EQ(CommonUtil::GetFirsWordToUpper(""), "");
}

TEST(CommonUtilNumbers, BigIntegerHelpers) {
    // The factor is cut to two decimals first: 1.234 becomes 123 hundredths, and 1000 x 123 / 100
    // = 1230, not 1234.
    EXPECT_EQ(CommonUtil::MultiplyBigInteger(BigInteger(1000), 1.234f), BigInteger(1230));
    // 1.15 × 100 is just below 115 in double precision.
    EXPECT_EQ(CommonUtil::MultiplyBigInteger(BigInteger(100), 1.15f), BigInteger(114));
    // The quotient keeps three decimals, so a third gives exactly 0.333.
    EXPECT_DOUBLE_EQ(CommonUtil::DivideBigInteger(BigInteger(1), BigInteger(3)), 0.333);
    EXPECT_THROW(CommonUtil::DivideBigInteger(BigInteger(1), BigInteger(0)), std::domain_error);
    // Spaces around the number and an exponent are accepted, and an empty text reads as zero.
    EXPECT_EQ(CommonUtil::ParseBigInteger("id", " -42 ").ToString(), "-42");
    EXPECT_EQ(CommonUtil::ParseBigInteger("id", "1.5E3").ToString(), "1500");
    EXPECT_EQ(CommonUtil::ParseBigInteger("id", "").ToString(), "0");
    // Thirty digits do not fit in 64 bits, so this shows that parsing and division keep full
    // precision.
    auto huge = CommonUtil::ParseBigInteger("id", "123456789012345678901234567890");
    EXPECT_EQ(huge.ToString(), "123456789012345678901234567890");
    EXPECT_EQ((huge / BigInteger(1000000007)).ToString(), "123456788148148161864");
    engine::LogCapture log;
    // Unreadable text gives zero and does not throw; the log carries the given id so the faulty
    // data row can be found.
    EXPECT_TRUE(CommonUtil::ParseBigInteger("cat_9", "abc").IsZero());
    EXPECT_TRUE(log.Contains("[BigInteger] Exception ID :cat_9 Value :abc"));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(CommonUtilNumbers, CurvesAndDecibels) {
    // Silence has no logarithm, so it gets the floor of -80. Half volume is 20 x log10(0.5), about
    // -6.02, and a volume above 1 is held at 0 dB.
    EXPECT_FLOAT_EQ(CommonUtil::GetDecibel(0), -80);
    EXPECT_NEAR(CommonUtil::GetDecibel(0.5f), -6.0206f, 1e-3);
    EXPECT_FLOAT_EQ(CommonUtil::GetDecibel(2), 0);
    EXPECT_FLOAT_EQ(CommonUtil::EaseOutBounce(0), 0);
    EXPECT_NEAR(CommonUtil::EaseOutBounce(1), 1, 1e-6);
    // At t = 0.5 the three points weigh 0.25, 0.5 and 0.25, so x = 0.5 + 0.5 = 1 and y = 0.5 x 2 =
    // 1.
    auto p = CommonUtil::BezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0});
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 1);
}

#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::DayOfWeek;

TEST(DateTime, InvariantTextRoundTripsAndRejectsBadText) {
    auto t = DateTime::ParseInvariant("2024-02-29 23:59:58");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Year(), 2024);
    EXPECT_EQ(t->Month(), 2);
    EXPECT_EQ(t->Day(), 29);
    EXPECT_EQ(t->ToInvariantString(), "2024-02-29 23:59:58");
    EXPECT_EQ(t->AddSeconds(2).ToInvariantString(), "2024-03-01 00:00:00");
    for (const char* bad : {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                            "24-01-01 00:00:00", "2024-01-01 24:00:00", "garbage"}) {
        EXPECT_FALSE(DateTime::ParseInvariant(bad)) << bad;
    }
}

TEST(DateTime, CalendarFacts) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1)->GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::FromParts(2026, 12, 27)->GetDayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), DateTime::FromUnixSeconds(0).Ticks());
    EXPECT_EQ(DateTime::MaxValue().ToInvariantString(), "9999-12-31 23:59:59");
    auto jan31 = *DateTime::FromParts(2023, 1, 31, 10, 0, 0);
    EXPECT_EQ(jan31.AddMonths(1).ToInvariantString(), "2023-02-28 10:00:00");
    EXPECT_EQ(jan31.Date().ToInvariantString(), "2023-01-31 00:00:00");
}

TEST(DateTime, ArithmeticSaturatesAndCountsIn64Bits) {
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1e12), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-5), DateTime::MinValue());
    auto a = *DateTime::FromParts(1900, 1, 1);
    auto b = *DateTime::FromParts(2100, 1, 1);
    EXPECT_GT(b.WholeSecondsSince(a), int64_t{1} << 32);
    EXPECT_LT(a.SecondsSince(b), 0);
}

TEST(SystemClock, FixedAndAdvanced) {
    auto t = *DateTime::FromParts(2026, 1, 1, 12, 0, 0);
    engine::SystemClock::SetFixed(t);
    EXPECT_EQ(engine::SystemClock::UtcNow(), t);
    engine::SystemClock::Advance(591);
    EXPECT_EQ(engine::SystemClock::UtcNow().WholeSecondsSince(t), 591);
    engine::SystemClock::Reset();
    EXPECT_GT(engine::SystemClock::UtcNow().Year(), 2020);
}

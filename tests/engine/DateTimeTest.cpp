#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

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

TEST(DateTime, EveryAddSaturatesAtTheEndsOfTheRange) {
    const DateTime mid = *DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    struct Case {
        const char* what;
        DateTime got;
        DateTime want;
    };
    const Case cases[] = {
        // Beyond about ±10.6 million days the day count times the ticks of a day leaves 64 bits.
        {"+10.7 million days", mid.AddDays(10'700'000), DateTime::MaxValue()},
        {"-10.7 million days", mid.AddDays(-10'700'000), DateTime::MinValue()},
        {"int max days", mid.AddDays(INT_MAX), DateTime::MaxValue()},
        {"int min days", mid.AddDays(INT_MIN), DateTime::MinValue()},
        {"int max days from the end", DateTime::MaxValue().AddDays(INT_MAX), DateTime::MaxValue()},
        {"int min days from the start", DateTime::MinValue().AddDays(INT_MIN), DateTime::MinValue()},
        {"one day past the end", DateTime::MaxValue().AddDays(1), DateTime::MaxValue()},
        {"the 64-bit minimum of ticks", mid.AddTicks(INT64_MIN), DateTime::MinValue()},
        {"the 64-bit maximum of ticks", mid.AddTicks(INT64_MAX), DateTime::MaxValue()},
        {"int max months", mid.AddMonths(INT_MAX), DateTime::MaxValue()},
        {"int min months", mid.AddMonths(INT_MIN), DateTime::MinValue()},
        {"a day still adds", mid.AddDays(1), *DateTime::FromParts(2026, 6, 16, 12, 0, 0)},
        {"700 thousand days back and forth", mid.AddDays(-700'000).AddDays(700'000), mid},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(SystemClock, AFixedClockRunsByTheRunTimeAndMovesExactly) {
    auto t = *DateTime::FromParts(2026, 1, 1, 0, 0, 0);
    engine::SystemClock::SetFixed(t);
    EXPECT_TRUE(engine::SystemClock::IsFixed());
    // Thousands of small steps and moves add up to the tick: no drift from summing doubles.
    for (int frame = 0; frame <= 36000; ++frame) engine::SystemClock::SetRunSeconds(frame / 60.0);
    EXPECT_EQ(engine::SystemClock::UtcNow().Ticks() - t.Ticks(), 600 * DateTime::kTicksPerSecond);
    for (int i = 0; i < 1000; ++i) engine::SystemClock::Advance(0.1);
    EXPECT_EQ(engine::SystemClock::UtcNow().Ticks() - t.Ticks(), 700 * DateTime::kTicksPerSecond);
    engine::SystemClock::Advance(-100);
    engine::SystemClock::SetRunSeconds(0);
    EXPECT_EQ(engine::SystemClock::UtcNow(), t);
    // Huge moves saturate instead of wrapping.
    engine::SystemClock::Advance(1e300);
    engine::SystemClock::Advance(1e300);
    EXPECT_EQ(engine::SystemClock::UtcNow(), DateTime::MaxValue());
    engine::SystemClock::Reset();
    EXPECT_FALSE(engine::SystemClock::IsFixed());
    engine::SystemClock::SetRunSeconds(1e6);  // ignored by the real clock
    EXPECT_LT(engine::SystemClock::UtcNow().Year(), 2100);
}

/*
 * Pins down how DateTime parses, prints, counts and saturates, and how SystemClock behaves when
 * fixed. Parsing and FromParts give results that may be empty and are dereferenced once known to
 * be good; the Add calls return new values and leave the original alone. The clock is shared by
 * the whole process, so both clock tests put the real one back with Reset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::DayOfWeek;

TEST(DateTime, InvariantTextRoundTripsAndRejectsBadText) {
    auto t = DateTime::ParseInvariant("2024-02-29 23:59:58");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year(), 2024);
    EXPECT_EQ(t->month(), 2);
    EXPECT_EQ(t->day(), 29);
    EXPECT_EQ(t->ToInvariantString(), "2024-02-29 23:59:58");
    // Two seconds past 23:59:58 carry through minute, hour and day, and also the month, as 29
    // February is the last day even in a leap year.
    EXPECT_EQ(t->AddSeconds(2).ToInvariantString(), "2024-03-01 00:00:00");
    // Apart from the empty and the garbage text, each string breaks one rule: no leap day in 2023,
    // month 13, a T as separator, a two-digit year, hour 24.
    for (const char* bad : {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                            "24-01-01 00:00:00", "2024-01-01 24:00:00", "garbage"}) {
        EXPECT_FALSE(DateTime::ParseInvariant(bad)) << bad;
    }
}

TEST(DateTime, CalendarFacts) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1)->dayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime::FromParts(2026, 12, 27)->dayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->ticks(), DateTime::FromUnixSeconds(0).ticks());
    EXPECT_EQ(DateTime::maxValue().ToInvariantString(), "9999-12-31 23:59:59");
    auto jan31 = *DateTime::FromParts(2023, 1, 31, 10, 0, 0);
    // February has no day 31, so the day is cut to the month's last, 28 in 2023, and the time of
    // day is kept.
    EXPECT_EQ(jan31.AddMonths(1).ToInvariantString(), "2023-02-28 10:00:00");
    EXPECT_EQ(jan31.date().ToInvariantString(), "2023-01-31 00:00:00");
}

TEST(DateTime, ArithmeticSaturatesAndCountsIn64Bits) {
    // 1e12 seconds are over 31,000 years, far past the year 9999.
    EXPECT_EQ(DateTime::maxValue().AddSeconds(1e12), DateTime::maxValue());
    EXPECT_EQ(DateTime::minValue().AddSeconds(-5), DateTime::minValue());
    auto a = *DateTime::FromParts(1900, 1, 1);
    auto b = *DateTime::FromParts(2100, 1, 1);
    // The span is 73,049 days, or 6,311,433,600 seconds, which a 32-bit count could not hold.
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
    EXPECT_GT(engine::SystemClock::UtcNow().year(), 2020);
}

TEST(DateTime, EveryAddSaturatesAtTheEndsOfTheRange) {
    const DateTime mid = *DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    struct Case {
        const char* what;
        DateTime got;
        DateTime want;
    };
    // All results are computed while the table is built; the loop below only compares them and
    // names the row that fails.
    const Case cases[] = {
        // Beyond about ±10.6 million days the day count times the ticks of a day leaves 64 bits.
        {"+10.7 million days", mid.AddDays(10'700'000), DateTime::maxValue()},
        {"-10.7 million days", mid.AddDays(-10'700'000), DateTime::minValue()},
        {"int max days", mid.AddDays(INT_MAX), DateTime::maxValue()},
        {"int min days", mid.AddDays(INT_MIN), DateTime::minValue()},
        {"int max days from the end", DateTime::maxValue().AddDays(INT_MAX), DateTime::maxValue()},
        {"int min days from the start", DateTime::minValue().AddDays(INT_MIN), DateTime::minValue()},
        {"one day past the end", DateTime::maxValue().AddDays(1), DateTime::maxValue()},
        {"the 64-bit minimum of ticks", mid.AddTicks(INT64_MIN), DateTime::minValue()},
        {"the 64-bit maximum of ticks", mid.AddTicks(INT64_MAX), DateTime::maxValue()},
        {"int max months", mid.AddMonths(INT_MAX), DateTime::maxValue()},
        {"int min months", mid.AddMonths(INT_MIN), DateTime::minValue()},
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
    // SetRunSeconds takes the total run time, not a step: the last call passes 36000 / 60.0 = 600
    // seconds.
    EXPECT_EQ(engine::SystemClock::UtcNow().ticks() - t.ticks(), 600 * DateTime::kTicksPerSecond);
    for (int i = 0; i < 1000; ++i) engine::SystemClock::Advance(0.1);
    // 0.1 has no exact double, yet 1,000 moves must add exactly 100 seconds to the 600 of run
    // time.
    EXPECT_EQ(engine::SystemClock::UtcNow().ticks() - t.ticks(), 700 * DateTime::kTicksPerSecond);
    engine::SystemClock::Advance(-100);
    // Run time and moves count separately: -100 cancels the moves, and a run time of 0 takes back
    // the 600 seconds.
    engine::SystemClock::SetRunSeconds(0);
    EXPECT_EQ(engine::SystemClock::UtcNow(), t);
    // Huge moves saturate instead of wrapping.
    engine::SystemClock::Advance(1e300);
    // The second move starts from a total that is already huge, where a plain addition could wrap.
    engine::SystemClock::Advance(1e300);
    EXPECT_EQ(engine::SystemClock::UtcNow(), DateTime::maxValue());
    engine::SystemClock::Reset();
    EXPECT_FALSE(engine::SystemClock::IsFixed());
    engine::SystemClock::SetRunSeconds(1e6);  // ignored by the real clock
    EXPECT_LT(engine::SystemClock::UtcNow().year(), 2100);
}

#pragma once
// Calendar date and time without a time zone of its own: every DateTime the
// game handles is UTC. Stored as 100-nanosecond ticks since 0001-01-01 00:00:00,
// so minValue() and maxValue() are the representable extremes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    static constexpr DateTime FromTicks(int64_t ticks) { return DateTime(ticks); }
    static DateTime minValue() { return DateTime(0); }
    static DateTime maxValue() { return DateTime(kMaxTicks); }
    // Out-of-range fields give nullopt.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // Unix seconds (may be fractional) to DateTime, clamped to the representable range.
    static DateTime FromUnixSeconds(double seconds);

    int64_t ticks() const { return _ticks; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    DayOfWeek dayOfWeek() const;
    int daysInMonth() const;
    DateTime date() const { return DateTime(_ticks - _ticks % kTicksPerDay); }  // 00:00:00 of the same day

    // Adding saturates at minValue() and maxValue() rather than overflowing.
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    DateTime AddMonths(int months) const;  // the day is clamped to the new month's length
    DateTime AddTicks(int64_t ticks) const;

    // this − other in seconds (double), exact to the tick for spans the game uses.
    double SecondsSince(DateTime other) const;
    // Whole seconds of this − other, cut toward zero, in 64 bits.
    int64_t WholeSecondsSince(DateTime other) const;

    // "yyyy-MM-dd HH:mm:ss", invariant.
    std::string ToInvariantString() const;
    // Parses exactly "yyyy-MM-dd HH:mm:ss" (surrounding white space allowed); anything else gives nullopt.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

    friend constexpr bool operator==(DateTime a, DateTime b) = default;
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

  private:
    constexpr explicit DateTime(int64_t ticks) : _ticks(ticks) {}
    int64_t _ticks = 0;
};

// The device clock in UTC. Tests and scripts can fix it or move it.
//
// A fixed clock is virtual: UtcNow() = the fixed start + the run time + the moves.
// Headless runs set the run time from the frame index before each frame, so a
// replay reads the same times however fast the machine runs the frames. Moves and
// the run time are kept in whole ticks, so a move of S seconds is exactly S.
namespace SystemClock {
DateTime UtcNow();
// From now on UtcNow() returns this fixed time (until moved or cleared); run time and moves restart at 0.
void SetFixed(DateTime now);
// Whether the clock is fixed (virtual).
bool IsFixed();
// Moves the clock (fixed or real) by this many seconds; negative moves back.
void Advance(double seconds);
// A fixed clock's run time: the seconds of play since its start (replaced, not added). Ignored
// by the real clock.
void SetRunSeconds(double seconds);
// Back to the real device clock with no offset.
void Reset();
}  // namespace SystemClock

}  // namespace engine

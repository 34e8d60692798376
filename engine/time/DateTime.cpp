/*
 * Converts between tick counts and calendar fields and keeps a process-wide UTC clock that can be
 * fixed or shifted. The getters split _ticks into whole days, which CivilFromDays turns into year,
 * month and day, and a remainder that holds the time of day; FromParts goes the other way through
 * DaysFromCivil. Second, day and tick arithmetic clamps to the range 0 to kMaxTicks, while
 * AddMonths steps through the calendar. The SystemClock functions share one ClockState, and each
 * holds its mutex for the whole call.
 */
#include "engine/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace engine {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes kDays unchecked; FromParts tests the month before it calls
// this.
int MonthDays(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 0001-01-01 of the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    int64_t days = 0;
    int64_t yy = y - 1;
    // yy is the number of complete years before y, so the last three terms add a day for each leap
    // year already over. For 1970-01-01, yy = 1969 gives 718685 + 492 - 19 + 4 = 719162 days,
    // which times kTicksPerDay is kUnixEpochTicks.
    days = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) days += MonthDays(y, i);
    return days + d - 1;
}

struct Civil {
    int y, m, d;
};

// Inverse of DaysFromCivil for non-negative day counts: peels off 400-, 100-, 4- and 1-year
// blocks, then walks the months.
Civil CivilFromDays(int64_t days) {
    // 400-year cycles of 146097 days.
    int64_t n400 = days / 146097;
    days %= 146097;
    int64_t n100 = days / 36524;
    // The last day of a 400-year cycle, day 146096, divides to 4 because that cycle has one leap
    // day more than four plain centuries. Without the cap, 31 December of year 400 would come out
    // in year 401.
    if (n100 == 4) n100 = 3;
    days -= n100 * 36524;
    int64_t n4 = days / 1461;
    days %= 1461;
    int64_t n1 = days / 365;
    // The same cap for the last day of a leap year: day 1460 / 365 is 4, but it still belongs to
    // the fourth year.
    if (n1 == 4) n1 = 3;
    days -= n1 * 365;
    int y = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    int m = 1;
    while (days >= MonthDays(y, m)) {
        days -= MonthDays(y, m);
        ++m;
    }
    return {y, m, static_cast<int>(days) + 1};
}

// The range is tested before the cast because converting an out-of-range floating value to an
// integer is undefined.
int64_t ClampTicks(long double t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= static_cast<long double>(DateTime::kMaxTicks)) return DateTime::kMaxTicks;
    return static_cast<int64_t>(t);
}

// Seconds to whole ticks, saturating far outside any date (so sums of them cannot overflow).
int64_t SecondsToTicks(double seconds) {
    // 4.0e18 lies beyond kMaxTicks (about 3.16e18), and two such values add up to 8.0e18, still
    // under the 64-bit maximum of about 9.22e18.
    constexpr double kLimit = 4.0e18;
    double t = std::round(seconds * static_cast<double>(DateTime::kTicksPerSecond));
    if (!(t == t)) return 0;  // NaN
    if (t >= kLimit) return static_cast<int64_t>(kLimit);
    if (t <= -kLimit) return -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(t);
}

// An addition can overflow only when both operands have the same sign, so the sign of b tells
// which end was passed.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// fixedNow stays at the start that was set; runTicks and offsetTicks are added on each read. The
// real clock uses offsetTicks only.
struct ClockState {
    std::mutex mutex;
    bool fixed = false;
    DateTime fixedNow;
    int64_t runTicks = 0;
    int64_t offsetTicks = 0;
};

// A function-local static is built on first use, so the clock also works when called during static
// initialisation.
ClockState& Clock() {
    static ClockState state;
    return state;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // The tests run left to right, so MonthDays sees only a valid year and month. 2023-02-29 is
    // refused, and so is second 60.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthDays(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    int64_t days = DaysFromCivil(year, month, day);
    int64_t secs =
        days * 86400 + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    return DateTime(secs * kTicksPerSecond);
}

// Times before year 1 and NaN both become minValue().
DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(ClampTicks(static_cast<long double>(kUnixEpochTicks) +
                               static_cast<long double>(seconds) * kTicksPerSecond));
}

int DateTime::year() const {
    return CivilFromDays(_ticks / kTicksPerDay).y;
}
int DateTime::month() const {
    return CivilFromDays(_ticks / kTicksPerDay).m;
}
int DateTime::day() const {
    return CivilFromDays(_ticks / kTicksPerDay).d;
}
int DateTime::hour() const {
    return static_cast<int>(_ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
// A day is a whole number of hours, so the remainder can be taken from the full tick count without
// removing the days first.
int DateTime::minute() const {
    return static_cast<int>(_ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::second() const {
    return static_cast<int>(_ticks % (60 * kTicksPerSecond) / kTicksPerSecond);
}

// The + 1 maps day 0 to Monday = 1; day 6 gives 7 % 7 = 0, Sunday.
DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((_ticks / kTicksPerDay + 1) % 7);
}

int DateTime::daysInMonth() const {
    Civil c = CivilFromDays(_ticks / kTicksPerDay);
    return MonthDays(c.y, c.m);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return DateTime(
        ClampTicks(static_cast<long double>(_ticks) + static_cast<long double>(seconds) * kTicksPerSecond));
}

DateTime DateTime::AddDays(int days) const {
    // days × ticks-per-day leaves 64 bits past about ±10.6 million days; the date range is far
    // smaller, so anything beyond it saturates before the multiplication.
    constexpr int64_t kMaxDays = kMaxTicks / kTicksPerDay + 1;
    // A jump longer than kMaxDays (3652059) leaves the range from any date, so the result is known
    // without multiplying.
    if (days > kMaxDays) return maxValue();
    if (days < -kMaxDays) return minValue();
    return AddTicks(static_cast<int64_t>(days) * kTicksPerDay);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room that is left, because _ticks + ticks could itself overflow.
    if (ticks > 0 && _ticks > kMaxTicks - ticks) return DateTime(kMaxTicks);
    if (ticks < 0 && ticks < -_ticks) return DateTime(0);  // -ticks would overflow at the 64-bit minimum
    return DateTime(_ticks + ticks);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(_ticks / kTicksPerDay);
    // Counts months from year 0, with January as 0. 2023-01-31 plus one month gives 24277, so year
    // 2023, month 2, and the day is cut to 28. Stepping back one month then gives the 28th, not
    // the 31st.
    int64_t total = static_cast<int64_t>(c.y) * 12 + (c.m - 1) + months;
    if (total < 12) return minValue();
    if (total >= 10000LL * 12) return maxValue();
    int y = static_cast<int>(total / 12);
    int m = static_cast<int>(total % 12) + 1;
    int d = std::min(c.d, MonthDays(y, m));
    return DateTime(DaysFromCivil(y, m, d) * kTicksPerDay + _ticks % kTicksPerDay);
}

// Subtracting as integers first keeps the difference exact; present-day tick counts are too large
// for a double to hold each one exactly.
double DateTime::SecondsSince(DateTime other) const {
    return static_cast<double>(_ticks - other._ticks) / kTicksPerSecond;
}

int64_t DateTime::WholeSecondsSince(DateTime other) const {
    return (_ticks - other._ticks) / kTicksPerSecond;
}

// The fraction of a second is dropped, so ParseInvariant restores the value only to the second.
std::string DateTime::ToInvariantString() const {
    Civil c = CivilFromDays(_ticks / kTicksPerDay);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.y, c.m, c.d, hour(), minute(),
                  second());
    return buf;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The fixed length makes every index used below valid.
    if (text.size() != 19) return std::nullopt;
    auto digits = [&](size_t at, size_t n, int& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d) ||
        text[10] != ' ' || !digits(11, 2, h) || text[13] != ':' || !digits(14, 2, mi) || text[16] != ':' ||
        !digits(17, 2, s)) {
        return std::nullopt;
    }
    // The checks above cover only the shape; a month of 13 gets this far and is refused by
    // FromParts.
    return FromParts(y, mo, d, h, mi, s);
}

namespace SystemClock {

DateTime UtcNow() {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    if (c.fixed) return c.fixedNow.AddTicks(SaturatingAdd(c.runTicks, c.offsetTicks));
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // Relies on system_clock counting from the Unix epoch, as C++20 specifies.
    double secs = std::chrono::duration<double>(now).count();
    return DateTime::FromUnixSeconds(secs).AddTicks(c.offsetTicks);
}

void SetFixed(DateTime now) {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    c.fixed = true;
    c.fixedNow = now;
    c.runTicks = 0;
    c.offsetTicks = 0;
}

bool IsFixed() {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    return c.fixed;
}

void Advance(double seconds) {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    // Moves accumulate, so although each is limited to 4.0e18 ticks, a third could pass the 64-bit
    // range without saturation.
    c.offsetTicks = SaturatingAdd(c.offsetTicks, SecondsToTicks(seconds));
}

void SetRunSeconds(double seconds) {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    c.runTicks = SecondsToTicks(seconds);
}

void Reset() {
    ClockState& c = Clock();
    std::lock_guard lock(c.mutex);
    c.fixed = false;
    c.runTicks = 0;
    c.offsetTicks = 0;
}

}  // namespace SystemClock
}  // namespace engine

/*
 * Supplies stateless calculations for text, versions, reset dates, big numbers and curves. The
 * reset dates build on each other: the previous weekly reset is derived from the next one, and
 * both monthly resets pick a month and let GetMonthlyMonday find the day. The big-number helpers
 * scale up before they divide, so integer division keeps the wanted digits. Bad input is treated
 * differently by group: number parsing falls back to zero, while a malformed version part throws.
 */
#include "game/System/CommonUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/tween/Ease.h"

namespace BasePlatform::Util {

using engine::DateTime;
using engine::DayOfWeek;

std::string CommonUtil::GetFirsWordToUpper(std::string_view key) {
    std::string out(key);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // Bytes from 0x80 up are left alone, which keeps multi-byte UTF-8 characters intact.
        if (c < 0x80) out[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return out;
}

bool CommonUtil::IsVersionEqual(std::string_view compareVerision) {
    return compareVerision == CATCARDS_VERSION;
}

bool CommonUtil::VersionCheck(std::string_view compareVerision) {
    return VersionCheck(compareVerision, CATCARDS_VERSION);
}

namespace {

// The parts are views into s, so its text must outlive them. Empty parts are kept: "1..3" gives
// three parts and an empty string gives one.
std::vector<std::string_view> SplitDots(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part, which no dot ends, is pushed
    // too.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '.') {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

long long ParseVersionPart(std::string_view part) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // The pointer test rejects trailing characters such as "3a"; the error code covers an empty
    // part and a number too large for long long.
    if (ec != std::errc() || ptr != part.data() + part.size()) {
        throw std::invalid_argument("version part is not a number: " + std::string(part));
    }
    return v;
}

}  // namespace

// The first differing part decides, compared as numbers: "1.10.0" against app version "1.9.5"
// gives true because 10 > 9. Later parts are then not parsed, so they cannot throw. An empty
// argument or a part count other than three gives false.
bool CommonUtil::VersionCheck(std::string_view compareVerision, std::string_view appVersion) {
    if (compareVerision.empty()) return false;
    auto want = SplitDots(compareVerision);
    auto have = SplitDots(appVersion);
    if (want.size() != 3 || have.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        long long w = ParseVersionPart(want[i]);
        long long h = ParseVersionPart(have[i]);
        if (w > h) return true;
        if (w != h) return false;
    }
    return false;
}

DateTime CommonUtil::GetNextWeeklyMondayResetTime(DateTime targetTime) {
    int weekday = static_cast<int>(targetTime.dayOfWeek());
    // Monday counts as 1, so a Monday gets 7 and moves on a full week, Saturday gets 2, and
    // Sunday, for which 8 - weekday would not fit, gets 1. The result is thus later than
    // targetTime on every weekday.
    int add = weekday == static_cast<int>(DayOfWeek::Sunday) ? 1 : 8 - weekday;
    return targetTime.AddDays(add).date();
}

DateTime CommonUtil::GetPreviousWeeklyMondayResetTime(DateTime targetTime) {
    // On a Monday this gives the start of that same day, since the next reset is exactly seven
    // days later.
    return GetNextWeeklyMondayResetTime(targetTime).AddDays(-7);
}

DateTime CommonUtil::GetMonthlyMonday(DateTime targetTime) {
    DateTime first = *DateTime::FromParts(targetTime.year(), targetTime.month(), 1);
    int weekday = static_cast<int>(first.dayOfWeek());
    // A 1st on Wednesday gives 5, so the 6th; the remainder turns the 7 of a Monday into 0, so the
    // 1st itself is used.
    int add = (8 - weekday) % 7;  // days from the 1st to its Monday
    return first.AddDays(add);
}

DateTime CommonUtil::GetNextMonthlyMondayResetTime(DateTime targetTime) {
    DateTime monday = GetMonthlyMonday(targetTime);
    // Compares days only, so the reset Monday itself already counts as passed: with a Monday on
    // the 6th, the 5th gives the 6th and the 6th gives next month's.
    if (targetTime.day() < monday.day()) return monday;
    return GetMonthlyMonday(targetTime.date().AddMonths(1));
}

DateTime CommonUtil::GetPreviousMonthlyMondayResetTime(DateTime targetTime) {
    DateTime monday = GetMonthlyMonday(targetTime);
    if (targetTime.day() < monday.day()) return GetMonthlyMonday(targetTime.date().AddMonths(-1));
    return monday;
}

bool CommonUtil::CompareDateTime(DateTime targetTime, DateTime endTime) {
    return targetTime < endTime;
}

bool CommonUtil::CompareDateTime(DateTime targetTime, DateTime startTime, DateTime endTime) {
    // The end is exclusive, so of two periods that meet at one instant only the later one contains
    // it.
    return startTime <= targetTime && targetTime < endTime;
}

BigInteger CommonUtil::ParseBigInteger(std::string_view exceptionId, std::string_view value) {
    if (value.empty()) return BigInteger();
    // The strict integer form is tried first; text such as "1.5E3" fails it and is read by the
    // wider form as 1500. Empty text has already returned zero without a log line.
    if (auto plain = BigInteger::Parse(value)) return *plain;
    if (auto wide = BigInteger::ParseFloatForm(value)) return *wide;
    engine::Log::Errorf("The value could not be parsed as an integer: {}", value);
    engine::Log::Errorf("[BigInteger] Exception ID :{} Value :{}", exceptionId, value);
    return BigInteger();
}

BigInteger CommonUtil::MultiplyBigInteger(const BigInteger& value, float rate) {
    double r = static_cast<double>(rate);
    // Round to two decimals, midpoint to even, then scale by 100 and cut toward zero.
    double twoDecimals = std::nearbyint(r * 100.0) / 100.0;  // default rounding mode: ties to even
    auto rate100 = static_cast<int64_t>(std::trunc(twoDecimals * 100.0));
    // Multiplying first keeps the fraction until the end: 7 at rate 1.5 is 7 × 150 / 100 = 10, cut
    // from 10.5.
    return value * BigInteger(rate100) / BigInteger(100);
}

double CommonUtil::DivideBigInteger(const BigInteger& value1, const BigInteger& value2) {
    // The factor 1000 carries three decimals through the integer division: 10 / 3 becomes 10000 /
    // 3 = 3333, returned as 3.333.
    BigInteger q = value1 * BigInteger(1000) / value2;
    return q.ToDouble() / 1000.0;
}

Vector3 CommonUtil::BezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. t is not clamped, so values
    // outside 0 to 1 extrapolate the curve.
    auto f = [&](float a, float b, float c) { return u * u * a + 2 * u * t * b + t * t * c; };
    return {f(p0.x, p1.x, p2.x), f(p0.y, p1.y, p2.y), f(p0.z, p1.z, p2.z)};
}

Vector3 CommonUtil::BezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1 - t;
    auto f = [&](float a, float b, float c, float d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}

float CommonUtil::EaseOutBounce(float t) {
    return engine::EaseEvaluate(engine::Ease::OutBounce, t);
}

float CommonUtil::GetDecibel(float volume) {
    // The lower bound keeps log10 away from zero, and fmax also turns NaN into that bound.
    float v = std::fmin(std::fmax(volume, 0.0001f), 1.0f);
    return 20.0f * std::log10(v);
}

Vector3 CommonUtil::GetDirection2D(Vector3 to, Vector3 from) {
    // The height difference is dropped and the length is kept, not normalised: from (1, 5, 2) to
    // (4, 9, 6) gives (3, 0, 4).
    return {to.x - from.x, 0, to.z - from.z};
}

namespace {
const char* LogTypeName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return "Error";
        case engine::LogLevel::Warning:
            return "Warning";
        case engine::LogLevel::Info:
            return "Log";
    }
    return "Log";
}
}  // namespace

// The message is built once here, so what() can hand out a pointer that lasts as long as the
// exception.
CommonUtil::ErrorToException::ErrorToException(const std::string& condition, std::string stackTrace,
                                               engine::LogLevel logType)
    : _stackTrace(std::move(stackTrace)),
      _message("Condition : " + condition + ", Type : " + LogTypeName(logType)) {}

}  // namespace BasePlatform::Util

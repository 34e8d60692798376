/*
 * Implements a number held as value × 1000^unitCount, so it can grow far past the range of float.
 * Operators bring both sides to a common unit, or combine the counts directly, and pass the
 * outcome through CutUnit, which moves the value back toward the range from 1 to below 1000.
 * Addition and subtraction ignore an operand more than two units smaller, and subtraction gives a
 * default BigFloat instead of going below zero. Comparisons look at the counts first, so they
 * depend on that normal form.
 */
#include "game/CustomDataType/BigFloat.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/log/Log.h"
#include "game/CustomDataType/DefsStringUnit.h"
#include "game/CustomDataType/InvariantNumber.h"

namespace Tavo::Numeric {
namespace {

constexpr double kMaxDecimal = 79228162514264337593543950335.0;

// Whole thousands-exponent of a plain float: log base 1000 in double, made a
// float, cut toward zero. Zero (and anything that is not a finite number) gives
// the smallest int, a negative float 0, so adding or subtracting 0 changes nothing.
int Exponent(float f) {
    if (f == 0.0f || !std::isfinite(f)) return INT_MIN;
    if (f < 0.0f) return 0;
    // Rounding to float before the cut lifts a quotient that lands a hair under a whole number, so
    // 1,000,000 gives 2 and not 1.
    float e = static_cast<float>(std::log(static_cast<double>(f)) / std::log(1000.0));
    return static_cast<int>(std::trunc(e));
}

// Unit counts saturate at the ends of int rather than wrap: a product or quotient of
// two huge counts (from a save or the server) stays huge instead of turning small.
int ClampCount(int64_t c) {
    if (c > INT_MAX) return INT_MAX;
    if (c < INT_MIN) return INT_MIN;
    return static_cast<int>(c);
}

// Finite up to k = 12, since 1000^13 exceeds float. A finite float has no larger exponent, and the
// aligning operators pass differences of at most 2.
float Pow1000(int64_t k) {
    return std::pow(1000.0f, static_cast<float>(k));
}

BigFloat Normalised(float v, int c) {
    BigFloat b(v, c);
    b.CutUnit();
    return b;
}

// The float right operand split as the operations need it: exponent k and mantissa m.
struct Split {
    int k;
    float m;
};
// 2,500,000 splits into k = 2 and m = 2.5. Zero has k = INT_MIN, so adding or subtracting it takes
// the early return for a far smaller operand.
Split SplitFloat(float f) {
    int k = Exponent(f);
    return {k, k > 0 ? f / Pow1000(k) : f};
}

void LogUnreadable(std::string_view text) {
    engine::Log::Errorf("{}는 BigFloat로 변환하지 못합니다", text);
}

// Empty pieces are dropped, so a leading, trailing or doubled separator does not add to the count
// TryParse checks. The pieces are views into text and must not outlive it.
std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    while (true) {
        size_t at = text.find(BigFloat::_splitOperation);
        std::string_view piece = text.substr(0, at);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + BigFloat::_splitOperation.size());
    }
    return pieces;
}

}  // namespace

BigFloat::BigFloat(float v) : value(v), unitCount(0) {
    CutUnit();
}

BigFloat::BigFloat(double v, int c) {
    // For v = 5,000,000 and c = 1, k is 2, which gives value 5 and count 3.
    double k = std::trunc(std::log(v) / std::log(1000.0));
    if (!std::isfinite(k)) k = 0.0;  // v must be above 0; keep the value rather than overflow
    value = static_cast<float>(v / std::pow(1000.0, k));
    unitCount = ClampCount(static_cast<int64_t>(k) + c);
}

// 2500 at count 3 becomes 2.5 at count 4, and 0.5 at count 2 becomes 500 at count 1. The downward
// step moves one unit per call: 0.0005 at count 3 ends as 0.5 at count 2.
void BigFloat::CutUnit() {
    if (value >= 1000.0f) {
        int k = Exponent(value);
        // Infinity also gets here, but its exponent is INT_MIN, so it stays as it is.
        if (k >= 1) {
            value = value / Pow1000(k);
            unitCount = ClampCount(int64_t{unitCount} + k);
        }
    } else if (value < 1.0f && unitCount >= 1) {
        value *= 1000.0f;
        unitCount -= 1;
    }
}

std::string BigFloat::ToString() const {
    return FormatFloat(value) + std::string(_splitOperation) + std::to_string(unitCount);
}

std::string BigFloat::ToString(SIType type, bool showDecimal) const {
    std::string number;
    if (showDecimal) {
        // The product is formed in float on purpose of the cut: 1.15 is stored slightly low, yet
        // times 100 it rounds to 115 and shows as 1.15, where a double product would be cut to
        // 1.14.
        double cut = std::trunc(static_cast<double>(value * 100.0f)) / 100.0;
        number = FormatDouble(cut);
    } else {
        double cut = std::trunc(static_cast<double>(value));
        // Converting a double outside the range of long long is undefined, so larger values, and
        // NaN, which fails the comparison, are formatted as doubles.
        number = std::fabs(cut) < 9.0e18 ? std::to_string(static_cast<long long>(cut)) : FormatDouble(cut);
    }
    if (unitCount < 1) return number;
    if (type == SIType::PARSEABLE_UNIT)
        return number + std::string(_splitOperation) + std::to_string(unitCount);
    // Count 1 takes the first entry of the unit table, and the bound keeps the index inside it.
    if (unitCount <= static_cast<int>(DefsStringUnit::kCount))
        number += DefsStringUnit::unitStrings[static_cast<size_t>(unitCount - 1)];
    return number;
}

double BigFloat::GetRealValue() const {
    double real = std::pow(1000.0, unitCount) * static_cast<double>(value);
    if (!std::isfinite(real) || std::fabs(real) > kMaxDecimal) return kMaxDecimal;
    // Going through text rounds to 15 significant digits. The parse result is dereferenced
    // unchecked, so ParseDouble has to accept what this format produces.
    return *ParseDouble(fmt::format("{:.15g}", real));
}

std::optional<BigFloat> BigFloat::TryParse(std::string_view parsing) {
    std::vector<std::string_view> pieces = SplitPieces(parsing);
    // A wrong number of pieces is logged here and yields a default value, while an unreadable
    // number yields nullopt without a log. Parse logs only the second case, so neither is reported
    // twice.
    if (pieces.empty() || pieces.size() > 2) {
        LogUnreadable(parsing);
        return BigFloat();
    }
    std::optional<float> v = ParseFloat(pieces[0]);
    if (!v) return std::nullopt;
    if (pieces.size() == 1) return BigFloat(*v, 0);
    std::optional<int32_t> c = ParseInt32(pieces[1]);
    if (!c) return std::nullopt;
    return BigFloat(*v, *c);
}

BigFloat BigFloat::Parse(std::string_view parsing) {
    std::optional<BigFloat> parsed = TryParse(parsing);
    if (parsed) return *parsed;
    LogUnreadable(parsing);
    return BigFloat();
}

BigFloat BigFloat::Max(BigFloat lhs, BigFloat rhs) {
    return lhs > rhs ? lhs : rhs;
}

BigFloat BigFloat::Max(float lhs, BigFloat rhs) {
    BigFloat l(lhs);
    return l > rhs ? l : rhs;
}

// Unit counts are compared in 64 bits: the exponent of zero is INT_MIN.
BigFloat operator+(BigFloat l, BigFloat r) {
    int64_t lc = l.unitCount, rc = r.unitCount;
    // Three or more units apart, the smaller operand is dropped: with counts 5 and 2 the left one
    // is returned unchanged.
    if (rc + 2 < lc) return l;
    if (lc + 2 < rc) return r;
    if (lc == rc) return Normalised(l.value + r.value, l.unitCount);
    const BigFloat& s = lc < rc ? l : r;
    const BigFloat& b = lc < rc ? r : l;
    // Works in the smaller unit: 2 at count 3 plus 500 at count 2 is 500 + 2000 = 2500 at count 2,
    // normalised to 2.5 at count 3.
    return Normalised(s.value + b.value * Pow1000(int64_t{b.unitCount} - s.unitCount), s.unitCount);
}

BigFloat operator+(BigFloat l, float f) {
    auto [k, m] = SplitFloat(f);
    int64_t lc = l.unitCount;
    if (int64_t{k} + 2 < lc) return l;
    if (lc + 2 < k) return BigFloat(m, k);
    if (lc == k) return Normalised(l.value + m, k);
    // The float's unit is the target whichever side is larger: 2 at count 1 plus 5,000,000 is 5 +
    // 2 × 0.001 = 5.002 at count 2.
    return Normalised(m + l.value * Pow1000(lc - k), k);
}

BigFloat operator-(BigFloat l, BigFloat r) {
    int64_t lc = l.unitCount, rc = r.unitCount;
    if (rc + 2 < lc) return l;
    if (lc == rc) {
        float d = l.value - r.value;
        if (l.value < r.value || d <= 0.0f) return BigFloat();
        return Normalised(d, l.unitCount);
    }
    // A smaller count is taken as a smaller number without looking at the values.
    if (lc < rc) return BigFloat();
    // NOTE: a mantissa below normal form can make this negative; it still never goes below zero.
    float d = l.value * Pow1000(lc - rc) - r.value;
    if (d <= 0.0f) return BigFloat();
    // 2 at count 3 minus 500 at count 2 is 2000 - 500 = 1500 at count 2, normalised to 1.5 at
    // count 3.
    return Normalised(d, r.unitCount);
}

BigFloat operator-(BigFloat l, float f) {
    auto [k, m] = SplitFloat(f);
    int64_t lc = l.unitCount;
    if (int64_t{k} + 2 < lc) return l;
    if (lc + 2 < k) return BigFloat();
    float d = lc == k ? l.value - m : l.value * Pow1000(lc - k) - m;
    if (d <= 0.0f) return BigFloat();
    return Normalised(d, k);
}

BigFloat operator*(BigFloat l, BigFloat r) {
    // Values multiply and counts add: 20 at count 1 times 300 at count 2 is 6000 at count 3,
    // normalised to 6 at count 4.
    return Normalised(l.value * r.value, ClampCount(int64_t{l.unitCount} + r.unitCount));
}

BigFloat operator*(BigFloat l, float f) {
    if (f >= 1000.0f) {
        int k = Exponent(f);
        // Moving the factor's thousands into the count first keeps the float product small.
        return Normalised(f / Pow1000(k) * l.value, ClampCount(int64_t{l.unitCount} + k));
    }
    return Normalised(l.value * f, l.unitCount);
}

BigFloat operator/(BigFloat l, BigFloat r) {
    float q = l.value / r.value;
    int64_t lc = l.unitCount, rc = r.unitCount;
    // Equal operands give exactly 1, which also covers zero divided by zero, where q is NaN.
    if (lc == rc) return Normalised(l.value == r.value ? 1.0f : q, 0);
    if (lc < rc) {
        // One unit lower still leaves a usable fraction: 500 at count 1 divided by 2 at count 2 is
        // 500 / 2000 = 0.25. A wider gap gives the default value.
        if (rc - lc == 1) return Normalised(l.value / (r.value * 1000.0f), 0);
        return BigFloat();
    }
    return Normalised(q, ClampCount(lc - rc));
}

BigFloat operator/(BigFloat l, float f) {
    if (f >= 1000.0f) {
        int k = Exponent(f);
        if (l.unitCount < k) return BigFloat();
        // 6 at count 3 divided by 2,000,000 has k = 2, so it becomes 6 / 2 = 3 at count 1.
        return Normalised(l.value / (f / Pow1000(k)), ClampCount(int64_t{l.unitCount} - k));
    }
    return Normalised(l.value / f, l.unitCount);
}

// The count decides first, so 5 at count 2 ranks above 999 at count 1; the values matter only when
// the counts are equal.
bool operator<(BigFloat l, BigFloat r) {
    if (l.unitCount != r.unitCount) return l.unitCount < r.unitCount;
    return l.value < r.value;
}
bool operator>(BigFloat l, BigFloat r) {
    if (l.unitCount != r.unitCount) return l.unitCount > r.unitCount;
    return l.value > r.value;
}
bool operator<=(BigFloat l, BigFloat r) {
    if (l.unitCount != r.unitCount) return l.unitCount < r.unitCount;
    return l.value <= r.value;
}
bool operator>=(BigFloat l, BigFloat r) {
    if (l.unitCount != r.unitCount) return l.unitCount > r.unitCount;
    return l.value >= r.value;
}
// The constructor normalises the float before comparing, so 5000 is compared as 5 at count 1.
bool operator<(float l, BigFloat r) {
    return BigFloat(l) < r;
}
bool operator>(float l, BigFloat r) {
    return BigFloat(l) > r;
}
bool operator<=(float l, BigFloat r) {
    return BigFloat(l) <= r;
}
bool operator>=(float l, BigFloat r) {
    return BigFloat(l) >= r;
}

}  // namespace Tavo::Numeric

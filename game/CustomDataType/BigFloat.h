#pragma once
// A number far beyond an int: a float mantissa times a power of 1000
// (value × 1000^unitCount). Normal form: 1 ≤ value < 1000 when unitCount ≥ 1,
// any value below 1000 when unitCount is 0. The constructors with an explicit
// count, Parse and some results keep what they are given; ordering is right
// only between numbers in normal form. Number texts are invariant ('.' point).
#include <optional>
#include <string>
#include <string_view>

namespace Tavo::Numeric {

struct BigFloat {
    enum class SIType { UNIT_1 = 0, UNIT_2 = 1, PARSEABLE_UNIT = 2 };

    static constexpr int _unit = 1000;
    static constexpr std::string_view _splitOperation = "::";

    float value = 0.0f;
    int unitCount = 0;

    // Zero, (0, 0).
    constexpr BigFloat() = default;
    // (v, 0), normalised.
    explicit BigFloat(float v);
    // (v, c) exactly as given.
    constexpr BigFloat(float v, int c) : value(v), unitCount(c) {}
    // (v / 1000^k, k + c) with k the whole thousands-exponent of v, not normalised; v must be above 0.
    BigFloat(double v, int c);

    // Brings the number toward normal form in place (one step down at most).
    void CutUnit();

    // "value::unitCount", e.g. "1.5::2"; Parse reads it back.
    std::string ToString() const;
    // Display text: the mantissa cut (not rounded) to two decimals with showDecimal, to an integer
    // without, then the unit letters (UNIT_1, UNIT_2) or "::count" (PARSEABLE_UNIT); counts below 1
    // show the mantissa alone, counts above 104 have no letters.
    std::string ToString(SIType type, bool showDecimal) const;
    // The number as a double rounded to 15 significant digits; when it is not a number or exceeds the
    // largest 128-bit decimal (79228162514264337593543950335) that largest decimal.
    double GetRealValue() const;

    // "v" gives (v, 0) and "v::c" gives (v, c), neither normalised. Any other number of pieces
    // logs "{0}는 BigFloat로 변환하지 못합니다" and gives zero; a piece that is no number gives nullopt.
    static std::optional<BigFloat> TryParse(std::string_view parsing);
    // TryParse, where a piece that is no number also logs that line and gives zero.
    static BigFloat Parse(std::string_view parsing);

    // The greater of the two; the right operand unless the left one is greater.
    static BigFloat Max(BigFloat lhs, BigFloat rhs);
    // As Max, with the float normalised first (and returned so when it is the greater).
    static BigFloat Max(float lhs, BigFloat rhs);
};

// Results are new values; subtraction never goes below zero (such a result is (0, 0)).
// Unit counts saturate at the ends of int, never wrap.
BigFloat operator+(BigFloat l, BigFloat r);
BigFloat operator+(BigFloat l, float f);
BigFloat operator-(BigFloat l, BigFloat r);
BigFloat operator-(BigFloat l, float f);
BigFloat operator*(BigFloat l, BigFloat r);
BigFloat operator*(BigFloat l, float f);
BigFloat operator/(BigFloat l, BigFloat r);
BigFloat operator/(BigFloat l, float f);

// The greater unit count is the greater number; equal counts compare the values.
bool operator<(BigFloat l, BigFloat r);
bool operator>(BigFloat l, BigFloat r);
bool operator<=(BigFloat l, BigFloat r);
bool operator>=(BigFloat l, BigFloat r);
// The float is made (f, 0) and normalised first.
bool operator<(float l, BigFloat r);
bool operator>(float l, BigFloat r);
bool operator<=(float l, BigFloat r);
bool operator>=(float l, BigFloat r);

}  // namespace Tavo::Numeric

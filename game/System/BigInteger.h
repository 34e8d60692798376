#pragma once
// A small arbitrary-precision signed integer: enough for the big-number helpers
// of CommonUtil (parse, multiply, divide, print). Not tuned for speed.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BasePlatform::Util {

class BigInteger {
  public:
    BigInteger() = default;
    BigInteger(int64_t v);  // NOLINT: implicit like a built-in integer

    // Decimal integer with optional sign and surrounding white space.
    static std::optional<BigInteger> Parse(std::string_view text);
    // Also accepts a decimal point and an exponent ("1.5E3" is 1500); a value with
    // a fraction left after the exponent is truncated toward zero.
    static std::optional<BigInteger> ParseFloatForm(std::string_view text);

    std::string ToString() const;
    bool IsZero() const { return _mag.empty(); }
    bool IsNegative() const { return _neg; }
    // Nearest double (may be inf for huge values).
    double ToDouble() const;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    // Division truncates toward zero; the caller must not divide by zero (throws std::domain_error).
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;

    friend bool operator==(const BigInteger& a, const BigInteger& b) = default;
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

  private:
    using Mag = std::vector<uint32_t>;  // little-endian limbs, no leading zeros
    static int CompareMag(const Mag& a, const Mag& b);
    static Mag AddMag(const Mag& a, const Mag& b);
    static Mag SubMag(const Mag& a, const Mag& b);  // requires a >= b
    static Mag MulMag(const Mag& a, const Mag& b);
    static Mag DivMag(const Mag& a, const Mag& b);
    static void Trim(Mag& m);
    static BigInteger Make(bool neg, Mag mag);

    bool _neg = false;
    Mag _mag;
};

}  // namespace BasePlatform::Util

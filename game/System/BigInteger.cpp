/*
 * Computes with whole numbers of unbounded size, held as a sign and a magnitude of 32-bit limbs,
 * lowest limb first. Zero has no limbs and is not negative, and the top limb is never 0; Make
 * restores both rules after arithmetic, and comparison depends on them. The operators work out the
 * sign and leave the limbs to the Mag helpers, which know nothing of signs.
 */
#include "game/System/BigInteger.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace BasePlatform::Util {
namespace {

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

BigInteger::BigInteger(int64_t v) {
    _neg = v < 0;
    // Negating as unsigned covers the lowest int64_t, whose magnitude 2^63 has no signed form.
    // 4294967301 becomes limbs 5, 1.
    uint64_t m = _neg ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    while (m) {
        _mag.push_back(static_cast<uint32_t>(m));
        m >>= 32;
    }
}

BigInteger BigInteger::Make(bool neg, Mag mag) {
    Trim(mag);
    BigInteger r;
    r._mag = std::move(mag);
    r._neg = neg && !r._mag.empty();
    return r;
}

void BigInteger::Trim(Mag& m) {
    while (!m.empty() && m.back() == 0) m.pop_back();
}

int BigInteger::CompareMag(const Mag& a, const Mag& b) {
    // More limbs means larger only because top limbs are non-zero.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

BigInteger::Mag BigInteger::AddMag(const Mag& a, const Mag& b) {
    // The spare limb takes the last carry: 4294967295 + 1 gives limbs 0, 1.
    Mag r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = static_cast<uint32_t>(s);
        carry = s >> 32;
    }
    Trim(r);
    return r;
}

// Needs a >= b, as a borrow left after the top limb is lost. In 4294967296 - 1 the low limb 0 - 1
// becomes 4294967295 and its borrow clears the top limb, which Trim removes.
BigInteger::Mag BigInteger::SubMag(const Mag& a, const Mag& b) {
    Mag r(a.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t d = static_cast<int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = d < 0;
        if (d < 0) d += int64_t(1) << 32;
        r[i] = static_cast<uint32_t>(d);
    }
    Trim(r);
    return r;
}

BigInteger::Mag BigInteger::MulMag(const Mag& a, const Mag& b) {
    if (a.empty() || b.empty()) return {};
    Mag r(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            // Cannot overflow: (2^32 - 1)^2 plus two addends of at most 2^32 - 1 is at most 2^64 -
            // 1.
            uint64_t cur = r[i + j] + static_cast<uint64_t>(a[i]) * b[j] + carry;
            r[i + j] = static_cast<uint32_t>(cur);
            carry = cur >> 32;
        }
        // Earlier rows have not reached this limb, so it is still 0 and the carry fits.
        r[i + b.size()] += static_cast<uint32_t>(carry);
    }
    Trim(r);
    return r;
}

// b must not be zero. The remainder is below b before each step, so after doubling one subtraction
// is enough. 7 / 2 brings down bits 1, 1, 1: the remainder goes 1, then 3 - 2, then 3 - 2, setting
// quotient bits 1 and 0, which is 3.
BigInteger::Mag BigInteger::DivMag(const Mag& a, const Mag& b) {
    // Shift-subtract long division, one bit at a time.
    Mag q(a.size(), 0), rem;
    for (size_t bit = a.size() * 32; bit-- > 0;) {
        // rem = rem * 2 + bit
        uint32_t carry = (a[bit / 32] >> (bit % 32)) & 1u;
        for (uint32_t& limb : rem) {
            uint32_t next = limb >> 31;
            limb = (limb << 1) | carry;
            carry = next;
        }
        if (carry) rem.push_back(carry);
        if (CompareMag(rem, b) >= 0) {
            rem = SubMag(rem, b);
            q[bit / 32] |= 1u << (bit % 32);
        }
    }
    Trim(q);
    return q;
}

// Unlike signs subtract the smaller magnitude from the larger and take the larger one's sign: 5 +
// (-8) gives -(8 - 5) = -3.
BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    if (a._neg == b._neg) return BigInteger::Make(a._neg, BigInteger::AddMag(a._mag, b._mag));
    int c = BigInteger::CompareMag(a._mag, b._mag);
    if (c == 0) return {};
    if (c > 0) return BigInteger::Make(a._neg, BigInteger::SubMag(a._mag, b._mag));
    return BigInteger::Make(b._neg, BigInteger::SubMag(b._mag, a._mag));
}

BigInteger BigInteger::operator-() const {
    return Make(!_neg, _mag);
}

BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return a + (-b);
}

BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigInteger::Make(a._neg != b._neg, BigInteger::MulMag(a._mag, b._mag));
}

// Rounds toward zero, since only magnitudes are divided: -7 / 2 is -3.
BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    if (b.IsZero()) throw std::domain_error("BigInteger division by zero");
    return BigInteger::Make(a._neg != b._neg, BigInteger::DivMag(a._mag, b._mag));
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a._neg != b._neg) return a._neg ? std::strong_ordering::less : std::strong_ordering::greater;
    int c = BigInteger::CompareMag(a._mag, b._mag);
    // Between two negatives the larger magnitude is the smaller number.
    if (a._neg) c = -c;
    return c < 0   ? std::strong_ordering::less
           : c > 0 ? std::strong_ordering::greater
                   : std::strong_ordering::equal;
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    text = TrimSpace(text);
    bool neg = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        neg = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    BigInteger r;
    const BigInteger ten(10);
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        r = r * ten + BigInteger(c - '0');
    }
    return neg ? -r : r;
}

std::optional<BigInteger> BigInteger::ParseFloatForm(std::string_view text) {
    text = TrimSpace(text);
    bool neg = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        neg = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int64_t exp10 = 0;
    size_t i = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, any = true)
        digits += text[i];
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, any = true) {
            digits += text[i];
            --exp10;
        }
    }
    if (!any) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        auto e = Parse(text.substr(i));
        // One limb keeps the exponent below 2^32, so the sum stays well inside int64_t.
        if (!e || e->_mag.size() > 1) return std::nullopt;
        int64_t ev = e->_mag.empty() ? 0 : e->_mag[0];
        exp10 += e->_neg ? -ev : ev;
        i = text.size();
    }
    // Rejects trailing text and bounds the multiplication loop below.
    if (i != text.size() || exp10 > 100000) return std::nullopt;
    if (exp10 < 0) {
        // Drops the fraction: 1.25e1 has digits 125 and exponent -1, leaving 12. 5e-3 asks to cut
        // three digits of one, so the cut is capped, nothing remains and the result is 0.
        int64_t cut = std::min<int64_t>(-exp10, static_cast<int64_t>(digits.size()));
        digits.resize(digits.size() - static_cast<size_t>(cut));
        exp10 = 0;
    }
    if (digits.empty()) return BigInteger();
    auto r = Parse(digits);
    if (!r) return std::nullopt;
    BigInteger scale(1);
    for (int64_t k = 0; k < exp10; ++k) scale = scale * BigInteger(10);
    return neg ? -(*r * scale) : *r * scale;
}

std::string BigInteger::ToString() const {
    if (_mag.empty()) return "0";
    std::string out;
    Mag m = _mag;
    while (!m.empty()) {
        uint64_t rem = 0;
        for (size_t i = m.size(); i-- > 0;) {
            uint64_t cur = (rem << 32) | m[i];
            // Each round peels off nine decimal digits; the remainder is below 10^9, so the
            // quotient fits a limb.
            m[i] = static_cast<uint32_t>(cur / 1000000000u);
            rem = cur % 1000000000u;
        }
        Trim(m);
        for (int k = 0; k < 9; ++k) {
            out += static_cast<char>('0' + rem % 10);
            rem /= 10;
            // Only the last group drops leading zeros: 1000000005 first emits 5 and eight zeros,
            // then 1, before the reversal.
            if (m.empty() && rem == 0) break;
        }
    }
    if (_neg) out += '-';
    std::reverse(out.begin(), out.end());
    return out;
}

// Magnitudes above 2^53 may be rounded, and those beyond the range of double become infinity.
double BigInteger::ToDouble() const {
    double r = 0;
    for (size_t i = _mag.size(); i-- > 0;) r = r * 4294967296.0 + _mag[i];
    return _neg ? -r : r;
}

}  // namespace BasePlatform::Util

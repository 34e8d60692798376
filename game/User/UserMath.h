#pragma once
// Arithmetic of the player's amounts: gold, fish and energy are 32-bit ints in
// the save, so additions and products saturate at the 32-bit limits instead of
// wrapping, whatever the clock or the content asks for.
#include <cstdint>
#include <limits>

namespace UserMath {

// v clamped to the range of a 32-bit int.
constexpr int32_t ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// a + b, saturated at the 32-bit limits.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return ClampToInt(static_cast<int64_t>(a) + b);
}

// a × b, saturated at the 32-bit limits (a may be any 64-bit count).
constexpr int32_t SaturatingMul(int64_t a, int32_t b) {
    if (a == 0 || b == 0) return 0;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    bool negative = (a < 0) != (b < 0);
    // Compare magnitudes before multiplying so the product never overflows 64 bits.
    uint64_t ua = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
    uint64_t ub = b < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(b)) : static_cast<uint64_t>(b);
    if (ua > static_cast<uint64_t>(kMax) + 1 || ua * ub > static_cast<uint64_t>(kMax) + 1)
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    int64_t product = static_cast<int64_t>(ua * ub);
    return ClampToInt(negative ? -product : product);
}

}  // namespace UserMath

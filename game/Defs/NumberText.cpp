/*
 * Formats whole numbers by grouping their decimal digits and floats through snprintf, without any
 * shared state.
 */
#include "game/Defs/NumberText.h"

#include <cstdio>

std::string NumberText::N0(int64_t value) {
    const bool negative = value < 0;
    // Through the unsigned magnitude, so the lowest int64 prints too.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before 2
        // and one before 5, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string NumberText::General(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

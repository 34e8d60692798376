#pragma once
// Numbers as the screens print them, the same on every machine whatever its
// locale: whole numbers with thousands separators ("12,000") and percentages
// in the short general form without trailing zeros ("5", "2.5").
#include <cstdint>
#include <string>

class NumberText {
  public:
    NumberText() = delete;

    // The number with a comma every three digits, no decimals (-1,500 for -1500).
    static std::string N0(int64_t value);
    // The float with up to seven significant digits and no trailing zeros (10, 2.5, 0.25).
    static std::string General(float value);
};

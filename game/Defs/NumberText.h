#pragma once
// Numbers as the screens print them: whole numbers with the thousands separators
// of the selected language ("12,000"; "12.000" where the group sign is a dot),
// and percentages in the short general form without trailing zeros ("5", "2.5").
// Every screen prints its whole numbers through N0, so the same gold reads the
// same everywhere.
#include <cstdint>
#include <string>

class NumberText {
  public:
    NumberText() = delete;

    // The number with the selected language's group separator every three digits, no
    // decimals ("{0:n0}": -1,500 for -1500 in English; English before the string tables load).
    static std::string N0(int64_t value);
    // The float with up to seven significant digits and no trailing zeros (10, 2.5, 0.25).
    static std::string General(float value);
};

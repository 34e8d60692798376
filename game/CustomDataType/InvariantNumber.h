#pragma once
// Number texts in the invariant culture: '.' is the only decimal point, no
// thousands separators, whatever the machine's locale. The table converter and
// BigFloat read numbers only through these, so a table imports the same on
// every build machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo::Numeric {

// An integer: optional blanks around it, an optional '+' or '-' sign, decimal
// digits. Out of range or anything else gives nullopt.
std::optional<int16_t> ParseInt16(std::string_view text);
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

// A finite float: optional blanks and sign, digits with an optional '.' fraction
// and exponent ("1.5", "-.5", "2e3"). Infinities, NaN and values out of range give nullopt.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ParseBool(std::string_view text);

// The shortest text that ParseFloat reads back to exactly the same float ("1.5", "0.0025", "1e+20").
std::string FormatFloat(float value);
std::string FormatDouble(double value);

}  // namespace Tavo::Numeric

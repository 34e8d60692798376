#pragma once
// Numbers written the way a locale's readers expect: "N" formats with group
// separators ("{0:N0}" gives "1,234,567" in English, "1.234.567" in German),
// "F" without them, "D" as whole digits. Symbols come from the locale code; an
// unknown code, or a region the table lacks ("de-AT"), falls back to its language,
// then to English.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NumberSymbols {
    std::string group = ",";    // between groups of three digits
    std::string decimal = ".";  // before the fraction
    std::string minus = "-";
};

// The symbols of a locale code ("en", "ja", "th", "zh-CN", "zh-TW", "ko", ...).
NumberSymbols NumberSymbolsFor(std::string_view localeCode);

// value written by a format: "N"/"n" with an optional digit count (decimals,
// default 2), "F"/"f" likewise, "D"/"d" (whole number, rounded; a count pads with
// zeros). Rounding is half away from zero. Empty for any other format.
std::optional<std::string> FormatNumber(double value, std::string_view format, const NumberSymbols& symbols);
// The same for a whole number, exact over the full 64-bit range.
std::optional<std::string> FormatNumber(long long value, std::string_view format,
                                        const NumberSymbols& symbols);

}  // namespace engine

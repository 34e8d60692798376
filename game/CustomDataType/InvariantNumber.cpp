/*
 * Turns number and boolean texts into values and back without consulting the locale for numbers.
 * The integer and float entry points are thin wrappers over two templates, which share one path:
 * trim blanks, drop a plus sign, refuse an empty rest, convert with std::from_chars, then insist
 * that the whole text was used. Failure comes back as nullopt, so no partly read value reaches a
 * caller. The functions share no state and may be called in any order.
 */
#include "game/CustomDataType/InvariantNumber.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Tavo::Numeric {
namespace {

bool IsBlank(char c) {
    // The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// std::from_chars takes no leading '+'; a second sign after it must still fail.
std::string_view DropPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" and a lone "+" keep their plus and so fail in from_chars.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    I value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so "12a" would read as 12
    // without the pointer test. A value too big for I, such as 40000 for int16_t, sets ec.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    text = DropPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    // from_chars would also take "inf", "nan" and hexadecimal-looking forms; a table cell never means those.
    bool hasDigit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    bool onlyNumberChars = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
    // The filter checks characters, not their order: "1-2" gets through, and the end-pointer test
    // below rejects it.
    if (!hasDigit || !onlyNumberChars) return std::nullopt;
    F value{};
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int16_t> ParseInt16(std::string_view text) {
    return ParseInteger<int16_t>(text);
}
std::optional<int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    auto equalsNoCase = [&](std::string_view word) {
        // Only the text's side is lowered, so word must be given in lower case.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

std::string FormatFloat(float value) {
    return fmt::format("{}", value);
}
std::string FormatDouble(double value) {
    return fmt::format("{}", value);
}

}  // namespace Tavo::Numeric

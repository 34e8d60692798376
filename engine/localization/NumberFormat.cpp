/*
 * Turns a number and a short format such as "N2" into text. The format is parsed first, and one
 * that does not parse ends the call with an empty optional, which lets the caller fall back to
 * plain text. Both overloads then reduce the value to a sign, whole digits and fraction digits,
 * and one shared routine adds separators, padding and minus. Nothing is kept between calls; the
 * symbol table is constant.
 */
#include "engine/localization/NumberFormat.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

struct LocaleSymbols {
    std::string_view code;
    std::string_view group;
    std::string_view decimal;
};

// Group and decimal symbols of the cultures we know; the game's six all write
// "1,234.5".
constexpr std::array<LocaleSymbols, 16> kSymbols{{
    {"en", ",", "."},
    {"ja", ",", "."},
    {"ko", ",", "."},
    {"th", ",", "."},
    {"zh-CN", ",", "."},
    {"zh-TW", ",", "."},
    {"zh", ",", "."},
    {"de", ".", ","},
    {"es", ".", ","},
    {"it", ".", ","},
    {"id", ".", ","},
    {"vi", ".", ","},
    {"pt-BR", ".", ","},
    {"fr", "\u202F", ","},
    {"ru", "\u00A0", ","},
    {"de-CH", "\u2019", "."},
}};

// Exact match on the code, with no fallback of its own. The pointer leads into the constant table,
// so it never dangles.
const LocaleSymbols* Find(std::string_view code) {
    for (const LocaleSymbols& s : kSymbols) {
        if (s.code == code) return &s;
    }
    return nullptr;
}

struct Spec {
    char kind = 0;  // 'N', 'F' or 'D'
    // -1 means no count was written, which differs from a written 0: "N" gives two decimals, "N0"
    // none.
    int digits = -1;
};

std::optional<Spec> ParseFormat(std::string_view format) {
    if (format.empty()) return std::nullopt;
    Spec spec;
    char c = format[0];
    if (c == 'n' || c == 'N')
        spec.kind = 'N';
    else if (c == 'f' || c == 'F')
        spec.kind = 'F';
    else if (c == 'd' || c == 'D')
        spec.kind = 'D';
    else
        return std::nullopt;
    if (format.size() > 1) {
        int digits = 0;
        for (char d : format.substr(1)) {
            if (d < '0' || d > '9') return std::nullopt;
            digits = digits * 10 + (d - '0');
            // Checked after each digit, so the int cannot overflow however long the count is, and
            // neither the decimals nor the zero padding can exceed 99. "N100" is rejected as an
            // unknown format.
            if (digits > 99) return std::nullopt;
        }
        spec.digits = digits;
    }
    return spec;
}

std::string Group(std::string_view digits, const std::string& separator) {
    std::string out;
    size_t first = digits.size() % 3;
    // The leading group takes the one or two digits left over, or three when the length divides
    // evenly. "1234567" has 7 % 3 = 1, giving "1", "234", "567"; for "123456" the 0 becomes 3,
    // otherwise the text would start with a separator.
    if (first == 0) first = 3;
    out.append(digits.substr(0, first));
    for (size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out.append(digits.substr(i, 3));
    }
    return out;
}

// intPart: the whole digits without sign; frac: the fraction digits (may be empty).
std::string Compose(bool negative, std::string_view intPart, std::string_view frac, const Spec& spec,
                    const NumberSymbols& symbols) {
    std::string out;
    // Judged on the digits that will be shown, not on the value: -0.001 as "N2" arrives here as
    // "0" and "00" and is written "0.00", without a minus.
    bool zero = intPart.find_first_not_of('0') == std::string_view::npos &&
                frac.find_first_not_of('0') == std::string_view::npos;
    if (negative && !zero) out += symbols.minus;
    if (spec.kind == 'N') {
        out += Group(intPart, symbols.group);
    } else if (spec.kind == 'D' && spec.digits > static_cast<int>(intPart.size())) {
        // The count covers digits alone, since the minus is already out: -42 as "D5" becomes
        // "-00042".
        out.append(static_cast<size_t>(spec.digits) - intPart.size(), '0');
        out.append(intPart);
    } else {
        out.append(intPart);
    }
    if (!frac.empty()) {
        out += symbols.decimal;
        out.append(frac);
    }
    return out;
}

}  // namespace

NumberSymbols NumberSymbolsFor(std::string_view localeCode) {
    const LocaleSymbols* found = Find(localeCode);
    if (found == nullptr) {
        // Reached when the full code has no entry, so "de-CH" keeps its own symbols while "de-AT"
        // is cut to "de". If that fails too, the defaults of NumberSymbols stay, which are the
        // English ones.
        size_t dash = localeCode.find('-');
        if (dash != std::string_view::npos) found = Find(localeCode.substr(0, dash));
    }
    NumberSymbols symbols;
    if (found != nullptr) {
        symbols.group = std::string(found->group);
        symbols.decimal = std::string(found->decimal);
    }
    return symbols;
}

std::optional<std::string> FormatNumber(double value, std::string_view format, const NumberSymbols& symbols) {
    std::optional<Spec> spec = ParseFormat(format);
    if (!spec) return std::nullopt;
    // Handled before the rounding and digit splitting, which need a finite value. The format has
    // been checked by now, so an unknown one still gives an empty result for NaN.
    if (!std::isfinite(value)) {
        if (std::isnan(value)) return std::string("NaN");
        return std::string(value < 0 ? "-\u221E" : "\u221E");
    }
    // For "D" the count is a padding width, not a number of decimals, so it must not reach the
    // rounding; Compose reads it from the spec.
    int decimals = spec->kind == 'D' ? 0 : (spec->digits < 0 ? 2 : spec->digits);
    double scale = std::pow(10.0, decimals);
    // Half away from zero on the decimal digits shown, as the culture formats do.
    double rounded = std::round(std::fabs(value) * scale) / scale;
    // The value is already rounded, so this step just writes the digits. Left to itself it would
    // turn the exact tie 0.125 into "0.12"; rounding first gives 12.5, then 13, then "0.13".
    std::string fixed = fmt::format("{:.{}f}", rounded, decimals);
    // With zero decimals there is no point: find gives npos, the whole text is the integer part
    // and the fraction stays empty, so Compose writes no decimal symbol.
    size_t point = fixed.find('.');
    std::string_view whole = std::string_view(fixed).substr(0, point);
    std::string_view frac =
        point == std::string::npos ? std::string_view() : std::string_view(fixed).substr(point + 1);
    return Compose(value < 0, whole, frac, *spec, symbols);
}

std::optional<std::string> FormatNumber(long long value, std::string_view format,
                                        const NumberSymbols& symbols) {
    std::optional<Spec> spec = ParseFormat(format);
    if (!spec) return std::nullopt;
    // The magnitude as unsigned, so the smallest 64-bit value is written exactly.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string whole = fmt::format("{}", magnitude);
    int decimals = spec->kind == 'D' ? 0 : (spec->digits < 0 ? 2 : spec->digits);
    // A whole number has nothing but zeros after the point: 5 as "N2" gives "5" and "00", hence
    // "5.00".
    std::string frac(static_cast<size_t>(decimals), '0');
    return Compose(value < 0, whole, frac, *spec, symbols);
}

}  // namespace engine

#pragma once
// Filling localised texts with arguments, C#-style: "{0}", "{1}" name the
// arguments by position, "{{" and "}}" stand for one brace, and an item may
// carry an alignment ("{0,5}" pads on the left to 5 characters, "{0,-5}" on the
// right; counted in code points; widths beyond kMaxTextAlignment pad to it and are
// reported as a problem). A format part applies to number arguments ("{0:N0}"
// writes 1234567 as "1,234,567" with the locale's group separator; "N2", "F1",
// "D" likewise, NumberFormat.h); on a text argument, or a format we do not know,
// it is ignored and the argument is written as it is.
//
// Where C# would throw, we keep going so a bad translation never takes a screen
// down: an item whose argument is missing, or a lone brace, stays in the text
// as written, and the problem is described to the caller (who logs it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/localization/NumberFormat.h"

namespace engine {

inline constexpr int kMaxTextAlignment = 128;

// One argument of a localised text, turned into text when it is made.
// Integers are decimal; floating-point numbers use the shortest text that
// reads back to the same value ("0.5", "10"); bools are "True"/"False".
class TextArg {
  public:
    TextArg(std::string text) : _text(std::move(text)) {}     // NOLINT(google-explicit-constructor)
    TextArg(std::string_view text) : _text(text) {}           // NOLINT(google-explicit-constructor)
    TextArg(const char* text) : _text(text ? text : "") {}    // NOLINT(google-explicit-constructor)
    TextArg(bool value) : _text(value ? "True" : "False") {}  // NOLINT(google-explicit-constructor)
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    TextArg(T value)  // NOLINT(google-explicit-constructor)
        : _text(std::to_string(value)), _kind(Kind::Integer), _integer(static_cast<long long>(value)) {}
    TextArg(double value);  // NOLINT(google-explicit-constructor)
    TextArg(float value);   // NOLINT(google-explicit-constructor)

    const std::string& text() const { return _text; }
    // The argument written with a number format, or its plain text when it is no
    // number or the format is unknown.
    std::string Formatted(std::string_view format, const NumberSymbols& symbols) const;

  private:
    enum class Kind { Text, Integer, Real };
    std::string _text;
    Kind _kind = Kind::Text;
    long long _integer = 0;
    double _real = 0.0;
};

// The pattern with its items filled from args, numbers in English symbols. When
// problem is given, it receives a description of the first fault found (empty when none).
std::string FormatText(std::string_view pattern, std::span<const TextArg> args,
                       std::string* problem = nullptr);
// The same with the number symbols of a locale (NumberSymbolsFor).
std::string FormatText(std::string_view pattern, std::span<const TextArg> args, const NumberSymbols& symbols,
                       std::string* problem = nullptr);

// The argument indices a pattern uses, ascending and without repeats. A
// malformed pattern gives its problem in *problem (and the indices read so far).
std::vector<int> PlaceholderIndices(std::string_view pattern, std::string* problem = nullptr);

}  // namespace engine

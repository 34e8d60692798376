#pragma once
// Filling localised texts with arguments, C#-style: "{0}", "{1}" name the
// arguments by position, "{{" and "}}" stand for one brace, and an item may
// carry an alignment ("{0,5}" pads on the left to 5 characters, "{0,-5}" on the
// right; counted in code points; widths beyond kMaxTextAlignment pad to it and are
// reported as a problem). A format part ("{0:N0}") is accepted and
// ignored: arguments arrive as text, already formatted.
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
    TextArg(T value) : _text(std::to_string(value)) {}  // NOLINT(google-explicit-constructor)
    TextArg(double value);                              // NOLINT(google-explicit-constructor)
    TextArg(float value);                               // NOLINT(google-explicit-constructor)

    const std::string& text() const { return _text; }

  private:
    std::string _text;
};

// The pattern with its items filled from args. When problem is given, it
// receives a description of the first fault found (empty when none).
std::string FormatText(std::string_view pattern, std::span<const TextArg> args,
                       std::string* problem = nullptr);

// The argument indices a pattern uses, ascending and without repeats. A
// malformed pattern gives its problem in *problem (and the indices read so far).
std::vector<int> PlaceholderIndices(std::string_view pattern, std::string* problem = nullptr);

}  // namespace engine

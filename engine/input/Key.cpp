/*
 * Translates between keys and their script names through one table indexed by the enum value.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// The order must match the Key enum: index 9 is "a" and Key::A is 9. An entry put in the wrong
// place would shift the names after it without a compile error.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "escape", "enter", "space", "backspace", "tab", "up", "down", "left", "right", "a",  "b",  "c",
    "d",      "e",     "f",     "g",         "h",   "i",  "j",    "k",    "l",     "m",  "n",  "o",
    "p",      "q",     "r",     "s",         "t",   "u",  "v",    "w",    "x",     "y",  "z",  "0",
    "1",      "2",     "3",     "4",         "5",   "6",  "7",    "8",    "9",     "f1", "f2", "f3",
    "f4",     "f5",    "f6",    "f7",        "f8",  "f9", "f10",  "f11",  "f12",
};

}  // namespace

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[static_cast<size_t>(i)] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower;
    lower.reserve(name.size());
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Aliases are accepted on input only: "BACK" gives Key::Escape, whose KeyName is "escape".
    if (lower == "back" || lower == "esc") return Key::Escape;
    if (lower == "return") return Key::Enter;
    for (int i = 0; i < kKeyCount; ++i) {
        if (kNames[static_cast<size_t>(i)] == lower) return static_cast<Key>(i);
    }
    return std::nullopt;
}

}  // namespace engine

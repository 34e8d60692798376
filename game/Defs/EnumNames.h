#pragma once
// Names of the game's enumerations, for table cells, save keys and logs.
// Every enumeration that appears in a table or a key specialises EnumInfo<E>
// with its type name and the full list of its members; the helpers below then
// work for it. An enumeration value outside that list is "undefined".
#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace BasePlatform::Util {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

// Specialise with: static constexpr std::string_view typeName; static constexpr std::array<EnumEntry<E>, N>
// entries.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::typeName;
    EnumInfo<E>::entries;
};

// The member name of a defined value; the empty text for an undefined one.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.value == value) return e.name;
    return {};
}

// True when the value is one of the enumeration's members.
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    return !EnumName(value).empty();
}

// A member name (exact, case-sensitive) or the decimal number of a defined member
// ("-1" for None); anything else, blanks included, gives nullopt.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    for (const auto& e : EnumInfo<E>::entries)
        if (e.name == text) return e.value;
    using U = std::underlying_type_t<E>;
    long long number = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first == last) return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, last, number);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    for (const auto& e : EnumInfo<E>::entries)
        if (static_cast<long long>(static_cast<U>(e.value)) == number) return e.value;
    return std::nullopt;
}

}  // namespace BasePlatform::Util

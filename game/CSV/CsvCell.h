#pragma once
// Turning one CSV cell into one row field, by the field's type, first rule that applies:
// 1. an empty cell sets nothing (the field keeps its value);
// 2. an array field: the cell split at every ',' (empty pieces kept), each piece converted as in 7;
// 3. an enumeration: a member name (case-sensitive) or the number of a defined member;
// 4. an integer field and a cell with a '.': read as a float, rounded half to even ("2.5" gives 2);
// 5. a string: the cell unchanged;
// 6. a BigFloat: BigFloat::TryParse;
// 7. anything else: the number or boolean in the invariant culture.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/CSV/FieldTraits.h"
#include "game/CustomDataType/BigFloat.h"
#include "game/CustomDataType/InvariantNumber.h"
#include "game/Defs/EnumNames.h"

namespace BasePlatform::CSV {

namespace detail {

// A float cell for an integer field, rounded half to even; nullopt when unreadable or out of range.
std::optional<int64_t> RoundFloatCell(std::string_view cell, int64_t min, int64_t max);
std::string Quoted(std::string_view cell);

// Rule 7 for one scalar; false with a reason when the text is not a value of T.
template <class T>
bool ConvertPlain(std::string_view text, T& out, std::string& reason) {
    using namespace Tavo::Numeric;
    std::optional<T> parsed;
    const char* what = "";
    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return true;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        parsed = ParseInt16(text);
        what = "a 16-bit integer";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        parsed = ParseInt32(text);
        what = "a 32-bit integer";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        parsed = ParseInt64(text);
        what = "a 64-bit integer";
    } else if constexpr (std::is_same_v<T, float>) {
        parsed = ParseFloat(text);
        what = "a number";
    } else if constexpr (std::is_same_v<T, double>) {
        parsed = ParseDouble(text);
        what = "a number";
    } else if constexpr (std::is_same_v<T, bool>) {
        parsed = ParseBool(text);
        what = "true or false";
    } else {
        static_assert(!sizeof(T), "unsupported table field type");
    }
    if constexpr (!std::is_same_v<T, std::string>) {
        if (!parsed) {
            reason = Quoted(text) + " is not " + what;
            return false;
        }
        out = *parsed;
        return true;
    }
}

}  // namespace detail

// Sets `field` from `cell` by the rules above. Returns false, with a reason and the field
// unchanged, when the cell cannot be read as the field's type.
template <class T>
bool SetValue(T& field, std::string_view cell, std::string& reason) {
    if (cell.empty()) return true;
    if constexpr (Tavo::CSVData::IsVector<T>::value) {
        T items;
        size_t start = 0;
        while (true) {
            size_t comma = cell.find(',', start);
            std::string_view piece =
                cell.substr(start, comma == std::string_view::npos ? cell.npos : comma - start);
            typename T::value_type item{};
            if (!detail::ConvertPlain(piece, item, reason)) {
                reason = detail::Quoted(cell).append(": ").append(reason);
                return false;
            }
            items.push_back(std::move(item));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        field = std::move(items);
        return true;
    } else if constexpr (BasePlatform::Util::NamedEnum<T>) {
        std::optional<T> parsed = BasePlatform::Util::ParseEnum<T>(cell);
        if (!parsed) {
            reason = detail::Quoted(cell) + " is not a " +
                     std::string(BasePlatform::Util::EnumInfo<T>::typeName) + " name or number";
            return false;
        }
        field = *parsed;
        return true;
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (cell.find('.') != std::string_view::npos) {
            std::optional<int64_t> rounded =
                detail::RoundFloatCell(cell, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
            if (!rounded) {
                reason = detail::Quoted(cell) + " is not a number within the range of " +
                         std::to_string(sizeof(T) * 8) + "-bit integers";
                return false;
            }
            field = static_cast<T>(*rounded);
            return true;
        }
        return detail::ConvertPlain(cell, field, reason);
    } else if constexpr (std::is_same_v<T, Tavo::Numeric::BigFloat>) {
        std::optional<Tavo::Numeric::BigFloat> parsed = Tavo::Numeric::BigFloat::TryParse(cell);
        if (!parsed) {
            reason = detail::Quoted(cell) + " is not a BigFloat";
            return false;
        }
        field = *parsed;
        return true;
    } else {
        return detail::ConvertPlain(cell, field, reason);
    }
}

}  // namespace BasePlatform::CSV

#pragma once
// The kinds of field a table row may hold, as the CSV converter and the table
// asset see them. Each kind has a fixed one-byte tag in the table asset's
// schema; arrays add kArrayFlag to their element's tag. Tags never change.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/CustomDataType/BigFloat.h"
#include "game/Defs/EnumNames.h"

namespace Tavo::CSVData {

enum class FieldTag : uint8_t {
    Int16 = 1,
    Int32 = 2,
    Int64 = 3,
    Float = 4,
    Double = 5,
    Bool = 6,
    String = 7,
    Enum = 8,  // stored as its number (32-bit); only defined members are accepted
    BigFloat = 9,
};
constexpr uint8_t kArrayFlag = 0x80;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The tag of a scalar field type; no definition for types a row may not hold.
template <class T>
constexpr FieldTag ScalarTag() {
    if constexpr (std::is_same_v<T, int16_t>)
        return FieldTag::Int16;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FieldTag::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return FieldTag::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return FieldTag::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldTag::Double;
    else if constexpr (std::is_same_v<T, bool>)
        return FieldTag::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldTag::String;
    else if constexpr (std::is_same_v<T, Tavo::Numeric::BigFloat>)
        return FieldTag::BigFloat;
    else if constexpr (BasePlatform::Util::NamedEnum<T>) {
        static_assert(sizeof(T) <= sizeof(int32_t), "table enumerations are stored in 32 bits");
        return FieldTag::Enum;
    } else
        static_assert(!sizeof(T), "unsupported table field type");
}

// The schema byte of a field type: the scalar tag, or kArrayFlag | element tag for std::vector.
template <class T>
constexpr uint8_t FieldTagByte() {
    if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        static_assert(!IsVector<E>::value && !BasePlatform::Util::NamedEnum<E> && !std::is_same_v<E, bool> &&
                          !std::is_same_v<E, Tavo::Numeric::BigFloat>,
                      "array fields hold numbers or strings");
        return kArrayFlag | static_cast<uint8_t>(ScalarTag<E>());
    } else {
        return static_cast<uint8_t>(ScalarTag<T>());
    }
}

}  // namespace Tavo::CSVData

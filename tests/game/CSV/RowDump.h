/*
 * DumpRows dumps each row through DumpRow, which lets the row's own Fields function hand over its
 * fields by name. DumpValue then picks a text form at compile time from the field's type.
 */
#pragma once
// Test helper: every field of a row as text (floats by their exact bits), so two
// rows compare field by field without an operator== on the row types.
#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "game/CSV/FieldTraits.h"

namespace testutil {

template <class F>
std::string DumpValue(const F& v) {
    if constexpr (Tavo::CSVData::IsVector<F>::value) {
        std::string out = "[";
        // Items recurse, so vectors may nest; {1, 2} of int gives "[1;2;]" and an empty vector
        // gives "[]".
        for (const auto& item : v) out += DumpValue(item) + ";";
        return out + "]";
    } else if constexpr (std::is_same_v<F, float>) {
        // Comparing bits tells -0.0f (f2147483648) from 0.0f (f0), and lets a NaN match itself.
        return fmt::format("f{}", std::bit_cast<uint32_t>(v));
    } else if constexpr (std::is_same_v<F, double>) {
        return fmt::format("d{}", std::bit_cast<uint64_t>(v));
    } else if constexpr (std::is_same_v<F, std::string>) {
        return fmt::format("s{}", v);
    } else if constexpr (std::is_same_v<F, Tavo::Numeric::BigFloat>) {
        return fmt::format("{}::{}", DumpValue(v.value), v.unitCount);
    } else if constexpr (std::is_enum_v<F>) {
        return fmt::format("e{}", static_cast<int>(v));
    } else {
        return std::to_string(v);
    }
}

template <class T>
std::vector<std::string> DumpRow(const T& row) {
    std::vector<std::string> out;
    // Entries follow the order in which Fields visits them, so two dumps compare position by
    // position.
    T::Fields([&](std::string_view name,
                  const auto& field) { out.push_back(fmt::format("{}={}", name, DumpValue(field))); },
              row);
    return out;
}

template <class T>
std::vector<std::vector<std::string>> DumpRows(const std::vector<T>& rows) {
    std::vector<std::vector<std::string>> out;
    out.reserve(rows.size());
    for (const T& row : rows) out.push_back(DumpRow(row));
    return out;
}

}  // namespace testutil

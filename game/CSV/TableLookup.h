#pragma once
// Lookups over a table's rows: a linear scan from the start that returns the
// first match, as every table lookup of the game does (there is no index).
#include <span>

namespace Tavo::CSVData {

// The first row with this id, or null.
template <class T>
const T* FindById(std::span<const T> rows, int id) {
    for (const T& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}

// The first row for which pred(row) is true, or null.
template <class T, class Pred>
const T* FindFirst(std::span<const T> rows, Pred pred) {
    for (const T& row : rows)
        if (pred(row)) return &row;
    return nullptr;
}

}  // namespace Tavo::CSVData

/*
 * Stateless row arithmetic for multi-cell grids: one call sizes the list, the other picks the
 * cells of a row.
 */
#include "game/UI/Common/InfiniteScrollGrid.h"

#include <cmath>

int InfiniteScrollGrid::RowCount(int entryCount, int perRow) {
    if (perRow <= 0 || entryCount <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(entryCount) / static_cast<float>(perRow)));
}

std::vector<const InfiniteScrollUIData*> InfiniteScrollGrid::EntriesOfRow(
    const std::vector<InfiniteScrollUIData>& entries, int row, int perRow) {
    std::vector<const InfiniteScrollUIData*> out;
    if (row < 0 || perRow <= 0) return out;
    const int first = row * perRow;
    const int last = first + perRow - 1;
    // Row 1 with perRow 5 keeps indices 5 to 9; entries need not be sorted, and missing indices
    // just shorten the result.
    for (const InfiniteScrollUIData& e : entries)
        if (e.index >= first && e.index <= last) out.push_back(&e);
    return out;
}

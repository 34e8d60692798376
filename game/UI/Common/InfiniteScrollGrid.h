#pragma once
// The arithmetic of the grids that show several cells per list row (the shop and
// both inventories show five): how many rows the entries need, and which entries
// a row shows. Entries carry their grid position in InfiniteScrollUIData::index.
#include <vector>

#include "game/UI/Common/InfiniteScrollUIData.h"

class InfiniteScrollGrid {
  public:
    InfiniteScrollGrid() = delete;

    // Cells per row of the shop and inventory grids.
    static constexpr int kSlotHorizontalCount = 5;

    // Rows for entryCount entries: entryCount ÷ perRow in single precision, rounded up
    // (0 gives 0, 5 gives 1, 6 gives 2). 0 for perRow ≤ 0 or a negative count.
    static int RowCount(int entryCount, int perRow = kSlotHorizontalCount);
    // The entries whose index lies in [row × perRow, row × perRow + perRow − 1], in list
    // order; none for a negative row. The pointers point into entries.
    static std::vector<const InfiniteScrollUIData*> EntriesOfRow(
        const std::vector<InfiniteScrollUIData>& entries, int row, int perRow = kSlotHorizontalCount);
};

// The five-per-row grid arithmetic of the shop and the inventories.
#include <gtest/gtest.h>

#include "game/UI/Common/InfiniteScrollGrid.h"

// Checks how entry counts become rows and which entries a row receives, including negative counts,
// a zero row width and rows outside the list.
TEST(InfiniteScrollGridTest, RowsRoundUp) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {-4, 0}};
    for (auto [entries, rows] : cases) EXPECT_EQ(InfiniteScrollGrid::RowCount(entries), rows) << entries;
    EXPECT_EQ(InfiniteScrollGrid::RowCount(7, 3), 3);
    EXPECT_EQ(InfiniteScrollGrid::RowCount(7, 0), 0);
}

TEST(InfiniteScrollGridTest, ARowTakesTheEntriesOfItsFiveCells) {
    std::vector<InfiniteScrollUIData> entries;
    entries.reserve(12);
    for (int i = 0; i < 12; ++i) entries.push_back({i, std::any(100 + i)});
    // Copies the payloads out of the returned pointers, which refer to elements of the entries
    // vector, so results stay comparable after the swap below.
    auto Ids = [&](int row) {
        std::vector<int> ids;
        for (const InfiniteScrollUIData* e : InfiniteScrollGrid::EntriesOfRow(entries, row))
            ids.push_back(std::any_cast<int>(e->data));
        return ids;
    };
    EXPECT_EQ(Ids(0), (std::vector<int>{100, 101, 102, 103, 104}));
    // Row 2 covers positions 10 to 14, but 12 entries leave only 10 and 11.
    EXPECT_EQ(Ids(2), (std::vector<int>{110, 111})) << "the last row is partly empty";
    EXPECT_TRUE(Ids(3).empty());
    EXPECT_TRUE(Ids(-1).empty());
    std::swap(entries[0], entries[3]);  // list order is kept, whatever the indexes
    EXPECT_EQ(Ids(0), (std::vector<int>{103, 101, 102, 100, 104}));
}

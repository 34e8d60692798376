// The ledger of grants a fly-in owes: each entry pays once, a flush pays what is
// left in order, and a callback that opens new grants during a flush keeps them owed.
#include <gtest/gtest.h>

#include <vector>

#include "game/UI/World/RewardGrantLedger.h"

namespace {

TEST(RewardGrantLedgerTest, EachGrantPaysOnceWhetherFiredOrFlushed) {
    RewardGrantLedger ledger;
    int paid = 0;
    auto grants = ledger.Open(4, [&paid] { ++paid; });
    ASSERT_EQ(grants.size(), 4u);
    grants[1]->Fire();
    grants[1]->Fire();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ledger.PendingCount(), 3u);
    ledger.FlushAll();
    EXPECT_EQ(paid, 4);
    ledger.FlushAll();
    for (auto& g : grants) g->Fire();
    EXPECT_EQ(paid, 4);
    EXPECT_EQ(ledger.PendingCount(), 0u);
}

TEST(RewardGrantLedgerTest, AGrantOpenedByAFlushedCallbackStaysOwed) {
    RewardGrantLedger ledger;
    std::vector<RewardGrantPtr> later;
    int paid = 0;
    auto first = ledger.Open(1, [&] {
        ++paid;
        later = ledger.Open(2, [&paid] { ++paid; });
    });
    ledger.FlushAll();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ledger.PendingCount(), 2u);
    ledger.FlushAll();
    EXPECT_EQ(paid, 3);
}

TEST(RewardGrantLedgerTest, NoCountOpensNothingAndAMissingCallbackIsTrackedAlike) {
    RewardGrantLedger ledger;
    EXPECT_TRUE(ledger.Open(0, [] {}).empty());
    EXPECT_TRUE(ledger.Open(-2, [] {}).empty());
    auto silent = ledger.Open(2, nullptr);
    EXPECT_EQ(ledger.PendingCount(), 2u);
    ledger.FlushAll();
    EXPECT_EQ(ledger.PendingCount(), 0u);
}

}  // namespace

// A child process writes to the store and is killed with SIGKILL at a seeded
// random point. Whatever the child reported as returned must be on disk after
// reopening, and no transaction may be half applied.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "tests/support/KillHarness.h"

using engine::SaveStore;

namespace {

enum Kind : int32_t { kSet = 1, kTransaction = 2 };
struct Report {
    int32_t kind;
    int32_t index;
};

std::string SetKey(int i) {
    return fmt::format("k{}", i);
}
std::string TxnKey(int j, char part) {
    return fmt::format("t{}{}", j, part);
}

bool WriteReport(int fd, Kind kind, int index) {
    Report r{kind, index};
    return ::write(fd, &r, sizeof r) == static_cast<ssize_t>(sizeof r);  // below PIPE_BUF: atomic
}

// The child's work: plain sets, and every few sets one transaction that moves
// a pair of balances and adds three keys. Reports only after the call returned.
[[noreturn]] void RunChild(const std::string& path, int fd) {
    engine::Log::SetStderrEnabled(false);
    if (!SaveStore::Open(path)) ::_exit(3);
    int txn = 0;
    for (int i = 0; i < 100000; ++i) {
        SaveStore::SetInt(SetKey(i), i);
        if (!WriteReport(fd, kSet, i)) ::_exit(4);
        if (i % 5 != 4) continue;
        ++txn;
        SaveStore::Transaction t;
        SaveStore::SetInt("balanceA", txn);
        SaveStore::SetString(TxnKey(txn, 'a'), "a");
        SaveStore::SetFloat(TxnKey(txn, 'b'), static_cast<float>(txn));
        SaveStore::SetInt(TxnKey(txn, 'c'), txn);
        SaveStore::SetInt("balanceB", -txn);
        if (!t.Commit()) ::_exit(5);
        if (!WriteReport(fd, kTransaction, txn)) ::_exit(4);
    }
    ::_exit(0);
}

TEST(SaveStoreKill, EveryReturnedSetSurvivesAndNoTransactionIsHalfApplied) {
    std::mt19937 rng(20260101);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        TempFolder folder;
        std::string path = folder.File("save.db");
        SaveStore::Close();  // the child must not share the parent's connection

        // Let the child run for a seeded number of reports, then a seeded bit longer.
        const int killAfter = std::uniform_int_distribution<int>(5, 150)(rng);
        std::set<int> sets, txns;
        auto record = [&](const Report& r) { (r.kind == kSet ? sets : txns).insert(r.index); };
        killtest::RunAndKill<Report>([&](int fd) { RunChild(path, fd); },
                                     [&](const Report& r) {
                                         record(r);
                                         return static_cast<int>(sets.size() + txns.size()) < killAfter;
                                     },
                                     record, rng, {.maxSpin = 200000});
        if (HasFatalFailure()) return;

        ASSERT_TRUE(SaveStore::Open(path));
        for (int i : sets) ASSERT_EQ(SaveStore::GetInt(SetKey(i), -1), i) << "set " << i << " lost";
        int lastTxn = txns.empty() ? 0 : *txns.rbegin();
        // The transaction in flight at the kill may have landed or not, but never in part.
        for (int j = 1; j <= lastTxn + 1; ++j) {
            int parts = SaveStore::HasKey(TxnKey(j, 'a')) + SaveStore::HasKey(TxnKey(j, 'b')) +
                        SaveStore::HasKey(TxnKey(j, 'c'));
            if (j <= lastTxn) {
                ASSERT_EQ(parts, 3) << "transaction " << j << " lost";
            } else {
                ASSERT_TRUE(parts == 0 || parts == 3) << "transaction " << j << " half applied";
            }
        }
        int a = SaveStore::GetInt("balanceA", 0);
        EXPECT_EQ(SaveStore::GetInt("balanceB", 0), -a);
        EXPECT_GE(a, lastTxn);
        SaveStore::Close();
    }
}

}  // namespace

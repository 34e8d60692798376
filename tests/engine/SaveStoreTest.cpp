/*
 * Checks a key-value store for ints, floats and strings, kept in a file, and the transactions that
 * group its writes. The store is static and shared by the whole process, so the fixture opens it
 * before each test and closes it afterwards; the last test runs without the fixture and starts by
 * closing it. To show that a value reached the file, a test closes and reopens it, then reads with
 * a default unlike the stored value, so a lost key can't pass for a kept one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <thread>

#include <fmt/format.h>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"

using engine::LogCapture;
using engine::SaveStore;

namespace {

class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(SaveStore::Open(_path)); }
    void TearDown() override { SaveStore::Close(); }
    // Forces later reads to come from the file. A failed ASSERT_TRUE returns only from this
    // helper, so the test is marked failed but its body still runs on.
    void Reopen() {
        SaveStore::Close();
        ASSERT_TRUE(SaveStore::Open(_path));
    }

    // Must stay above _path: members are initialised in declaration order, and _path asks the
    // folder for its name.
    TempFolder _folder;
    std::string _path = _folder.File("save.db");
};

// Compares bit patterns because == can't tell -0.0f from 0.0f: they are equal as numbers, but
// their bits are 0x80000000 and 0.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST_F(SaveStoreTest, ValuesOfEachTypeSurviveCloseAndOpen) {
    const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
    // 1e-45f rounds to the smallest subnormal, whose bits are just 1, so a store that flushes tiny
    // values to zero would fail here.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            3.4e38f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // The explicit length 10 counts the zero byte (3 + 1 + 6); without it std::string would stop
    // at "nul" and the case would test nothing special.
    const std::string strings[] = {"",
                                   "2026-01-01 12:00:00",
                                   "ภาษาไทย 日本語",
                                   std::string("nul\0inside", 10),
                                   "'); DROP TABLE prefs; --",
                                   std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i)
        ASSERT_TRUE(SaveStore::SetInt(fmt::format("i{}", i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i) SaveStore::SetFloat(fmt::format("f{}", i), floats[i]);
    for (size_t i = 0; i < std::size(strings); ++i) SaveStore::SetString(fmt::format("s{}", i), strings[i]);
    SaveStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Reopen();
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(SaveStore::GetInt(fmt::format("i{}", i), 7), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        float got = SaveStore::GetFloat(fmt::format("f{}", i), 7.f);
        EXPECT_TRUE(SameBits(got, floats[i])) << i << ": " << got;
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(SaveStore::GetString(fmt::format("s{}", i), "?"), strings[i]) << i;
    }
    EXPECT_TRUE(std::isnan(SaveStore::GetFloat("nan", 7.f)));
    // Keys are plain data too.
    SaveStore::SetInt("SaveCat_'1'; --", 5);
    EXPECT_EQ(SaveStore::GetInt("SaveCat_'1'; --"), 5);
}

TEST_F(SaveStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
    EXPECT_EQ(SaveStore::GetInt("none"), 0);
    EXPECT_EQ(SaveStore::GetFloat("none"), 0.f);
    EXPECT_EQ(SaveStore::GetString("none"), "");
    EXPECT_EQ(SaveStore::GetInt("none", 9), 9);
    EXPECT_FALSE(SaveStore::HasKey("none"));

    SaveStore::SetInt("int", 12);
    SaveStore::SetFloat("float", 1.5f);
    SaveStore::SetString("string", "12");  // never parsed as a number
    // The defaults differ from what a conversion would give: 12 as a float is 12, 1.5 cut to an
    // int is 1, and "12" parsed is 12. Getting -1 or "d" back shows that a type mismatch is
    // treated like an absent key.
    EXPECT_EQ(SaveStore::GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(SaveStore::GetString("int", "d"), "d");
    EXPECT_EQ(SaveStore::GetInt("float", -1), -1);
    EXPECT_EQ(SaveStore::GetString("float", "d"), "d");
    EXPECT_EQ(SaveStore::GetInt("string", -1), -1);
    EXPECT_EQ(SaveStore::GetFloat("string", -1.f), -1.f);
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(SaveStore::HasKey(key)) << key;

    // A set replaces the type as well as the value.
    SaveStore::SetString("int", "now text");
    EXPECT_EQ(SaveStore::GetInt("int", -1), -1);
    EXPECT_EQ(SaveStore::GetString("int"), "now text");
}

TEST_F(SaveStoreTest, DeleteKeyAndDeleteAll) {
    SaveStore::SetInt("a", 1);
    SaveStore::SetString("b", "x");
    EXPECT_TRUE(SaveStore::DeleteKey("a"));
    // Deleting an absent key succeeds as well: the result says that the key is gone, not that it
    // was there.
    EXPECT_TRUE(SaveStore::DeleteKey("never there"));
    EXPECT_FALSE(SaveStore::HasKey("a"));
    EXPECT_EQ(SaveStore::GetInt("a", 3), 3);
    EXPECT_TRUE(SaveStore::HasKey("b"));
    EXPECT_TRUE(SaveStore::DeleteAll());
    Reopen();
    EXPECT_FALSE(SaveStore::HasKey("b"));
}

TEST_F(SaveStoreTest, TransactionCommitsOrRollsBackAsAWhole) {
    SaveStore::SetInt("SaveGold", 100);
    SaveStore::SetInt("SaveDeco_1", 0);
    {
        SaveStore::Transaction t;
        SaveStore::SetInt("SaveGold", 40);
        SaveStore::SetInt("SaveDeco_1", 1);
        EXPECT_EQ(SaveStore::GetInt("SaveGold"), 40);  // reads see the open transaction
        EXPECT_TRUE(t.Commit());
        EXPECT_FALSE(t.Commit());
    }
    {
        SaveStore::Transaction t;  // left without Commit: an early return, an exception
        // Three kinds of change to undo: an overwrite (back to 40), a delete (SaveDeco_1 returns
        // as 1) and a new key, which must vanish.
        SaveStore::SetInt("SaveGold", 0);
        SaveStore::DeleteKey("SaveDeco_1");
        SaveStore::SetString("new", "x");
    }
    Reopen();
    EXPECT_EQ(SaveStore::GetInt("SaveGold"), 40);
    EXPECT_EQ(SaveStore::GetInt("SaveDeco_1"), 1);
    EXPECT_FALSE(SaveStore::HasKey("new"));
}

TEST_F(SaveStoreTest, NestedScopesJoinTheOuterTransaction) {
    {
        SaveStore::Transaction outer;
        SaveStore::SetInt("outer", 1);
        {
            SaveStore::Transaction inner;
            SaveStore::SetInt("inner", 1);
            EXPECT_TRUE(inner.Commit());
        }
        {
            SaveStore::Transaction dropped;  // undoes only its own changes
            SaveStore::SetInt("outer", 99);
            SaveStore::SetInt("dropped", 1);
        }
        EXPECT_EQ(SaveStore::GetInt("outer"), 1);
        EXPECT_TRUE(outer.Commit());
    }
    {
        SaveStore::Transaction outer;
        {
            SaveStore::Transaction inner;
            SaveStore::SetInt("committed inside, dropped outside", 1);
            // True here means only that the changes joined the outer transaction; that one ends
            // without Commit, so the key is lost all the same.
            EXPECT_TRUE(inner.Commit());
        }
    }
    Reopen();
    EXPECT_EQ(SaveStore::GetInt("outer"), 1);
    EXPECT_EQ(SaveStore::GetInt("inner"), 1);
    EXPECT_FALSE(SaveStore::HasKey("dropped"));
    EXPECT_FALSE(SaveStore::HasKey("committed inside, dropped outside"));
    // After all scopes ended, sets are plain durable writes again.
    SaveStore::SetInt("after", 1);
    Reopen();
    EXPECT_EQ(SaveStore::GetInt("after"), 1);
}

TEST_F(SaveStoreTest, CloseInsideATransactionRollsItBack) {
    LogCapture log;
    {
        SaveStore::Transaction t;
        SaveStore::SetInt("lost", 1);
        SaveStore::Close();
        // Close has already ended the transaction, so Commit reports failure. The destructor of t
        // then runs with no store open.
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_TRUE(log.Contains("closed inside a transaction"));
    ASSERT_TRUE(SaveStore::Open(_path));
    EXPECT_FALSE(SaveStore::HasKey("lost"));
    // Checks that the cut-off transaction leaves no trace in the static state: if the store still
    // thought it was inside one, this write wouldn't last through Reopen.
    SaveStore::SetInt("kept", 1);
    Reopen();
    EXPECT_EQ(SaveStore::GetInt("kept"), 1);
}

TEST_F(SaveStoreTest, AnotherThreadsSetNeverLandsInsideATransaction) {
    std::atomic<bool> started{false};
    std::thread other;
    {
        SaveStore::Transaction t;
        SaveStore::SetInt("rule", 1);
        other = std::thread([&] {
            started = true;
            SaveStore::SetInt("other thread", 7);  // waits for the transaction to end
        });
        while (!started) std::this_thread::yield();
        // The outcome doesn't hang on this length: if the thread hasn't reached SetInt yet, the
        // key is absent anyway. Waiting only gives a wrongly admitted write the chance to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // give it time to try
        EXPECT_FALSE(SaveStore::HasKey("other thread"));
    }  // rolled back
    // Joining must wait until t is gone: inside the block this thread would wait for the other,
    // which waits for the transaction, and neither would move.
    other.join();
    EXPECT_FALSE(SaveStore::HasKey("rule"));
    EXPECT_EQ(SaveStore::GetInt("other thread"), 7);
}

// A power cut loses what the disk has not been given; after a flush the main
// file alone, without its WAL, holds every value.
TEST_F(SaveStoreTest, AfterAFlushTheMainFileAloneHoldsEverything) {
    {
        SaveStore::Transaction t;
        for (int i = 0; i < 50; ++i) SaveStore::SetInt(fmt::format("SaveCat_{}", i), i);
        ASSERT_TRUE(t.Commit());
    }
    SaveStore::SetInt("SaveGold", 77);
    ASSERT_TRUE(SaveStore::Flush());
    TempFolder other;
    std::string copy = other.File("save.db");
    // Copies the main file while the store is still open. Reading 77 from the copy later, not 78,
    // shows that the value comes from this moment.
    std::filesystem::copy_file(_path, copy);
    SaveStore::SetInt("SaveGold", 78);  // still open: its WAL stays behind with the original
    SaveStore::Close();
    ASSERT_TRUE(SaveStore::Open(copy));
    EXPECT_EQ(SaveStore::GetInt("SaveGold"), 77);
    EXPECT_EQ(SaveStore::GetInt("SaveCat_49", -1), 49);
}

TEST(SaveStore, WithNoStoreOpenCallsWorkInMemory) {
    TempFolder folder;
    SaveStore::Close();
    LogCapture log;
    EXPECT_TRUE(SaveStore::SetInt("volatile", 3));
    EXPECT_EQ(SaveStore::GetInt("volatile"), 3);
    {
        SaveStore::Transaction t;
        SaveStore::SetInt("volatile", 4);
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(SaveStore::GetInt("volatile"), 4);
    EXPECT_FALSE(SaveStore::isOpen());
    // Several calls have run without a store by now, yet the message appears once, not once per
    // call.
    EXPECT_EQ(log.Count("no store open"), 1);

    // A file that cannot be opened leaves the calls working in memory.
    EXPECT_FALSE(SaveStore::Open(folder.File("missing-folder/save.db")));
    EXPECT_FALSE(SaveStore::isOpen());
    EXPECT_TRUE(SaveStore::SetInt("still works", 1));
    EXPECT_EQ(SaveStore::GetInt("still works"), 1);

    // Opening a file starts from the file, not from what was in memory.
    ASSERT_TRUE(SaveStore::Open(folder.File("save.db")));
    EXPECT_FALSE(SaveStore::HasKey("volatile"));
    SaveStore::Close();
}

}  // namespace

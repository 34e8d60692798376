/*
 * Breaks a save file in several ways and checks that opening it still succeeds with an empty,
 * working store. Each case first produces the damaged file; its bytes are then remembered, the
 * store is opened, and the file moved aside is compared with those bytes. A second open shows that
 * the replacement is healthy and kept its new value. The store and the clock are static, so each
 * step closes or resets what it used.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include <fmt/format.h>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "tests/support/DamagedSaveTest.h"

using engine::LogCapture;
using engine::SaveStore;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps the rest of the file; for writing alone it would be
// truncated.
void WriteAt(const std::string& path, std::streamoff offset, const std::string& bytes) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A real store with enough rows to span several pages.
void MakeStore(const std::string& path) {
    ASSERT_TRUE(SaveStore::Open(path));
    // The values alone take 200 * 100 = 20000 bytes, so the damage written at 4096 to 12287 lands
    // inside the file.
    for (int i = 0; i < 200; ++i) SaveStore::SetString(fmt::format("SaveCat_{}", i), std::string(100, 'c'));
    SaveStore::Close();
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// Found by the test library through the argument's type, so a failing case is shown by its name.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreDamage : public DamagedSaveTest<DamageCase> {};

TEST_P(SaveStoreDamage, FileIsMovedAsideAndAFreshStoreStarts) {
    GetParam().damage(_path);
    // Must be read before Open, which moves the file away from this path.
    std::string damagedBytes = ReadAll(_path);
    // Starts after the damage is done, so lines logged while the store was being built are not
    // counted.
    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(_path));

    std::string aside = Aside();
    EXPECT_EQ(log.Count("damaged"), 1);
    EXPECT_TRUE(log.Contains(aside));
    EXPECT_EQ(log.lines().front().level, engine::LogLevel::Error);
    EXPECT_TRUE(ReadAll(aside) == damagedBytes)
        << "the damaged file must be kept as it was, for a later look";

    EXPECT_FALSE(SaveStore::HasKey("SaveCat_0"));
    EXPECT_TRUE(SaveStore::SetInt("SaveGold", 5));
    SaveStore::Close();
    // Drops the first open's report, so the last check speaks only of the second open.
    log.Clear();
    ASSERT_TRUE(SaveStore::Open(_path));
    EXPECT_EQ(SaveStore::GetInt("SaveGold"), 5);
    EXPECT_FALSE(log.Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveStoreDamage,
                         ::testing::Values(DamageCase{"NotADatabase",
                                                      [](const std::string& path) {
                                                          // The temporary stream is closed at the end of the
                                                          // statement, so the bytes are in the file before the
                                                          // store opens it.
                                                          std::ofstream(path, std::ios::binary)
                                                              << std::string(8192, 'z') << "not a database";
                                                      }},
                                           DamageCase{"BrokenHeader",
                                                      [](const std::string& path) {
                                                          MakeStore(path);
                                                          // These 16 bytes cover exactly the text that an
                                                          // SQLite file starts with, while all pages behind it
                                                          // stay whole.
                                                          WriteAt(path, 0, "garbage garbage!");
                                                      }},
                                           DamageCase{"CorruptedPages",
                                                      [](const std::string& path) {
                                                          MakeStore(path);
                                                          // The first 4096 bytes stay intact, so the file
                                                          // still has a valid header and the damage shows only
                                                          // further in.
                                                          WriteAt(path, 4096, std::string(8192, '\x5a'));
                                                      }},
                                           DamageCase{
                                               "ForeignTable",
                                               [](const std::string& path) {
                                                   sqlite3* db = nullptr;
                                                   ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                                                   // A sound SQLite file, but its prefs table has none
                                                   // of the columns the store works with: damage here
                                                   // means unusable, not only broken bytes.
                                                   ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)",
                                                                          nullptr, nullptr, nullptr),
                                                             SQLITE_OK);
                                                   sqlite3_close(db);
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveStoreDamageNames, ASecondDamageInTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    // With the clock held still, both rounds get the stamp 20260101-120000, which forces the name
    // clash; the second file gets -2 added.
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    for (int round = 0; round < 2; ++round) {
        SaveStore::Close();
        // In the second round this overwrites the fresh store that the first round left. It has to
        // be closed before that, hence the call above.
        std::ofstream(path, std::ios::binary) << std::string(8192, 'z');
        ASSERT_TRUE(SaveStore::Open(path));
    }
    SaveStore::Close();
    engine::SystemClock::Reset();
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-20260101-120000"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-20260101-120000-2"));
}

}  // namespace

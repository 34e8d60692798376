// Damaged saves made here by hand: each must keep every value that can still
// be read, log the rest, and leave a store that works.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "tests/support/DamagedSaveTest.h"

using engine::LogCapture;
using engine::SaveStore;

namespace {

constexpr int kCats = 600;
constexpr int kPage = 4096;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string CatKey(int i) {
    return fmt::format("SaveCat_{}", i);
}

// A real save spanning many pages: cats, a gold of 123456, a float and a time text.
void MakeSave(const std::string& path) {
    ASSERT_TRUE(SaveStore::Open(path));
    SaveStore::Transaction t;
    for (int i = 0; i < kCats; ++i) {
        SaveStore::SetInt(CatKey(i), 1000 + i);
        SaveStore::SetString(fmt::format("SaveCatGold_{}", i), "2026-01-01 11:00:00");
    }
    SaveStore::SetInt("SaveGold", 123456);
    SaveStore::SetFloat("BGMVolume", 0.25f);
    SaveStore::SetString("SaveDrawTime", "2026-01-01 12:00:00");
    ASSERT_TRUE(t.Commit());
    SaveStore::Close();
}

// Swaps the first and last leaf pages of the table: each page stays well
// formed, but the tree above them now points searches at the wrong one.
void SwapLeaves(const std::string& path) {
    std::string bytes = ReadAll(path);
    std::vector<size_t> leaves;
    for (size_t page = 1; page * kPage < bytes.size(); ++page)  // page 1 holds the schema
        if (bytes[page * kPage] == 0x0A) leaves.push_back(page);
    ASSERT_GE(leaves.size(), 3u);
    std::string first = bytes.substr(leaves.front() * kPage, kPage);
    bytes.replace(leaves.front() * kPage, kPage, bytes.substr(leaves.back() * kPage, kPage));
    bytes.replace(leaves.back() * kPage, kPage, first);
    WriteAll(path, bytes);
}

void ExpectWholeSave() {
    EXPECT_EQ(SaveStore::GetInt("SaveGold", -1), 123456);
    EXPECT_EQ(SaveStore::GetFloat("BGMVolume", -1.f), 0.25f);
    EXPECT_EQ(SaveStore::GetString("SaveDrawTime"), "2026-01-01 12:00:00");
    for (int i = 0; i < kCats; ++i) ASSERT_EQ(SaveStore::GetInt(CatKey(i), -1), 1000 + i) << CatKey(i);
}

struct SalvageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    std::function<void()> expect;  // what the salvaged store holds
    const char* lostLine;          // a fragment of a line that names what was lost, or null
};

void PrintTo(const SalvageCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreSalvage : public DamagedSaveTest<SalvageCase> {};

TEST_P(SaveStoreSalvage, ReadableValuesAreKeptAndTheOriginalMovesAside) {
    GetParam().damage(_path);
    std::string damagedBytes = ReadAll(_path);
    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(_path));

    std::string aside = Aside();
    EXPECT_EQ(log.Count("is damaged"), 1);
    EXPECT_TRUE(log.Contains(aside));
    EXPECT_TRUE(ReadAll(aside) == damagedBytes) << "the damaged file must be kept as it was";
    EXPECT_FALSE(std::filesystem::exists(aside + "-shm")) << "no empty sidecars made by the checks";
    EXPECT_FALSE(std::filesystem::exists(aside + "-wal"));
    if (GetParam().lostLine) {
        EXPECT_TRUE(log.Contains(GetParam().lostLine));
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    GetParam().expect();

    // The salvaged store takes writes, one row per key, and opens clean.
    EXPECT_TRUE(SaveStore::SetInt("SaveGold", 7));
    EXPECT_TRUE(SaveStore::SetInt("SaveFish", 3));
    SaveStore::Close();
    log.Clear();
    ASSERT_TRUE(SaveStore::Open(_path));
    EXPECT_EQ(SaveStore::GetInt("SaveGold"), 7);
    EXPECT_EQ(SaveStore::GetInt("SaveFish"), 3);
    EXPECT_EQ(log.Count("SaveStore:"), log.Count("opened")) << "a sound file logs nothing else";
    SaveStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(_path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE key = 'SaveGold'", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreSalvage,
    ::testing::Values(
        // Lookups miss keys that are there; the quick check does not notice.
        SalvageCase{"PagesOutOfKeyOrder",
                    [](const std::string& path) {
                        MakeSave(path);
                        SwapLeaves(path);
                        // What the game saw: the quick check passes, yet lookups miss keys that are there.
                        sqlite3* db = nullptr;
                        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                        sqlite3_stmt* s = nullptr;
                        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
                        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
                        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
                        sqlite3_finalize(s);
                        int missed = 0;
                        sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &s, nullptr);
                        for (int i = 0; i < kCats; ++i) {
                            std::string key = CatKey(i);
                            sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                            missed += sqlite3_step(s) != SQLITE_ROW;
                            sqlite3_reset(s);
                        }
                        sqlite3_finalize(s);
                        sqlite3_close(db);
                        EXPECT_GT(missed, 0);
                    },
                    ExpectWholeSave, nullptr},
        // A flipped bit in the free-page pointer: every row still reads with a plain scan.
        SalvageCase{"FlippedFreePageBit",
                    [](const std::string& path) {
                        MakeSave(path);
                        std::string bytes = ReadAll(path);
                        bytes[35] ^= 0x04;
                        WriteAll(path, bytes);
                    },
                    ExpectWholeSave, nullptr},
        // An extra NOT NULL column: every write of the store would fail.
        SalvageCase{"ExtraRequiredColumn",
                    [](const std::string& path) {
                        Exec(path,
                             "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value, extra NOT NULL);"
                             "INSERT INTO prefs VALUES('SaveGold', 0, 123456, 1), ('BGMVolume', 1, 0.25, 1),"
                             "('SaveDrawTime', 2, '2026-01-01 12:00:00', 1), ('SaveFish', 5, 9, 1);");
                    },
                    [] {
                        EXPECT_EQ(SaveStore::GetInt("SaveGold", -1), 123456);
                        EXPECT_EQ(SaveStore::GetFloat("BGMVolume", -1.f), 0.25f);
                        EXPECT_EQ(SaveStore::GetString("SaveDrawTime"), "2026-01-01 12:00:00");
                        EXPECT_FALSE(SaveStore::HasKey("SaveFish"));  // kind 5 is no kind
                    },
                    "'SaveFish'"},
        // No kind column and no key constraint: kinds come from the stored types; a key twice is kept once.
        SalvageCase{"NoKindColumn",
                    [](const std::string& path) {
                        Exec(path,
                             "CREATE TABLE prefs(key, value);"
                             "INSERT INTO prefs VALUES('SaveGold', 123456), ('BGMVolume', 0.25),"
                             "('SaveDrawTime', '2026-01-01 12:00:00'), ('SaveDef', 1), ('SaveDef', 2),"
                             "(NULL, 4), ('SaveFish', NULL), ('two' || char(10) || 'lines', NULL);");
                    },
                    [] {
                        EXPECT_EQ(SaveStore::GetInt("SaveGold", -1), 123456);
                        EXPECT_EQ(SaveStore::GetFloat("BGMVolume", -1.f), 0.25f);
                        EXPECT_EQ(SaveStore::GetString("SaveDrawTime"), "2026-01-01 12:00:00");
                        int def = SaveStore::GetInt("SaveDef", -1);
                        EXPECT_TRUE(def == 1 || def == 2) << def;
                        EXPECT_FALSE(SaveStore::HasKey("SaveFish"));
                    },
                    "'SaveDef' was stored 2 times"},
        // A trigger on our table would turn every write into a failure.
        SalvageCase{
            "TriggerOnTheTable",
            [](const std::string& path) {
                MakeSave(path);
                Exec(path,
                     "CREATE TRIGGER deny BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;");
            },
            ExpectWholeSave, nullptr},
        // Nothing of ours to read: a fresh store, and the log says so.
        SalvageCase{"ForeignColumns",
                    [](const std::string& path) {
                        Exec(path, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);");
                    },
                    [] { EXPECT_FALSE(SaveStore::HasKey("SaveGold")); }, "no key or value column"}),
    [](const auto& info) { return std::string(info.param.name); });

// A page of the table overwritten: the rows on the other pages are kept, the lost ones are logged.
TEST(SaveStoreSalvageBrokenPage, RowsOnOtherPagesAreKept) {
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    TempFolder folder;
    std::string path = folder.File("save.db");
    MakeSave(path);
    std::string bytes = ReadAll(path);
    std::vector<size_t> leaves;
    for (size_t page = 1; page * kPage < bytes.size(); ++page)
        if (bytes[page * kPage] == 0x0A) leaves.push_back(page);
    ASSERT_GE(leaves.size(), 5u);
    size_t middle = leaves[leaves.size() / 2];
    bytes.replace(middle * kPage, kPage, std::string(kPage, '\x5a'));
    WriteAll(path, bytes);

    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(path));
    EXPECT_EQ(log.Count("is damaged"), 1);
    EXPECT_TRUE(log.Contains("stopped at a broken page"));
    int kept = 0;
    for (int i = 0; i < kCats; ++i) {
        int value = SaveStore::GetInt(CatKey(i), -1);
        if (value != -1) {
            EXPECT_EQ(value, 1000 + i) << CatKey(i);
            ++kept;
        }
        std::string time = SaveStore::GetString(fmt::format("SaveCatGold_{}", i), "lost");
        if (time != "lost") {
            EXPECT_EQ(time, "2026-01-01 11:00:00") << i;
            ++kept;
        }
    }
    // One page holds a few dozen rows; the scans from both ends reach the rest.
    EXPECT_GT(kept, kCats);
    EXPECT_LT(kept, 2 * kCats);
    EXPECT_EQ(SaveStore::GetInt("SaveGold", -1), 123456);
    SaveStore::Close();
    engine::SystemClock::Reset();
}

// Values our own writes never make, put there by hand (an edited or older save).
TEST(SaveStoreOddValues, OutOfRangeSaturatesAndWrongTypesReadAsTheDefault) {
    TempFolder folder;
    std::string path = folder.File("save.db");
    ASSERT_TRUE(SaveStore::Open(path));
    SaveStore::Close();
    Exec(path,
         "INSERT INTO prefs VALUES('two31', 0, 2147483648), ('two33plus5', 0, 8589934597),"
         "('minus2pow40', 0, -1099511627776), ('big float', 0, 1e30), ('small float', 0, -1e30),"
         "('fraction', 0, 3.7), ('text int', 0, 'abc'), ('null int', 0, NULL), ('kind nine', 9, 1),"
         "('text float', 1, 'x'), ('int float', 1, 2), ('int string', 2, 12), ('blob string', 2, x'6869');");
    LogCapture log;
    ASSERT_TRUE(SaveStore::Open(path));
    EXPECT_FALSE(log.Contains("damaged")) << "odd values are not damage: the other keys stay as they are";
    const std::map<std::string, int32_t> ints = {
        {"two31", INT32_MAX},     {"two33plus5", INT32_MAX},  {"minus2pow40", INT32_MIN},
        {"big float", INT32_MAX}, {"small float", INT32_MIN}, {"fraction", 3},
        {"text int", -7},         {"null int", -7},           {"kind nine", -7},
    };
    for (const auto& [key, want] : ints) {
        log.Clear();
        EXPECT_EQ(SaveStore::GetInt(key, -7), want) << key;
        EXPECT_EQ(log.Count(key), 1) << key << ": one line names the key";
    }
    EXPECT_EQ(SaveStore::GetFloat("text float", -7.f), -7.f);
    EXPECT_EQ(SaveStore::GetFloat("int float", -7.f), 2.f);
    EXPECT_EQ(SaveStore::GetString("int string", "d"), "d");
    EXPECT_EQ(SaveStore::GetString("blob string", "d"), "hi");
    SaveStore::Close();
}

}  // namespace

#pragma once
// The checks a save file must pass before the store uses it, and the reading
// of whatever rows a damaged or read-only file still holds. Internal to the
// save service: SaveDatabase is the only user.
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace engine {

// The one table of a save, exactly as the store creates it. A table of that
// name written any other way is not ours.
inline constexpr const char* kSaveTableSql =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

enum class SaveVerdict {
    Sound,     // ours (or holding no table yet): usable as it is
    Damaged,   // fails the full integrity check, is not a database, or holds a table of another shape
    Unusable,  // cannot be read now (busy, I/O, permissions): left alone
};

struct SaveCheck {
    SaveVerdict verdict = SaveVerdict::Sound;
    std::string reason;  // why it is not sound, one line
    int rc = 0;          // the SQLite result of an unusable file
};

// Runs the full integrity check and the table shape check; only reads.
SaveCheck CheckSave(sqlite3* db);

struct SaveValueFree {
    void operator()(sqlite3_value* v) const;
};

// One readable row: its key, kind (0 int, 1 float, 2 string) and value as stored.
struct SaveRow {
    std::string key;
    int kind = 0;
    std::unique_ptr<sqlite3_value, SaveValueFree> value;
};

// Every row that can still be read, in key order, one per key. Each key whose
// value was lost, and each part of the table that could not be read, is
// logged as one error line naming `path`.
std::vector<SaveRow> ReadSaveRows(sqlite3* db, const std::string& path);

// Writes the rows into an empty store table in one transaction; false on failure.
bool WriteSaveRows(sqlite3* db, const std::vector<SaveRow>& rows);

}  // namespace engine

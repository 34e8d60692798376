#pragma once
// One SQLite connection holding the preference table. SaveStore owns one of
// these and serialises access to it; this class is not thread-safe by itself.
//
// Schema: one table `prefs(key TEXT PRIMARY KEY, kind INTEGER, value)`, kind 0
// int, 1 float, 2 string. Every statement is prepared once with bound
// parameters. The file runs in WAL mode with synchronous=FULL, so a write has
// reached the disk when the call that made it returns.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class SaveKind { Int = 0, Float = 1, String = 2 };

class SaveDatabase {
  public:
    // Opens (or creates) the file. A file that is not a database, fails its
    // integrity check or holds a foreign table is renamed to
    // "<path>.damaged-<yyyyMMdd-HHmmss>" (with its -wal and -shm files) and a
    // fresh store is created in its place; the rename is logged as an error.
    // Returns null (and logs) when the file cannot be opened or moved aside.
    static std::unique_ptr<SaveDatabase> OpenFile(const std::string& path);
    // A store that lives only in memory (no store open: tests, headless tools).
    static std::unique_ptr<SaveDatabase> OpenMemory();
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Values of another kind read as nullopt.
    std::optional<int32_t> GetInt(std::string_view key);
    std::optional<float> GetFloat(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    bool Has(std::string_view key);

    // Each returns false (and logs) when SQLite refused the write.
    bool PutInt(std::string_view key, int32_t value);
    bool PutFloat(std::string_view key, float value);
    bool PutString(std::string_view key, std::string_view value);
    bool Delete(std::string_view key);
    bool DeleteAll();

    // Savepoints named by depth (1 = outermost). Releasing depth 1 commits.
    bool BeginSavepoint(int depth);
    bool ReleaseSavepoint(int depth);
    // Undoes everything since the savepoint began and ends it.
    bool RollbackSavepoint(int depth);

    // False once SQLite has ended the open transaction on its own (after an I/O error).
    bool InTransaction() const;
    const std::string& Path() const { return _path; }

  private:
    enum Stmt { kSelect, kUpsert, kDelete, kDeleteAll, kStmtCount };

    SaveDatabase(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}
    // Pragmas, integrity check, table and statements; returns the SQLite result
    // of the first failure and keeps its message in _failure.
    int _Prepare();
    // Runs SQL with no parameters and no rows; logs a failure.
    bool _Exec(const char* sql);
    // Finds the row of the key and leaves the select statement on it (the
    // caller reads column 1 and resets); nullopt when absent.
    std::optional<SaveKind> _Find(std::string_view key);
    // The upsert statement with key and kind bound; the caller binds ?3 and calls _Write.
    sqlite3_stmt* _Upsert(std::string_view key, SaveKind kind);
    // Steps a write statement to its end, resets it and logs a failure.
    bool _Write(sqlite3_stmt* stmt, const char* what);

    sqlite3* _db = nullptr;
    std::string _path;
    std::string _failure;
    sqlite3_stmt* _stmts[kStmtCount] = {};
};

}  // namespace engine

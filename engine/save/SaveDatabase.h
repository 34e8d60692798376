#pragma once
// One SQLite connection holding the preference table. SaveStore owns one of
// these and serialises access to it; this class is not thread-safe by itself.
//
// Schema: one table `prefs(key TEXT PRIMARY KEY, kind INTEGER, value)`, kind 0
// int, 1 float, 2 string. Every statement is prepared once with bound
// parameters. The file runs in WAL mode with synchronous=NORMAL: a write is in
// the operating system's hands when the call that made it returns (a killed
// process loses nothing), and Flush makes everything so far reach the disk (a
// power cut may lose what came after the last Flush, but never damages the file).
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
    // Opens (or creates) the file. A file that is not a database, fails the
    // full integrity check or holds a table of another shape is salvaged: every
    // readable row goes into a fresh file, the original is renamed to
    // "<path>.damaged-<yyyyMMdd-HHmmss>" (with its -wal and -shm files) and the
    // fresh one takes its place; one error line for the file, one per lost key it can name (a lost key that
    // cannot be read, or a broken page, gets a line that says values were lost).
    // A read-only file or folder gives a store in memory that starts from the
    // file's values (kept() false, said once in the log). Returns null (and
    // logs) when the file cannot be opened, salvaged or moved aside.
    static std::unique_ptr<SaveDatabase> OpenFile(const std::string& path);
    // A store that lives only in memory (no store open: tests, headless tools).
    static std::unique_ptr<SaveDatabase> OpenMemory();
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // Values of another kind read as nullopt. A stored int beyond 32 bits
    // saturates, and a value whose stored type does not fit its kind reads as
    // nullopt; both are logged.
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

    // Makes every committed write so far reach the disk (a WAL checkpoint with
    // its syncs). Does nothing in memory or inside a transaction; false on failure.
    bool Flush();
    // False when the values live only in memory and will not be kept (read-only save, memory store).
    bool kept() const { return _kept; }

    // True from a refused write until a write lands again (its refusals are logged once).
    bool failing() const { return _failing; }

    // False once SQLite has ended the open transaction on its own (after an I/O error).
    bool inTransaction() const;
    const std::string& path() const { return _path; }

  private:
    enum Stmt { kSelect, kUpsert, kDelete, kDeleteAll, kBegin, kCommit, kRollback, kStmtCount };

    SaveDatabase(sqlite3* db, std::string path, bool kept) : _db(db), _path(std::move(path)), _kept(kept) {}
    // A store in memory holding the readable rows of a file that cannot be written.
    static std::unique_ptr<SaveDatabase> _OpenReadOnly(const std::string& path);
    // Rebuilds a damaged file from its readable rows and puts the rebuilt one in its place.
    static bool _Salvage(const std::string& path, const std::string& reason, sqlite3* damaged);
    // Opens the file read-write and readies it; null (logged) on failure.
    static std::unique_ptr<SaveDatabase> _OpenWritable(const std::string& path);
    // Pragmas, table and statements; returns the SQLite result of the first
    // failure and keeps its message in _failure.
    int _Prepare(bool file);
    // Steps a cached statement with no parameters and no rows; logs a failure.
    bool _Run(Stmt which, const char* what);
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
    bool _kept = true;
    bool _failing = false;
    sqlite3_stmt* _stmts[kStmtCount] = {};
};

}  // namespace engine

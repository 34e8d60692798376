#include "engine/save/SaveDatabase.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/log/Log.h"
#include "engine/save/SaveSalvage.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

constexpr const char* kSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

std::string DamagedName(const std::string& path) {
    DateTime now = SystemClock::UtcNow();
    std::string base = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path, now.year(),
                                   now.month(), now.day(), now.hour(), now.minute(), now.second());
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(name, ec); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

// Renames the file and its WAL sidecars. A WAL left next to a fresh file would
// be replayed into it, so the sidecars must go with the main file.
bool MoveAside(const std::string& path, const std::string& dest) {
    std::error_code ec;
    std::filesystem::rename(path, dest, ec);
    if (ec) {
        Log::Errorf("SaveStore: cannot move {} aside: {}", path, ec.message());
        return false;
    }
    // The -shm file is only an index of the WAL, and an empty WAL holds
    // nothing (the checks' own reading may have made both): those are removed.
    std::string wal = path + "-wal";
    if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 0) {
        std::filesystem::rename(wal, dest + "-wal", ec);
    }
    std::filesystem::remove(wal, ec);
    std::filesystem::remove(path + "-shm", ec);
    return true;
}

void RemoveWithSidecars(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, ec);
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The renames of a salvage reach the disk with the folder's entry list.
void SyncFolder(const std::string& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// SQLite writes its -wal and -shm files next to the save, so the folder must
// be writable too.
bool IsReadOnly(const std::string& path) {
    auto denied = [](const std::string& p) {
        return ::access(p.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
    };
    return denied(FolderOf(path)) || denied(path);
}

sqlite3* OpenConnection(const std::string& path, int flags, int* rc) {
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (*rc != SQLITE_OK) {
        Log::Errorf("SaveStore: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : sqlite3_errstr(*rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// A read-only WAL file in a read-only folder has no -shm to share; opened as
// immutable it is read as it lies. The path goes into a URI, so it is escaped.
sqlite3* OpenImmutable(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) return db;
    sqlite3_close_v2(db);
    return nullptr;
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

// Resets a statement and drops its bindings when the read or write is done,
// so no bound pointer outlives the call that bound it.
struct StmtReset {
    sqlite3_stmt* stmt;
    ~StmtReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an int";
        case SQLITE_FLOAT:
            return "a float";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "bytes";
        default:
            return "nothing";
    }
}

}  // namespace

std::unique_ptr<SaveDatabase> SaveDatabase::OpenFile(const std::string& path) {
    std::error_code ec;
    std::string rebuilt = path + ".salvage";
    // A salvage killed between its two renames left the rebuilt file alone: it is the save now.
    if (!std::filesystem::exists(path, ec) && std::filesystem::exists(rebuilt, ec)) {
        std::filesystem::rename(rebuilt, path, ec);
        if (!ec) Log::Infof("SaveStore: finished the salvage of {}", path);
    }
    if (IsReadOnly(path)) return _OpenReadOnly(path);
    if (std::filesystem::exists(rebuilt, ec)) RemoveWithSidecars(rebuilt);  // a salvage that never finished
    if (!std::filesystem::exists(path, ec)) return _OpenWritable(path);

    // Checks come first and only read, on a connection that cannot write:
    // a file that turns out damaged must be moved aside exactly as it was found.
    int rc = SQLITE_OK;
    Connection check{OpenConnection(path, SQLITE_OPEN_READONLY, &rc)};
    if (!check.db) return nullptr;
    SaveCheck verdict = CheckSave(check.db);
    if (verdict.verdict == SaveVerdict::Unusable) {
        Log::Errorf("SaveStore: cannot use {}: {}", path, verdict.reason);
        return nullptr;
    }
    if (verdict.verdict == SaveVerdict::Damaged && !_Salvage(path, verdict.reason, check.db)) return nullptr;
    sqlite3_close_v2(check.db);
    check.db = nullptr;
    return _OpenWritable(path);
}

bool SaveDatabase::_Salvage(const std::string& path, const std::string& reason, sqlite3* damaged) {
    std::vector<SaveRow> rows = ReadSaveRows(damaged, path);
    // The rebuilt file is whole on the disk before the damaged one moves: a
    // kill at any point leaves the original or the rebuilt file as the save.
    std::string rebuilt = path + ".salvage";
    {
        int rc = SQLITE_OK;
        Connection out{OpenConnection(rebuilt, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc)};
        bool ok = out.db &&
                  sqlite3_exec(out.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(out.db, kSaveTableSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
                  WriteSaveRows(out.db, rows);
        if (!ok) {
            Log::Errorf("SaveStore: {} is damaged ({}) and could not be salvaged", path, reason);
            sqlite3_close_v2(out.db);
            out.db = nullptr;
            RemoveWithSidecars(rebuilt);
            return false;
        }
    }
    std::string dest = DamagedName(path);
    if (!MoveAside(path, dest)) {
        RemoveWithSidecars(rebuilt);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(rebuilt, path, ec);
    SyncFolder(path);
    if (ec) {
        Log::Errorf("SaveStore: cannot put the salvage of {} in place: {}", path, ec.message());
        return false;
    }
    Log::Errorf("SaveStore: {} is damaged ({}); kept its {} readable values and moved it to {}", path, reason,
                rows.size(), dest);
    return true;
}

std::unique_ptr<SaveDatabase> SaveDatabase::_OpenWritable(const std::string& path) {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (!db) return nullptr;
    std::unique_ptr<SaveDatabase> store(new SaveDatabase(db, path, true));
    rc = store->_Prepare(true);
    if (rc != SQLITE_OK) {
        Log::Errorf("SaveStore: cannot use {}: {}", path, store->_failure);
        return nullptr;
    }
    return store;
}

std::unique_ptr<SaveDatabase> SaveDatabase::_OpenReadOnly(const std::string& path) {
    std::unique_ptr<SaveDatabase> store = OpenMemory();
    if (!store) return nullptr;
    store->_kept = false;
    store->_path = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::Errorf(
            "SaveStore: the save folder {} is read-only; playing from a fresh start, but progress "
            "will not be kept",
            FolderOf(path));
        return store;
    }
    Connection src{nullptr};
    SaveCheck verdict{SaveVerdict::Unusable, "cannot be opened", SQLITE_CANTOPEN};
    if (sqlite3_open_v2(path.c_str(), &src.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
        SQLITE_OK)
        verdict = CheckSave(src.db);
    if (verdict.verdict == SaveVerdict::Unusable) {
        sqlite3_close_v2(src.db);
        src.db = OpenImmutable(path);
        if (src.db) verdict = CheckSave(src.db);
    }
    std::vector<SaveRow> rows;
    if (verdict.verdict == SaveVerdict::Damaged)
        Log::Errorf("SaveStore: {} is damaged ({}); it cannot be moved aside, reading what it holds", path,
                    verdict.reason);
    if (verdict.verdict != SaveVerdict::Unusable) rows = ReadSaveRows(src.db, path);
    if (!WriteSaveRows(store->_db, rows)) return nullptr;
    Log::Errorf("SaveStore: {} is read-only; playing from its {} saved values, but progress will not be kept",
                path, rows.size());
    return store;
}

std::unique_ptr<SaveDatabase> SaveDatabase::OpenMemory() {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (!db) return nullptr;
    std::unique_ptr<SaveDatabase> store(new SaveDatabase(db, ":memory:", false));
    if (store->_Prepare(false) != SQLITE_OK) return nullptr;
    return store;
}

SaveDatabase::~SaveDatabase() {
    for (sqlite3_stmt* stmt : _stmts) sqlite3_finalize(stmt);
    // Closing the last connection checkpoints the WAL into the main file, with its syncs.
    sqlite3_close_v2(_db);
}

int SaveDatabase::_Prepare(bool file) {
    auto fail = [this](int rc) {
        _failure = sqlite3_errmsg(_db);
        return rc;
    };
    int rc = SQLITE_OK;
    if (file) {
        // WAL with NORMAL syncs only at checkpoints: a commit is one append to
        // the WAL, which the operating system keeps when the process dies.
        rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
        // The game is the file's only user: holding its lock for the session
        // spares every commit its lock calls and the shared-memory file.
        rc = sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    std::string create = kSaveTableSql;
    create.insert(std::string_view("CREATE TABLE ").size(), "IF NOT EXISTS ");
    rc = sqlite3_exec(_db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    for (int i = 0; i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v3(_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &_stmts[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return SQLITE_OK;
}

bool SaveDatabase::Flush() {
    if (!_kept || !sqlite3_get_autocommit(_db)) return true;
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Errorf("SaveStore: flushing {} to the disk failed: {}", _path, sqlite3_errmsg(_db));
    return false;
}

bool SaveDatabase::_Run(Stmt which, const char* what) {
    return _Write(_stmts[which], what);
}

bool SaveDatabase::inTransaction() const {
    return sqlite3_get_autocommit(_db) == 0;
}

bool SaveDatabase::_Exec(const char* sql) {
    int rc = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Errorf("SaveStore: '{}' failed on {}: {}", sql, _path, sqlite3_errmsg(_db));
    return false;
}

std::optional<SaveKind> SaveDatabase::_Find(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kSelect];
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        int kind = sqlite3_column_int(stmt, 0);
        if (kind >= 0 && kind <= 2) return static_cast<SaveKind>(kind);
        Log::Errorf("SaveStore: '{}' is stored with an unknown kind {}; it reads as the default", key, kind);
        return SaveKind{-1};
    }
    if (rc != SQLITE_DONE) Log::Errorf("SaveStore: reading '{}' failed: {}", key, sqlite3_errmsg(_db));
    return std::nullopt;
}

std::optional<int32_t> SaveDatabase::GetInt(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kSelect];
    StmtReset reset{stmt};
    if (_Find(key) != SaveKind::Int) return std::nullopt;
    int type = sqlite3_column_type(stmt, 1);
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    if (type == SQLITE_INTEGER) {
        int64_t value = sqlite3_column_int64(stmt, 1);
        if (value >= kMin && value <= kMax) return static_cast<int32_t>(value);
        int32_t cut = value < 0 ? static_cast<int32_t>(kMin) : static_cast<int32_t>(kMax);
        Log::Errorf("SaveStore: '{}' holds {}, beyond 32 bits; it reads as {}", key, value, cut);
        return cut;
    }
    if (type == SQLITE_FLOAT) {
        double value = sqlite3_column_double(stmt, 1);
        if (!std::isnan(value)) {
            // Saturates like an int beyond 32 bits; a fraction goes toward zero.
            int32_t cut = value <= static_cast<double>(kMin)   ? static_cast<int32_t>(kMin)
                          : value >= static_cast<double>(kMax) ? static_cast<int32_t>(kMax)
                                                               : static_cast<int32_t>(value);
            Log::Errorf("SaveStore: '{}' holds the float {} where an int belongs; it reads as {}", key, value,
                        cut);
            return cut;
        }
    }
    Log::Errorf("SaveStore: '{}' holds {} where an int belongs; it reads as the default", key,
                StorageName(type));
    return std::nullopt;
}

std::optional<float> SaveDatabase::GetFloat(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kSelect];
    StmtReset reset{stmt};
    if (_Find(key) != SaveKind::Float) return std::nullopt;
    int type = sqlite3_column_type(stmt, 1);
    // SQLite keeps no NaN: a NaN is written as NULL, so a float NULL reads back as NaN.
    if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    Log::Errorf("SaveStore: '{}' holds {} where a float belongs; it reads as the default", key,
                StorageName(type));
    return std::nullopt;
}

std::optional<std::string> SaveDatabase::GetString(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kSelect];
    StmtReset reset{stmt};
    if (_Find(key) != SaveKind::String) return std::nullopt;
    int type = sqlite3_column_type(stmt, 1);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) {
        Log::Errorf("SaveStore: '{}' holds {} where a text belongs; it reads as the default", key,
                    StorageName(type));
        return std::nullopt;
    }
    const void* bytes = sqlite3_column_blob(stmt, 1);
    if (!bytes) return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
}

bool SaveDatabase::Has(std::string_view key) {
    StmtReset reset{_stmts[kSelect]};
    return _Find(key).has_value();
}

sqlite3_stmt* SaveDatabase::_Upsert(std::string_view key, SaveKind kind) {
    sqlite3_stmt* stmt = _stmts[kUpsert];
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
    return stmt;
}

bool SaveDatabase::_Write(sqlite3_stmt* stmt, const char* what) {
    StmtReset reset{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        // Only a commit, or a write standing alone, has reached the file; a write inside a transaction may
        // still be only in memory.
        bool landed = stmt == _stmts[kCommit] || (stmt != _stmts[kRollback] && sqlite3_get_autocommit(_db));
        if (_failing && landed) {
            Log::Infof("SaveStore: writing {} works again", _path);
            _failing = false;
        }
        return true;
    }
    // A full disk refuses every write for a while: the first refusal says why, the rest would only repeat it.
    if (!_failing)
        Log::Errorf("SaveStore: {} failed on {}: {} (further refusals are not logged until a write lands)",
                    what, _path, sqlite3_errmsg(_db));
    _failing = true;
    return false;
}

bool SaveDatabase::PutInt(std::string_view key, int32_t value) {
    sqlite3_stmt* stmt = _Upsert(key, SaveKind::Int);
    sqlite3_bind_int(stmt, 3, value);
    return _Write(stmt, "writing an int");
}

bool SaveDatabase::PutFloat(std::string_view key, float value) {
    sqlite3_stmt* stmt = _Upsert(key, SaveKind::Float);
    if (std::isnan(value)) {
        sqlite3_bind_null(stmt, 3);
    } else {
        sqlite3_bind_double(stmt, 3, static_cast<double>(value));
    }
    return _Write(stmt, "writing a float");
}

bool SaveDatabase::PutString(std::string_view key, std::string_view value) {
    sqlite3_stmt* stmt = _Upsert(key, SaveKind::String);
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    sqlite3_bind_text(stmt, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                      SQLITE_STATIC);
    return _Write(stmt, "writing a string");
}

bool SaveDatabase::Delete(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kDelete];
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return _Write(stmt, "deleting a key");
}

bool SaveDatabase::DeleteAll() {
    return _Write(_stmts[kDeleteAll], "deleting every key");
}

// Savepoint names come from the depth number alone, never from outside text.
bool SaveDatabase::BeginSavepoint(int depth) {
    if (depth == 1) return _Run(kBegin, "beginning a transaction");
    return _Exec(fmt::format("SAVEPOINT s{}", depth).c_str());
}

bool SaveDatabase::ReleaseSavepoint(int depth) {
    if (depth > 1) return _Exec(fmt::format("RELEASE s{}", depth).c_str());
    if (_Run(kCommit, "committing")) return true;
    // A failed commit may leave the transaction open; end it so later writes autocommit again.
    if (!sqlite3_get_autocommit(_db)) _Run(kRollback, "rolling back");
    return false;
}

bool SaveDatabase::RollbackSavepoint(int depth) {
    if (depth > 1) return _Exec(fmt::format("ROLLBACK TO s{0}; RELEASE s{0}", depth).c_str());
    // SQLite may already have rolled back on its own after an I/O error.
    if (sqlite3_get_autocommit(_db)) return true;
    return _Run(kRollback, "rolling back");
}

}  // namespace engine

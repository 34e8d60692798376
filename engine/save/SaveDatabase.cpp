#include "engine/save/SaveDatabase.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

constexpr const char* kSql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// Result codes that mean the file is not a usable store of ours. Everything
// else (busy, permissions, I/O) leaves the file where it is.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string DamagedName(const std::string& path) {
    DateTime now = SystemClock::UtcNow();
    std::string base = fmt::format("{}.damaged-{:04}{:02}{:02}-{:02}{:02}{:02}", path, now.Year(),
                                   now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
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
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, dest + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    return true;
}

sqlite3* OpenConnection(const std::string& path, int* rc) {
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr);
    if (*rc != SQLITE_OK) {
        Log::Errorf("SaveStore: cannot open {}: {}", path, db ? sqlite3_errmsg(db) : sqlite3_errstr(*rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

// Resets a statement and drops its bindings when the read or write is done,
// so no bound pointer outlives the call that bound it.
struct StmtReset {
    sqlite3_stmt* stmt;
    ~StmtReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

std::unique_ptr<SaveDatabase> SaveDatabase::OpenFile(const std::string& path) {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(path, &rc);
    if (!db) return nullptr;
    std::unique_ptr<SaveDatabase> store(new SaveDatabase(db, path));
    rc = store->_Prepare();
    if (rc == SQLITE_OK) return store;
    if (!IsDamage(rc)) {
        Log::Errorf("SaveStore: cannot use {}: {}", path, sqlite3_errstr(rc));
        return nullptr;
    }
    std::string reason = store->_failure;
    store.reset();
    std::string dest = DamagedName(path);
    if (!MoveAside(path, dest)) return nullptr;
    Log::Errorf("SaveStore: {} is damaged ({}); moved it to {} and started a fresh store", path, reason,
                dest);
    db = OpenConnection(path, &rc);
    if (!db) return nullptr;
    store.reset(new SaveDatabase(db, path));
    rc = store->_Prepare();
    if (rc != SQLITE_OK) {
        Log::Errorf("SaveStore: cannot start a fresh store at {}: {}", path, sqlite3_errstr(rc));
        return nullptr;
    }
    return store;
}

std::unique_ptr<SaveDatabase> SaveDatabase::OpenMemory() {
    int rc = SQLITE_OK;
    sqlite3* db = OpenConnection(":memory:", &rc);
    if (!db) return nullptr;
    std::unique_ptr<SaveDatabase> store(new SaveDatabase(db, ":memory:"));
    if (store->_Prepare() != SQLITE_OK) return nullptr;
    return store;
}

SaveDatabase::~SaveDatabase() {
    for (sqlite3_stmt* stmt : _stmts) sqlite3_finalize(stmt);
    // Closing the last connection checkpoints the WAL into the main file.
    sqlite3_close_v2(_db);
}

int SaveDatabase::_Prepare() {
    auto fail = [this](int rc) {
        _failure = sqlite3_errmsg(_db);
        return rc;
    };
    // Checks come first and only read: a file that turns out not to be ours
    // must be moved aside exactly as it was found.
    // A file that is not a database fails here, on its first read.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(check);
        return fail(rc);
    }
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    _failure = verdict ? reinterpret_cast<const char*>(verdict) : "no verdict";
    sqlite3_finalize(check);
    if (_failure != "ok") return SQLITE_CORRUPT;
    _failure.clear();
    // A table of our name with other columns (SQLITE_ERROR) is not our store.
    bool hasTable = false;
    rc = sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1,
                            &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    hasTable = sqlite3_step(check) == SQLITE_ROW;
    sqlite3_finalize(check);
    if (hasTable) {
        rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &check, nullptr);
        sqlite3_finalize(check);
        if (rc != SQLITE_OK) return fail(rc);
    }
    rc = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc =
        sqlite3_exec(_db,
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                     "value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    for (int i = 0; i < kStmtCount; ++i) {
        rc = sqlite3_prepare_v3(_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &_stmts[i], nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return SQLITE_OK;
}

bool SaveDatabase::InTransaction() const {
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
    if (rc == SQLITE_ROW) return static_cast<SaveKind>(sqlite3_column_int(stmt, 0));
    if (rc != SQLITE_DONE) Log::Errorf("SaveStore: reading '{}' failed: {}", key, sqlite3_errmsg(_db));
    return std::nullopt;
}

std::optional<int32_t> SaveDatabase::GetInt(std::string_view key) {
    StmtReset reset{_stmts[kSelect]};
    if (_Find(key) != SaveKind::Int) return std::nullopt;
    return static_cast<int32_t>(sqlite3_column_int64(_stmts[kSelect], 1));
}

std::optional<float> SaveDatabase::GetFloat(std::string_view key) {
    StmtReset reset{_stmts[kSelect]};
    if (_Find(key) != SaveKind::Float) return std::nullopt;
    // SQLite keeps no NaN: a NaN is written as NULL, so a float NULL reads back as NaN.
    if (sqlite3_column_type(_stmts[kSelect], 1) == SQLITE_NULL)
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(_stmts[kSelect], 1));
}

std::optional<std::string> SaveDatabase::GetString(std::string_view key) {
    sqlite3_stmt* stmt = _stmts[kSelect];
    StmtReset reset{stmt};
    if (_Find(key) != SaveKind::String) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt, 1);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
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
    if (rc == SQLITE_DONE) return true;
    Log::Errorf("SaveStore: {} failed on {}: {}", what, _path, sqlite3_errmsg(_db));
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
    if (depth == 1) return _Exec("BEGIN IMMEDIATE");
    return _Exec(fmt::format("SAVEPOINT s{}", depth).c_str());
}

bool SaveDatabase::ReleaseSavepoint(int depth) {
    if (depth > 1) return _Exec(fmt::format("RELEASE s{}", depth).c_str());
    if (_Exec("COMMIT")) return true;
    // A failed commit may leave the transaction open; end it so later writes autocommit again.
    if (!sqlite3_get_autocommit(_db)) _Exec("ROLLBACK");
    return false;
}

bool SaveDatabase::RollbackSavepoint(int depth) {
    if (depth > 1) return _Exec(fmt::format("ROLLBACK TO s{0}; RELEASE s{0}", depth).c_str());
    // SQLite may already have rolled back on its own after an I/O error.
    if (sqlite3_get_autocommit(_db)) return true;
    return _Exec("ROLLBACK");
}

}  // namespace engine

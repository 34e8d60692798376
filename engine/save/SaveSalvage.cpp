#include "engine/save/SaveSalvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Result codes that mean the file is not a usable store of ours. Everything
// else (busy, permissions, I/O) leaves the file where it is.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

SaveCheck Failed(sqlite3* db, int rc) {
    SaveCheck check;
    check.verdict = IsDamage(rc) ? SaveVerdict::Damaged : SaveVerdict::Unusable;
    check.reason = sqlite3_errmsg(db);
    check.rc = rc;
    return check;
}

std::string Text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, column)))
             : std::string();
}

// A key read from a damaged file may hold anything; each damage message stays one line.
std::string Printable(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The columns of the file's prefs table we can read rows from, by name; a
// table of another shape may still hold keys and values worth keeping.
struct Columns {
    bool key = false, kind = false, value = false;
    int count = 0;
};

Columns ReadColumns(sqlite3* db) {
    Columns c;
    Stmt info;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.s, nullptr) != SQLITE_OK) return c;
    while (sqlite3_step(info.s) == SQLITE_ROW) {
        std::string name = Text(info.s, 1);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return std::tolower(ch); });
        ++c.count;
        c.key |= name == "key";
        c.kind |= name == "kind";
        c.value |= name == "value";
    }
    return c;
}

// The kind a row will be kept as, or -1 when its value cannot be kept.
// Without a kind column the stored type says what the value is.
int KindOf(sqlite3_stmt* s, bool hasKind) {
    if (hasKind) {
        if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return -1;
        sqlite3_int64 kind = sqlite3_column_int64(s, 1);
        return kind >= 0 && kind <= 2 ? static_cast<int>(kind) : -1;
    }
    switch (sqlite3_column_type(s, 2)) {
        case SQLITE_INTEGER:
            return 0;
        case SQLITE_FLOAT:
            return 1;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SaveValueFree::operator()(sqlite3_value* v) const {
    sqlite3_value_free(v);
}

SaveCheck CheckSave(sqlite3* db) {
    // The quick check does not see pages whose keys are out of order; on such
    // a file lookups miss rows that are there, so only the full check will do.
    Stmt check;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(4)", -1, &check.s, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    std::string verdict;
    while ((rc = sqlite3_step(check.s)) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += Text(check.s, 0);
    }
    if (rc != SQLITE_DONE) return Failed(db, rc);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    if (verdict != "ok")
        return {SaveVerdict::Damaged, verdict.empty() ? "no verdict" : verdict, SQLITE_CORRUPT};

    // Anything else tied to the table (a trigger, an index, other columns or
    // constraints) would make the store's own writes fail or go astray.
    Stmt shape;
    rc = sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_schema WHERE lower(tbl_name) = 'prefs'", -1,
                            &shape.s, nullptr);
    if (rc != SQLITE_OK) return Failed(db, rc);
    int objects = 0;
    bool ours = false;
    while ((rc = sqlite3_step(shape.s)) == SQLITE_ROW) {
        ++objects;
        ours = Text(shape.s, 0) == "table" && Text(shape.s, 1) == kSaveTableSql;
    }
    if (rc != SQLITE_DONE) return Failed(db, rc);
    if (objects > 1 || (objects == 1 && !ours))
        return {SaveVerdict::Damaged, "its prefs table has another shape", SQLITE_ERROR};
    return {};
}

std::vector<SaveRow> ReadSaveRows(sqlite3* db, const std::string& path) {
    Columns columns = ReadColumns(db);
    if (!columns.key || !columns.value) {
        Log::Errorf(
            "SaveStore: no values could be read from {}: {}", path,
            columns.count > 0 ? "its prefs table has no key or value column" : "no prefs table is readable");
        return {};
    }
    // Only our own column names go into the text; nothing of the file does.
    std::string select =
        columns.kind ? "SELECT key, kind, value FROM prefs" : "SELECT key, NULL, value FROM prefs";

    std::map<std::string, SaveRow> kept;
    std::map<std::string, int> seen;
    std::set<std::string> lost;
    // A full scan walks every page it can reach whatever the key order; a
    // damaged page ends it, and a scan from the other end reaches the rows past it.
    for (const char* order : {"", " ORDER BY key DESC"}) {
        Stmt scan;
        int rc = sqlite3_prepare_v2(db, (select + order).c_str(), -1, &scan.s, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(scan.s)) != SQLITE_ROW) break;
            if (sqlite3_column_type(scan.s, 0) == SQLITE_NULL) {
                if (*order == '\0') Log::Errorf("SaveStore: a value with no key in {} was lost", path);
                continue;
            }
            std::string key = Text(scan.s, 0);
            if (*order == '\0') ++seen[key];
            if (kept.count(key)) continue;
            int kind = KindOf(scan.s, columns.kind);
            if (kind < 0) {
                if (lost.insert(key).second)
                    Log::Errorf("SaveStore: the value of '{}' in {} is unreadable and was lost",
                                Printable(key), path);
                continue;
            }
            kept[key] = SaveRow{key, kind, {sqlite3_value_dup(sqlite3_column_value(scan.s, 2)), {}}};
        }
        if (rc == SQLITE_DONE) break;
        Log::Errorf("SaveStore: reading {} stopped at a broken page ({}); values past it may be lost", path,
                    sqlite3_errmsg(db));
    }

    // A key seen twice was written again where a lookup could not find it;
    // the copy a lookup finds is the one the game wrote last.
    Stmt lookup;
    std::string find = select + " WHERE key = ?1";
    if (sqlite3_prepare_v2(db, find.c_str(), -1, &lookup.s, nullptr) == SQLITE_OK) {
        for (const auto& [key, count] : seen) {
            if (count < 2) continue;
            sqlite3_bind_text(lookup.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            int kind = -1;
            if (sqlite3_step(lookup.s) == SQLITE_ROW && (kind = KindOf(lookup.s, columns.kind)) >= 0)
                kept[key] = SaveRow{key, kind, {sqlite3_value_dup(sqlite3_column_value(lookup.s, 2)), {}}};
            Log::Errorf("SaveStore: '{}' was stored {} times in {}; kept one copy", Printable(key), count,
                        path);
            sqlite3_reset(lookup.s);
        }
    }
    std::vector<SaveRow> rows;
    rows.reserve(kept.size());
    for (auto& [key, row] : kept) rows.push_back(std::move(row));
    return rows;
}

bool WriteSaveRows(sqlite3* db, const std::vector<SaveRow>& rows) {
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Stmt insert;
    bool ok = sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert.s,
                                 nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const SaveRow& row = rows[i];
        sqlite3_bind_text(insert.s, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.s, 2, row.kind);
        sqlite3_bind_value(insert.s, 3, row.value.get());
        ok = sqlite3_step(insert.s) == SQLITE_DONE;
        sqlite3_reset(insert.s);
    }
    if (ok) ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        Log::Errorf("SaveStore: writing the kept values failed: {}", sqlite3_errmsg(db));
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

}  // namespace engine

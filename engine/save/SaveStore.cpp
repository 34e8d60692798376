#include "engine/save/SaveStore.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/save/SaveDatabase.h"

namespace engine {
namespace {

struct StoreState {
    std::recursive_mutex mutex;
    std::unique_ptr<SaveDatabase> db;
    bool isFile = false;
    int depth = 0;            // open Transaction scopes
    bool doomed = false;      // a write failed inside the open transaction
    uint64_t generation = 1;  // changes on Open and Close so older Transactions go inert
};

StoreState& State() {
    static StoreState* state = new StoreState();  // never destroyed: usable during static teardown
    return *state;
}

// The store to use; the caller holds the mutex. Creates the in-memory store when none is open.
SaveDatabase* Db(StoreState& s) {
    if (!s.db) {
        s.db = SaveDatabase::OpenMemory();
        s.isFile = false;
        if (s.db) Log::Warning("SaveStore: no store open; keeping values in memory only");
    }
    return s.db.get();
}

void Drop(StoreState& s) {
    if (s.depth > 0) Log::Error("SaveStore: closed inside a transaction; its changes are rolled back");
    if (s.db && s.isFile && s.depth == 0) s.db->Flush();
    s.db.reset();  // closing rolls back an open transaction
    s.isFile = false;
    s.depth = 0;
    s.doomed = false;
    ++s.generation;
}

// Runs one write under the lock, refusing it inside a doomed transaction.
template <class F>
bool Write(F&& write) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SaveDatabase* db = Db(s);
    if (!db) return false;
    if (s.depth > 0 && s.doomed) {
        if (!db->failing()) Log::Warning("SaveStore: write refused: the open transaction has already failed");
        return false;
    }
    bool ok = write(*db);
    // SQLite may end a transaction on its own after an I/O error; further
    // writes would then land outside it, so the rest of it is refused.
    if (s.depth > 0 && (!ok || !db->inTransaction())) s.doomed = true;
    return ok;
}

template <class F>
auto Read(F&& read) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    SaveDatabase* db = Db(s);
    return read(db);
}

}  // namespace

bool SaveStore::Open(const std::string& path) {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    Drop(s);
    s.db = SaveDatabase::OpenFile(path);
    s.isFile = s.db != nullptr;
    if (s.isFile) Log::Infof("SaveStore: opened {}", path);
    return s.isFile;
}

void SaveStore::Close() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    Drop(s);
}

bool SaveStore::isOpen() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isFile;
}

bool SaveStore::isKept() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isFile && s.db->kept();
}

bool SaveStore::Flush() {
    StoreState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.isFile || s.depth > 0) return true;
    return s.db->Flush();
}

bool SaveStore::SetInt(const std::string& key, int32_t value) {
    return Write([&](SaveDatabase& db) { return db.PutInt(key, value); });
}

bool SaveStore::SetFloat(const std::string& key, float value) {
    return Write([&](SaveDatabase& db) { return db.PutFloat(key, value); });
}

bool SaveStore::SetString(const std::string& key, const std::string& value) {
    return Write([&](SaveDatabase& db) { return db.PutString(key, value); });
}

int32_t SaveStore::GetInt(const std::string& key, int32_t defaultValue) {
    return Read([&](SaveDatabase* db) { return db ? db->GetInt(key).value_or(defaultValue) : defaultValue; });
}

float SaveStore::GetFloat(const std::string& key, float defaultValue) {
    return Read(
        [&](SaveDatabase* db) { return db ? db->GetFloat(key).value_or(defaultValue) : defaultValue; });
}

std::string SaveStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(
        [&](SaveDatabase* db) { return db ? db->GetString(key).value_or(defaultValue) : defaultValue; });
}

bool SaveStore::HasKey(const std::string& key) {
    return Read([&](SaveDatabase* db) { return db && db->Has(key); });
}

bool SaveStore::DeleteKey(const std::string& key) {
    return Write([&](SaveDatabase& db) { return db.Delete(key); });
}

bool SaveStore::DeleteAll() {
    return Write([](SaveDatabase& db) { return db.DeleteAll(); });
}

SaveStore::Transaction::Transaction() : _lock(State().mutex) {
    StoreState& s = State();
    SaveDatabase* db = Db(s);
    _generation = s.generation;
    _depth = ++s.depth;
    _began = db && !s.doomed && db->BeginSavepoint(_depth);
    if (!_began) s.doomed = true;
}

SaveStore::Transaction::~Transaction() {
    if (!_done) _Rollback();
}

bool SaveStore::Transaction::Commit() {
    StoreState& s = State();
    if (_done || _generation != s.generation) return false;
    if (s.doomed) {
        _Rollback();
        if (_depth == 1 && !(s.db && s.db->failing()))
            Log::Warning("SaveStore: a write in the transaction failed; all of it was rolled back");
        return false;
    }
    _done = true;
    --s.depth;
    bool ok = s.db->ReleaseSavepoint(_depth);
    if (!ok) s.doomed = s.depth > 0;
    return ok;
}

void SaveStore::Transaction::_Rollback() {
    StoreState& s = State();
    _done = true;
    if (_generation != s.generation) return;
    --s.depth;
    if (_began) s.db->RollbackSavepoint(_depth);
    // The doom ends with the outermost scope; the next transaction starts clean.
    if (s.depth == 0) s.doomed = false;
}

}  // namespace engine

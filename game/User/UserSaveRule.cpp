#include "game/User/UserSaveRule.h"

#include "engine/log/Log.h"

bool UserSaveContext::_Write(bool ok) {
    if (!ok && _depth > 0) _failed = _writeFailed = true;
    if (_depth == 0) _Saved(ok);  // a write outside a rule stands alone
    return ok;
}

void UserSaveContext::_Saved(bool ok) {
    if (ok == !_failing) return;
    _failing = !ok;
    if (ok) {
        engine::Log::Info("UserData: progress is being saved again");
        return;
    }
    engine::Log::Error(
        "UserData: progress could not be saved (is the disk full?); play goes on, changes that could not be "
        "saved are undone, and saving resumes once writing works");
    ++_failingSpells;
}

bool UserSaveContext::SetInt(const std::string& key, int32_t value) {
    if (_depth > 0 && !_transaction) _transaction.emplace();
    return _Write(engine::SaveStore::SetInt(key, value));
}

bool UserSaveContext::SetString(const std::string& key, const std::string& value) {
    if (_depth > 0 && !_transaction) _transaction.emplace();
    return _Write(engine::SaveStore::SetString(key, value));
}

bool UserSaveContext::DeleteKey(const std::string& key) {
    if (_depth > 0 && !_transaction) _transaction.emplace();
    return _Write(engine::SaveStore::DeleteKey(key));
}

void UserSaveContext::OnUndo(std::function<void()> undo) {
    if (_depth > 0) _undos.push_back(std::move(undo));
}

void UserSaveContext::Post(std::function<void()> post) {
    if (_depth > 0)
        _posts.push_back(std::move(post));
    else
        post();
}

UserSaveRule::UserSaveRule(UserSaveContext& context, Kind kind) : _context(context) {
    if (_context._depth++ == 0) _context._keepOnFailure = kind == Kind::Load;
}

UserSaveRule::~UserSaveRule() {
    if (!_ended) _End(false);
}

bool UserSaveRule::Commit() {
    if (_ended) return false;
    return _End(true);
}

bool UserSaveRule::_End(bool keep) {
    _ended = true;
    UserSaveContext& c = _context;
    if (!keep) c._failed = true;
    if (--c._depth > 0) return !c._failed;

    bool ok = !c._failed;
    bool keepMemory = c._keepOnFailure;
    bool wrote = c._transaction.has_value();
    bool writeFailed = c._writeFailed;
    if (ok && wrote) {
        ok = c._transaction->Commit();
        writeFailed = !ok;
    }
    c._transaction.reset();  // an uncommitted transaction rolls back here
    std::vector<std::function<void()>> undos = std::move(c._undos);
    std::vector<std::function<void()>> posts = std::move(c._posts);
    c._undos.clear();
    c._posts.clear();
    c._failed = false;
    c._writeFailed = false;
    c._keepOnFailure = false;

    // A rule refused or given up on purpose says nothing; the store's refusal of a write is news, and so
    // is the first save that lands after it.
    if (writeFailed || (ok && wrote)) c._Saved(!writeFailed);
    if (!ok && !keepMemory) {
        for (auto it = undos.rbegin(); it != undos.rend(); ++it) (*it)();
        return false;
    }
    // The start-up read keeps what it read when its writes fail: the store still holds it, they only repeated
    // it. The rule is over before anyone hears of it, so a handler may start rules of its own.
    for (auto& post : posts) post();
    return ok;
}

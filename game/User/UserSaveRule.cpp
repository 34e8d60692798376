#include "game/User/UserSaveRule.h"

#include "engine/log/Log.h"

bool UserSaveContext::_Write(bool ok) {
    if (!ok && _depth > 0) _failed = true;
    return ok;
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
    if (ok && wrote) ok = c._transaction->Commit();
    c._transaction.reset();  // an uncommitted transaction rolls back here
    std::vector<std::function<void()>> undos = std::move(c._undos);
    std::vector<std::function<void()>> posts = std::move(c._posts);
    c._undos.clear();
    c._posts.clear();
    c._failed = false;
    c._keepOnFailure = false;

    if (!ok && keepMemory) {
        // The start-up read keeps what it read: the store still holds it, only the repeated writes failed.
        engine::Log::Error("UserData: the start-up writes could not be saved");
    } else if (!ok) {
        // A rule given up on purpose says nothing; one that meant to keep its changes did not get them saved.
        if (keep) engine::Log::Error("UserData: a change could not be saved and was undone");
        for (auto it = undos.rbegin(); it != undos.rend(); ++it) (*it)();
        return false;
    }
    // The rule is over before anyone hears of it, so a handler may start rules of its own.
    for (auto& post : posts) post();
    return ok;
}

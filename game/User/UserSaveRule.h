#pragma once
// How the player data changes its saved keys: every rule of the game (a
// summon, a purchase, a collection claim, a recharge, even a single gold gain)
// runs inside one UserSaveRule. The keys it writes go into one SaveStore
// transaction, opened at the first write, so a process killed half-way leaves
// all of the rule or none of it. Its messages wait until the commit, so nobody
// hears of a change that may still be undone. Its memory changes are undone
// when the rule fails (a write refused, a nested rule refused), so memory and
// store always agree.
//
// Rules nest: an inner rule joins the outermost one; an inner rule that ends
// without Commit fails the outermost. Rules are scoped objects on the main
// thread; the closures they keep live only until the outermost rule ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"

class UserSaveContext {
  public:
    UserSaveContext() = default;
    UserSaveContext(const UserSaveContext&) = delete;
    UserSaveContext& operator=(const UserSaveContext&) = delete;

    // Writes into the open rule (false when refused: the rule then fails). Outside a rule each
    // write stands alone and is durable when it returns.
    bool SetInt(const std::string& key, int32_t value);
    bool SetString(const std::string& key, const std::string& value);
    bool DeleteKey(const std::string& key);
    // Memory undo of the open rule, run in reverse order when it fails. Outside a rule it is dropped.
    void OnUndo(std::function<void()> undo);
    // Runs post after the outermost rule commits (dropped when it fails); at once outside a rule.
    void Post(std::function<void()> post);
    // True while a rule is open.
    bool InRule() const { return _depth > 0; }

    // Saving can fail for a while (a full disk, a file-size limit): the first failure of a spell is
    // logged in one line, the rest of it is quiet, and the first save that lands again ends it (one
    // line). True from a failed save until a save lands again.
    bool failing() const { return _failing; }
    // How many spells of failing saves there have been.
    int failingSpells() const { return _failingSpells; }

  private:
    friend class UserSaveRule;
    bool _Write(bool ok);
    void _Saved(bool ok);

    int _depth = 0;
    bool _failed = false;
    bool _writeFailed = false;    // a write or the commit of the open rule was refused by the store
    bool _keepOnFailure = false;  // the outermost rule is a Load
    bool _failing = false;
    int _failingSpells = 0;
    std::optional<engine::SaveStore::Transaction> _transaction;
    std::vector<std::function<void()>> _undos;
    std::vector<std::function<void()>> _posts;
};

class UserSaveRule {
  public:
    // How an outermost rule that cannot save ends: Change undoes its memory changes and posts nothing;
    // Load (the start-up read, whose writes only repeat what was read) keeps memory and posts.
    enum class Kind { Change, Load };

    explicit UserSaveRule(UserSaveContext& context, Kind kind = Kind::Change);
    // Without Commit: the outermost rule is rolled back (store and memory) and its posts dropped;
    // an inner rule fails the outermost.
    ~UserSaveRule();
    UserSaveRule(const UserSaveRule&) = delete;
    UserSaveRule& operator=(const UserSaveRule&) = delete;

    // Ends the rule keeping its changes. Outermost: commits the store, then runs the posts; false (logged,
    // memory undone, nothing posted) when a write or the commit failed. Inner: false when the rule already
    // failed.
    bool Commit();

  private:
    bool _End(bool keep);

    UserSaveContext& _context;
    bool _ended = false;
};

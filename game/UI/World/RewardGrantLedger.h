#pragma once
// The grants a fly-in still owes: one entry per icon of a request, made when the
// request arrives. Each entry's callback runs exactly once: when its icon's fade
// ends, or, whatever cut the flight short (the screen closed, reopened or
// destroyed, icons returned all at once, an icon taken again mid-flight), when
// the ledger or the entry is flushed. Plain C++ (no engine objects), so it still
// works while its screen is being destroyed. Main thread only.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class RewardGrant {
  public:
    explicit RewardGrant(std::function<void()> onGrant) : _onGrant(std::move(onGrant)) {}
    // Runs the callback if it has not run yet; later calls do nothing.
    void Fire();
    bool Fired() const { return _fired; }

  private:
    std::function<void()> _onGrant;
    bool _fired = false;
};

using RewardGrantPtr = std::shared_ptr<RewardGrant>;

class RewardGrantLedger {
  public:
    // count entries with the callback (none for count <= 0 or no callback is still
    // count entries: a null callback grants nothing but is tracked alike).
    std::vector<RewardGrantPtr> Open(int count, const std::function<void()>& onGrant);
    // Fires every entry still owed, oldest first, and forgets them all. An entry
    // opened by a callback meanwhile is kept.
    void FlushAll();
    // Entries not fired yet.
    std::size_t PendingCount() const;

  private:
    void _Prune();

    std::vector<RewardGrantPtr> _grants;
};

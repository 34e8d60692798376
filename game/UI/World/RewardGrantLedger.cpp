#include "game/UI/World/RewardGrantLedger.h"

#include <algorithm>

void RewardGrant::Fire() {
    if (_fired) return;
    _fired = true;
    // Moved out first: the callback may drop the last reference to this grant.
    std::function<void()> onGrant = std::move(_onGrant);
    _onGrant = nullptr;
    if (onGrant) onGrant();
}

std::vector<RewardGrantPtr> RewardGrantLedger::Open(int count, const std::function<void()>& onGrant) {
    _Prune();
    std::vector<RewardGrantPtr> grants;
    if (count <= 0) return grants;
    grants.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) grants.push_back(std::make_shared<RewardGrant>(onGrant));
    _grants.insert(_grants.end(), grants.begin(), grants.end());
    return grants;
}

void RewardGrantLedger::FlushAll() {
    // Swapped out first: a callback may open new grants, which stay owed.
    std::vector<RewardGrantPtr> owed;
    owed.swap(_grants);
    for (const RewardGrantPtr& grant : owed) grant->Fire();
    _Prune();
}

std::size_t RewardGrantLedger::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_grants.begin(), _grants.end(), [](const RewardGrantPtr& g) { return !g->Fired(); }));
}

void RewardGrantLedger::_Prune() {
    _grants.erase(
        std::remove_if(_grants.begin(), _grants.end(), [](const RewardGrantPtr& g) { return g->Fired(); }),
        _grants.end());
}

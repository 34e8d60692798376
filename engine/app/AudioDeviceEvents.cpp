/*
 * Passes audio device changes to handlers kept in one shared map, called in the order they
 * subscribed. Subscribing returns a movable token that holds the handler's id, and resetting the
 * token removes the handler.
 */
#include "engine/app/AudioDeviceEvents.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Handlers {
    uint64_t nextId = 1;
    std::map<uint64_t, AudioDeviceEvents::Handler> byId;  // ordered: subscription order
};

Handlers& State() {
    static Handlers handlers;
    return handlers;
}

}  // namespace

AudioDeviceEvents::Subscription& AudioDeviceEvents::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void AudioDeviceEvents::Subscription::Reset() {
    // Ids start at 1, so 0 marks an empty token; zeroing it here makes a second Reset do nothing.
    if (_id != 0) State().byId.erase(std::exchange(_id, 0));
}

AudioDeviceEvents::Subscription AudioDeviceEvents::Subscribe(Handler handler) {
    Handlers& s = State();
    uint64_t id = s.nextId++;
    s.byId.emplace(id, std::move(handler));
    return Subscription(id);
}

void AudioDeviceEvents::Dispatch(const AudioDeviceChange& change) {
    Handlers& s = State();
    // The ids are collected first because a handler may change the map during the loop: one
    // removed meanwhile is skipped by the lookup, one added waits for the next dispatch.
    std::vector<uint64_t> ids;
    for (const auto& [id, handler] : s.byId) ids.push_back(id);
    for (uint64_t id : ids) {
        auto it = s.byId.find(id);
        if (it == s.byId.end() || !it->second) continue;
        Handler handler = it->second;  // a copy: the handler may unsubscribe itself
        handler(change);
    }
}

}  // namespace engine

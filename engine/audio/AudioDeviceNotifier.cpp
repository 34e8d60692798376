/*
 * Passes device-change flags from any thread to handlers that run inside Pump. One mutex guards
 * the queue, the subscribers and the token counter, and it is released before a handler or alive
 * test is called.
 */
#include "engine/audio/AudioDeviceNotifier.h"

#include <algorithm>

namespace engine {

int AudioDeviceNotifier::Subscribe(Handler handler, AliveTest isAlive) {
    std::lock_guard lock(_mutex);
    const int token = _nextToken++;
    _entries.push_back({token, std::move(handler), std::move(isAlive)});
    return token;
}

void AudioDeviceNotifier::Unsubscribe(int token) {
    std::lock_guard lock(_mutex);
    std::erase_if(_entries, [token](const Entry& e) { return e.token == token; });
}

void AudioDeviceNotifier::Post(bool deviceWasChanged) {
    std::lock_guard lock(_mutex);
    _queue.push_back(deviceWasChanged);
}

int AudioDeviceNotifier::pending() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_queue.size());
}

bool AudioDeviceNotifier::_IsSubscribed(int token) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [token](const Entry& e) { return e.token == token; });
}

int AudioDeviceNotifier::Pump() {
    std::deque<bool> queue;
    {
        std::lock_guard lock(_mutex);
        // Takes the whole queue at once: a handler that posts fills the new queue, which waits for
        // the next Pump, so this loop always has an end.
        queue.swap(_queue);
    }
    for (bool deviceWasChanged : queue) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(_mutex);
            // Copied anew for each notification, so a handler subscribed during the first of two
            // receives the second.
            snapshot = _entries;
        }
        // Handlers run without the lock held, so they may subscribe and unsubscribe.
        for (const Entry& e : snapshot) {
            // The copy may still hold an entry that an earlier handler has just removed.
            if (!_IsSubscribed(e.token)) continue;
            if (e.isAlive && !e.isAlive()) {
                Unsubscribe(e.token);
                continue;
            }
            e.handler(deviceWasChanged);
        }
    }
    return static_cast<int>(queue.size());
}

}  // namespace engine

#pragma once
// Carries "the audio output device changed" from whatever thread notices it
// to the main thread. Post queues a notification from any thread; Pump, called
// by the main thread once a frame, hands the queued ones to the subscribers in
// the order they were posted. Nothing is ever delivered outside Pump.
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class AudioDeviceNotifier {
  public:
    // Receives deviceWasChanged: true when the output device itself changed.
    using Handler = std::function<void(bool deviceWasChanged)>;
    // Tells whether the receiver of a handler still exists (capture a weak handle, never a raw this).
    using AliveTest = std::function<bool()>;

    // Adds a handler and returns its token (never 0). With isAlive, the handler is
    // skipped and dropped once isAlive returns false. Main thread.
    int Subscribe(Handler handler, AliveTest isAlive = {});
    // Removes a handler; harmless for an unknown or removed token. Safe inside a handler.
    void Unsubscribe(int token);
    // Queues one notification. Any thread.
    void Post(bool deviceWasChanged);
    // Delivers every notification queued so far; returns how many. Main thread.
    // Handlers subscribed during a delivery get the next one; one removed during
    // a delivery is not called again.
    int Pump();
    // Notifications queued and not yet delivered.
    int pending() const;

  private:
    struct Entry {
        int token;
        Handler handler;
        AliveTest isAlive;
    };
    bool _IsSubscribed(int token) const;

    mutable std::mutex _mutex;
    std::deque<bool> _queue;
    std::vector<Entry> _entries;
    int _nextToken = 1;
};

}  // namespace engine

#pragma once
// Audio devices coming and going (headphones plugged in, a USB card removed),
// forwarded by the shell on the main thread between frames. The mixer subscribes
// to reopen its device. A subscription is an RAII token: its handler is never
// called after the token is destroyed, so no handler outlives its receiver.
#include <cstdint>
#include <functional>

namespace engine {

struct AudioDeviceChange {
    bool added = true;         // false: removed
    bool capture = false;      // a recording device rather than an output
    uint32_t device = 0;       // SDL's index (added) or instance id (removed)
    uint32_t timestampMs = 0;  // SDL ticks when the platform noticed it (devices present at start-up
                               // are announced before the output opens and so are not changes)
};

class AudioDeviceEvents {
  public:
    using Handler = std::function<void(const AudioDeviceChange&)>;

    class Subscription {
      public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : _id(other._id) { other._id = 0; }
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        // Unsubscribes now; harmless when empty.
        void Reset();
        bool active() const { return _id != 0; }

      private:
        friend class AudioDeviceEvents;
        explicit Subscription(uint64_t id) : _id(id) {}
        uint64_t _id = 0;
    };

    // Calls handler for every later change until the returned token goes. Main thread only.
    [[nodiscard]] static Subscription Subscribe(Handler handler);
    // Sends one change to the handlers subscribed at the call, in subscription order; a handler
    // removed by an earlier one in the same dispatch is skipped. Main thread only (the shell).
    static void Dispatch(const AudioDeviceChange& change);
};

}  // namespace engine

#pragma once
// Local stand-in for the publisher's analytics SDK. Events are written as
// JSON lines to a file the app names (the save folder's "analytics.jsonl"),
// one object per line, flushed at once; like the log, each run has a file of
// its own and the last few runs before stay beside it (".1" the newest):
//   {"event":"game_started","level":3,"time":"2026-01-01T12:00:00Z"}
//   {"event":"game_finished","score":3,"time":"2026-01-01T12:30:00Z"}
// The time is the device clock in UTC (ISO 8601). Events sent before
// Initialize are kept and written when it succeeds, as a real SDK queues them.
// Thread-safe; callbacks run on the thread that calls Initialize (or
// SubscribeInitFinished), outside the SDK's lock.
#include <functional>
#include <string>

#include "engine/core/WeakCallback.h"

namespace engine {

class AnalyticsSdk {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Adds a listener to the init-finished event (ad consent, tracking
    // consent), raised by every successful Initialize. Once initialised, a new
    // listener is also called at once. Do not
    // capture a raw `this` in it: pass a weak handle and check it.
    static void SubscribeInitFinished(
        std::function<void(bool adConsent, bool trackingConsent)> onInitFinished);
    // The same for a weak listener: it is dropped once its receiver is gone, so
    // listeners of dead objects do not pile up across restarts.
    static void SubscribeInitFinished(const WeakCallback<bool, bool>& onInitFinished);
    // Listeners held (dead weak ones are dropped when a listener is added or the event is raised).
    static size_t listenerCount();
    // Starts the event file of this run (the files of the keepRuns runs before
    // move to outputPath.1 ... .<keepRuns>, older ones are deleted) and raises
    // init-finished. Returns false (and logs) when the file cannot be opened;
    // the SDK then stays uninitialised and keeps queuing. Called again, it
    // switches files.
    static bool Initialize(const std::string& outputPath, int keepRuns = 4);
    // Records the game-started event with the level number.
    static void GameStarted(int level);
    // Records the game-finished event with the score.
    static void GameFinished(int score);

    // True after a successful Initialize.
    static bool isInitialized();
    // Closes the file; later events queue again until the next Initialize.
    static void Shutdown();

    // Test hooks.
    // The consents the next Initialize reports (both false by default: the
    // stand-in shows no consent screen, so nothing is assumed granted).
    static void SetSimulatedConsent(bool adConsent, bool trackingConsent);
    // Shutdown, and forgets listeners, queued events and simulated consent.
    static void Reset();
};

}  // namespace engine

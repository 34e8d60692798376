/*
 * Turns game events into JSON lines and sends them either to an open file or, while there is none,
 * to an in-memory queue that a successful Initialize drains. One mutex-guarded state object holds
 * the file, the queue, the listeners and the consents, and its file pointer doubles as the
 * initialised flag. Listeners are copied out under the lock and called after it is released, so a
 * callback may itself send events or subscribe without deadlocking.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/RunFiles.h"
#include "engine/sdk/JsonText.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

// Events kept before Initialize; beyond this the oldest are dropped.
constexpr size_t kMaxQueued = 1000;

using InitListener = std::function<void(bool, bool)>;

struct Listener {
    InitListener call;
    std::function<bool()> alive;  // empty: a plain function, kept for good
    // Runs with the state mutex held, so the alive check must not call back into AnalyticsSdk:
    // std::mutex is not recursive.
    bool Dead() const { return alive && !alive(); }
};

struct AnalyticsState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool adConsent = false;
    bool trackingConsent = false;
    std::vector<Listener> listeners;
    std::vector<std::string> queued;
    bool warnedDrop = false;

    ~AnalyticsState() {
        if (file) std::fclose(file);
    }
};

AnalyticsState& State() {
    // Built on first use, thread-safely; its destructor closes a file still open at process exit.
    static AnalyticsState state;
    return state;
}

std::string UtcText() {
    DateTime t = SystemClock::UtcNow();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", t.year(), t.month(), t.day(), t.hour(),
                       t.minute(), t.second());
}

bool WriteLine(std::FILE* file, const std::string& line) {
    return std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fputc('\n', file) != EOF &&
           std::fflush(file) == 0;
}

// The line, time included, is built before the lock is taken, so a queued event keeps the time it
// was sent, not the time it reached the file.
void Record(std::string_view event, std::string_view numberName, int number) {
    std::string line = fmt::format("{{\"event\":{},{}:{},\"time\":{}}}", JsonText::Quote(event),
                                   JsonText::Quote(numberName), number, JsonText::Quote(UtcText()));
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        if (!WriteLine(s.file, line)) Log::Errorf("AnalyticsSdk: cannot write the {} event", event);
        return;
    }
    // With 1000 lines held, the next event erases the first and the size stays at 1000. The
    // warning comes once, until Reset rearms it.
    if (s.queued.size() >= kMaxQueued) {
        s.queued.erase(s.queued.begin());
        if (!s.warnedDrop) Log::Warning("AnalyticsSdk: not initialised; dropping the oldest queued events");
        s.warnedDrop = true;
    }
    s.queued.push_back(std::move(line));
}

}  // namespace

namespace {

void Subscribe(Listener listener) {
    AnalyticsState& s = State();
    bool ad = false, tracking = false;
    InitListener now;
    {
        std::lock_guard lock(s.mutex);
        std::erase_if(s.listeners, [](const Listener& l) { return l.Dead(); });
        s.listeners.push_back(std::move(listener));  // kept: a later Initialize raises the event again
        if (!s.file) return;
        // Copied because the call happens after unlocking, when another thread may grow or clear
        // the vector.
        now = s.listeners.back().call;
        ad = s.adConsent;
        tracking = s.trackingConsent;
    }
    now(ad, tracking);
}

}  // namespace

void AnalyticsSdk::SubscribeInitFinished(
    std::function<void(bool adConsent, bool trackingConsent)> onInitFinished) {
    if (!onInitFinished) return;
    Subscribe({std::move(onInitFinished), nullptr});
}

void AnalyticsSdk::SubscribeInitFinished(const WeakCallback<bool, bool>& onInitFinished) {
    if (!onInitFinished.isBound()) return;
    // Each lambda holds its own copy of the weak callback: one delivers the event, the other lets
    // the listener be pruned.
    Subscribe({[cb = onInitFinished](bool ad, bool tracking) { cb(ad, tracking); },
               [cb = onInitFinished] { return cb.IsAlive(); }});
}

size_t AnalyticsSdk::listenerCount() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.listeners.size();
}

bool AnalyticsSdk::Initialize(const std::string& outputPath, int keepRuns) {
    AnalyticsState& s = State();
    std::vector<Listener> listeners;
    bool ad = false, tracking = false;
    {
        std::lock_guard lock(s.mutex);
        // The old file is closed before the run files are moved, as outputPath may name that same
        // file. If opening then fails, the SDK is left uninitialised even if it was running
        // before.
        if (s.file) std::fclose(s.file);
        s.file = nullptr;
        KeepRunFiles(outputPath, keepRuns);
        std::FILE* file = std::fopen(outputPath.c_str(), "wb");
        if (!file) {
            Log::Errorf("AnalyticsSdk: cannot open {}; events stay queued", outputPath);
            return false;
        }
        s.file = file;
        // Queued lines go out under the same lock that publishes the file, so no newer event can
        // get ahead of them.
        for (const std::string& line : s.queued) {
            if (!WriteLine(file, line)) Log::Error("AnalyticsSdk: cannot write a queued event");
        }
        s.queued.clear();
        std::erase_if(s.listeners, [](const Listener& l) { return l.Dead(); });
        listeners = s.listeners;
        ad = s.adConsent;
        tracking = s.trackingConsent;
        Log::Infof("AnalyticsSdk: initialised; events go to {}", outputPath);
    }
    for (const Listener& listener : listeners) listener.call(ad, tracking);
    return true;
}

void AnalyticsSdk::GameStarted(int level) {
    Record("game_started", "level", level);
}

void AnalyticsSdk::GameFinished(int score) {
    Record("game_finished", "score", score);
}

bool AnalyticsSdk::isInitialized() {
    std::lock_guard lock(State().mutex);
    return State().file != nullptr;
}

// Listeners and consents survive, so a later Initialize calls the same listeners again.
void AnalyticsSdk::Shutdown() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

// Only stores the values; listeners already called are not told of the change.
void AnalyticsSdk::SetSimulatedConsent(bool adConsent, bool trackingConsent) {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    s.adConsent = adConsent;
    s.trackingConsent = trackingConsent;
}

void AnalyticsSdk::Reset() {
    AnalyticsState& s = State();
    std::lock_guard lock(s.mutex);
    // Closes the file here instead of calling Shutdown, which would lock the mutex a second time.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.adConsent = false;
    s.trackingConsent = false;
    s.listeners.clear();
    s.queued.clear();
    s.warnedDrop = false;
}

}  // namespace engine

/*
 * Keeps one process-wide state behind a mutex and delays callbacks until the main loop asks for
 * them. Init and SimulateGameShown only store or queue; Pump takes the pending work under the
 * lock, releases it, then runs the callbacks. Reset drops work that no Pump has taken yet.
 */
#include "engine/sdk/SocialSdk.h"

#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct SocialState {
    std::mutex mutex;
    bool initialized = false;
    bool initPending = false;
    bool failInit = false;
    int activations = 0;
    std::function<void()> onInitComplete;
    std::function<void(bool)> onHideGame;
    std::vector<bool> shownReports;
};

SocialState& State() {
    static SocialState state;
    return state;
}

}  // namespace

bool SocialSdk::isInitialized() {
    std::lock_guard lock(State().mutex);
    return State().initialized;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) {
    SocialState& s = State();
    std::lock_guard lock(s.mutex);
    s.onInitComplete = std::move(onInitComplete);
    s.onHideGame = std::move(onHideGame);
    // Just a flag, so two Init calls before one Pump give a single completion, with the newer
    // callbacks.
    s.initPending = true;
    Log::Info("SocialSdk: initialising");
}

void SocialSdk::ActivateApp() {
    SocialState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) {
        Log::Warning("SocialSdk: ActivateApp called before initialisation; ignored");
        return;
    }
    ++s.activations;
    Log::Info("SocialSdk: app activated");
}

void SocialSdk::Pump() {
    SocialState& s = State();
    std::function<void()> onInit;
    std::function<void(bool)> onHide;
    std::vector<bool> reports;
    {
        std::lock_guard lock(s.mutex);
        if (s.initPending) {
            s.initPending = false;
            // Once initialised, the SDK stays so: a repeated Init with failInit set still ends as
            // initialised.
            s.initialized = s.initialized || !s.failInit;
            Log::Info(s.initialized ? "SocialSdk: initialised" : "SocialSdk: initialisation failed");
            // Copied, not moved or referenced, so a callback that calls Init or Reset can replace
            // the stored one without destroying the one now running.
            onInit = s.onInitComplete;
        }
        // The swap empties the queue, so a report made from inside a callback waits for the next
        // Pump.
        reports.swap(s.shownReports);
        if (!reports.empty()) onHide = s.onHideGame;
    }
    // Called outside the lock: the callbacks call back into the SDK.
    if (onInit) onInit();
    for (bool shown : reports) {
        if (onHide) onHide(shown);
    }
}

void SocialSdk::SimulateGameShown(bool isGameShown) {
    SocialState& s = State();
    std::lock_guard lock(s.mutex);
    // Depends on a registered callback, not on completed initialisation, so reports can be queued
    // between Init and its Pump.
    if (!s.onHideGame) {
        Log::Warning("SocialSdk: no hide-game callback registered; report dropped");
        return;
    }
    s.shownReports.push_back(isGameShown);
    Log::Infof("SocialSdk: game {}", isGameShown ? "shown" : "hidden");
}

void SocialSdk::SimulateInitFailure(bool fail) {
    std::lock_guard lock(State().mutex);
    State().failInit = fail;
}

int SocialSdk::activationCount() {
    std::lock_guard lock(State().mutex);
    return State().activations;
}

void SocialSdk::Reset() {
    SocialState& s = State();
    std::lock_guard lock(s.mutex);
    s.initialized = false;
    s.initPending = false;
    s.failInit = false;
    s.activations = 0;
    s.onInitComplete = nullptr;
    s.onHideGame = nullptr;
    s.shownReports.clear();
}

}  // namespace engine

#pragma once
// Local stand-in for the social-network SDK. It keeps the real one's shape:
// initialisation completes later (on the next Pump, i.e. the next frame) and
// the SDK may hide the game behind its own screens, reported through the
// hide-game callback. Nothing leaves the machine; every call is logged.
//
// Callbacks run on the main thread, from Pump, never while the caller of Init
// is still inside Init. Callers must not capture a raw `this` in them: pass a
// weak handle and check it. Everything is static, as in the real SDK.
#include <functional>

namespace engine {

class SocialSdk {
  public:
    // True once an initialisation has completed.
    static bool isInitialized();
    // Starts initialising. onInitComplete runs on the next Pump (also when the
    // initialisation failed: check IsInitialized there). onHideGame(isGameShown)
    // runs whenever the SDK hides (false) or shows again (true) the game.
    // Calling it again replaces both callbacks and completes once more.
    static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
    // Reports that the app was opened. Before initialisation it does nothing but log a warning.
    static void ActivateApp();

    // Called by the engine's main loop once per frame: completes a pending
    // initialisation, then delivers hide and show reports in the order made.
    static void Pump();

    // Test and script hooks.
    // Queues a hide (false) or show (true) of the game for the next Pump;
    // dropped with a warning while no hide-game callback is registered.
    static void SimulateGameShown(bool isGameShown);
    // Makes later initialisations fail (the callback still runs, IsInitialized stays false).
    static void SimulateInitFailure(bool fail);
    // How many times ActivateApp took effect.
    static int activationCount();
    // Forgets everything: not initialised, no callbacks, nothing queued.
    static void Reset();
};

}  // namespace engine

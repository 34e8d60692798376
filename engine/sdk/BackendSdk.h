#pragma once
// Local stand-in for the mobile back-end SDK. Like the real one, its
// dependency check runs in the background and calls its continuation on a
// worker thread; the continuation must therefore touch only thread-safe state.
// Events are logged, not sent. Everything is static, as in the real SDK.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// A handle to the SDK's app object: empty (invalid) by default.
struct BackendApp {
    int id = 0;
    bool isValid() const { return id != 0; }
    friend bool operator==(BackendApp, BackendApp) = default;
};

class BackendSdk {
  public:
    // Starts the check on a new worker thread and returns at once; the worker
    // calls continuation(status) when done. An exception it throws is logged
    // and swallowed. Workers are joined by Shutdown (and at process exit).
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // The default app's handle (always valid in the stand-in). Thread-safe.
    static BackendApp defaultApp();
    // Records and logs an analytics event by name. Thread-safe.
    static void LogEvent(const std::string& name);

    // Waits for every running check. Call from the main thread at shutdown
    // (never from a continuation); the SDK stays usable afterwards.
    static void Shutdown();

    // Test hooks.
    // The outcome later checks report (Available by default).
    static void SetSimulatedStatus(DependencyStatus status);
    // The names passed to LogEvent, oldest first.
    static std::vector<std::string> loggedEvents();
    // Shutdown, then back to the first state.
    static void Reset();
};

// A short English name of the status, for logs.
const char* DependencyStatusName(DependencyStatus status);

}  // namespace engine

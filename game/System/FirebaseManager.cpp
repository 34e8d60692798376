/*
 * Starts the SDK's dependency check and shares the resulting app handle between threads through a
 * mutex-guarded slot.
 */
#include "game/System/FirebaseManager.h"

void FirebaseManager::Start() {
    // The callback holds only a weak pointer, so a late result is dropped once the slot is gone.
    std::weak_ptr<AppSlot> slot = _app;
    engine::BackendSdk::CheckAndFixDependenciesAsync([slot](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) return;
        if (std::shared_ptr<AppSlot> app = slot.lock()) {
            std::lock_guard lock(app->mutex);
            app->app = engine::BackendSdk::defaultApp();
        }
    });
}

engine::BackendApp FirebaseManager::App() const {
    std::lock_guard lock(_app->mutex);
    return _app->app;
}

void FirebaseManager::LogEvent(const std::string& eventName) {
    engine::BackendSdk::LogEvent(eventName);
}

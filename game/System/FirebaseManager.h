#pragma once
// Starts the mobile back-end SDK when its scene starts: has it check and fix its
// dependencies, and keeps the SDK's app handle once they are available. The
// check's continuation runs on a worker thread, possibly after this manager is
// gone, so the handle lives in a shared slot that the continuation keeps.
#include <memory>
#include <mutex>
#include <string>

#include "engine/sdk/BackendSdk.h"
#include "game/System/Singleton.h"

class FirebaseManager : public BasePlatform::Pattern::SingletonMB<FirebaseManager> {
  public:
    // The SDK's app handle: empty until the dependency check reported them available. Any thread.
    engine::BackendApp App() const;
    // Passes the event name to the SDK's analytics call (nothing in the game calls it).
    void LogEvent(const std::string& eventName);

  protected:
    void Start() override;

  private:
    struct AppSlot {
        std::mutex mutex;
        engine::BackendApp app;
    };
    std::shared_ptr<AppSlot> _app = std::make_shared<AppSlot>();
};

#pragma once
// The handle of an asynchronous catalog call (initialise, check for updates,
// update). It wraps an engine AsyncOperation that completes on the main thread
// at a frame boundary, and carries the call's result once done. Copies share one
// result. A timed task awaits it directly: `co_await op;`.
#include <memory>
#include <string>
#include <vector>

#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"

namespace engine {

class CatalogOperation {
  public:
    // An empty handle: done, not succeeded.
    CatalogOperation();

    // The engine operation (owned by the Engine); nullptr when there was no Engine.
    AsyncOperation* operation() const { return _state->operation.get(); }
    bool isDone() const { return _state->done; }
    // Only meaningful once done: the call did what it was asked.
    bool succeeded() const { return _state->done && _state->ok; }
    // Check: the ids of the catalogs that have updates. Update: the ids updated.
    const std::vector<std::string>& catalogIds() const { return _state->catalogIds; }
    // Why it failed (empty on success).
    const std::string& error() const { return _state->error; }

    WaitAsync operator co_await() const { return WaitAsync(_state->operation.get()); }

    // Producer side (the catalog): a pending handle on op, and its completion.
    static CatalogOperation Pending(AsyncOperation* op);
    // A handle that is already done and failed (no Engine to run it on).
    static CatalogOperation Failed(std::string error);
    // Records the result, then completes the engine operation (its callbacks run).
    void Finish(bool ok, std::vector<std::string> catalogIds, std::string error) const;

  private:
    struct State {
        std::shared_ptr<AsyncOperation> operation;  // kept for as long as a handle is
        bool done = false;
        bool ok = false;
        std::vector<std::string> catalogIds;
        std::string error;
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine

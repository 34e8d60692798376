#pragma once
// A long-running operation that completes in some later frame (scene loads and
// unloads, freeing assets, anything another module wants to report). Operations
// are owned by the current Engine and stay valid until it is torn down, so a raw
// AsyncOperation* may be kept and polled. A timed task can wait for one:
// `co_await op;` (pointer) or `co_await *op;`.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
  public:
    // A new pending operation owned by the current Engine (nullptr without one).
    static AsyncOperation* Create();

    bool isDone() const { return _done; }
    // 0..1; 1 once done.
    float progress() const { return _done ? 1.0f : _progress; }

    // Called once when the operation completes, in the order added; a callback
    // added after completion runs at once. Callbacks are held until they ran.
    void AddCompleted(std::function<void(AsyncOperation*)> callback);

    // Producer side: report progress (clamped to [0, 1), ignored once done).
    void SetProgress(float progress);
    // Producer side: marks done and runs the completion callbacks. Once only.
    void Complete();

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

  private:
    bool _done = false;
    float _progress = 0.0f;
    std::vector<std::function<void(AsyncOperation*)>> _completed;
};

}  // namespace engine

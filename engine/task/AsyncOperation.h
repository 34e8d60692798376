#pragma once
// A long-running operation that completes in some later frame (scene loads and
// unloads, freeing assets, anything another module wants to report). Operations
// are owned by the current Engine. A finished one is freed at the end of the frame
// after the one it finished in, so a raw AsyncOperation* may be polled once a frame
// until it is done (a task waiting for it holds it); to keep one longer, hold the
// shared pointer from Keep(). A timed task can wait for one: `co_await op;`
// (pointer) or `co_await *op;`.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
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

    // Shared ownership that keeps the operation valid past its release by the Engine; empty for
    // an operation not made by an Engine.
    std::shared_ptr<AsyncOperation> Keep() { return weak_from_this().lock(); }

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

  private:
    friend class Engine;
    bool _released = false;  // done and seen so by one frame end: freed at the next when unheld
    bool _done = false;
    float _progress = 0.0f;
    std::vector<std::function<void(AsyncOperation*)>> _completed;
};

}  // namespace engine

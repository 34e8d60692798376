#pragma once
// Timed tasks: C++20 coroutines driven once per frame by the Engine.
//
//   engine::Task Fever::_Run(float seconds) {        // member function, parameters by value
//       co_await engine::WaitSeconds(seconds);         // scaled time
//       co_await engine::NextFrame();
//       co_await _FadeOut(0.5f);                       // nested task: runs at once, resumes us when done
//       co_await engine::WaitUntil([ref = engine::Ref<Fever>(this)] { return !ref || ref->_ready; });
//   }
//   _handle = StartTask(_Run(3.0f));                   // Behaviour::StartTask
//
// A Task is lazy (it does nothing until started or awaited) and move-only. The
// scheduler owns started task frames; a Task dropped without being started frees
// its frame. Waits (see the frame order in Engine.h):
// - NextFrame(): resumes in the next frame's task step.
// - WaitSeconds(n) / WaitRealSeconds(n): scaled / real time; due when the time
//   elapsed since the wait began is >= n − 0.0001 s (a wait of 0 lasts one frame).
//   Scaled waits stand still while the time scale is 0.
// - EndOfFrame(): after rendering in this frame if begun before that step, else in the next.
// - WaitUntil(predicate), WaitPoll(poll object): tested when awaited (no suspension
//   when already met), then once per frame in the task step.
// - an AsyncOperation* (or AsyncOperation&): resumes once it is done (at once if it already is).
// - another Task: starts it at once; resumes here when it returns.
// No wait begun in frame F resumes in F, except an end-of-frame wait begun before step 8.
//
// C++ traps: a capturing lambda used as a coroutine dangles once the lambda object
// dies, and reference parameters dangle once the caller returns. Write tasks as
// member or free functions taking parameters by value; reach the owner through
// `this` or a Ref. An exception escaping a task ends it with a log line.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/task/AsyncOperation.h"

namespace engine {

// A custom wait object: the task waits while keepWaiting() returns true.
class PollWait {
  public:
    virtual ~PollWait() = default;
    virtual bool keepWaiting() = 0;
};

namespace detail {
enum class WaitKind { NextFrame, Seconds, RealSeconds, EndOfFrame, Predicate, Poll, Async };
struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<PollWait> poll;
    AsyncOperation* operation = nullptr;
    std::shared_ptr<AsyncOperation> keep;  // holds the operation while the task waits for it

    static WaitSpec Of(WaitKind k, double s = 0.0) {
        WaitSpec w;
        w.kind = k;
        w.seconds = s;
        return w;
    }
};
// Records the wait of the running task (h is the innermost coroutine to resume).
// Returns false (do not suspend) when no scheduled task is running.
bool ParkRunningTask(std::coroutine_handle<> h, WaitSpec spec);
// Logs an exception that ended a task.
void LogTaskException(const std::exception_ptr& e);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const {
        return detail::ParkRunningTask(h, detail::WaitSpec::Of(detail::WaitKind::NextFrame));
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const {
        return detail::ParkRunningTask(h, detail::WaitSpec::Of(detail::WaitKind::Seconds, seconds));
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const {
        return detail::ParkRunningTask(h, detail::WaitSpec::Of(detail::WaitKind::RealSeconds, seconds));
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) const {
        return detail::ParkRunningTask(h, detail::WaitSpec::Of(detail::WaitKind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    bool await_suspend(std::coroutine_handle<> h) {
        auto w = detail::WaitSpec::Of(detail::WaitKind::Predicate);
        w.predicate = std::move(predicate);
        return detail::ParkRunningTask(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct WaitPoll {
    explicit WaitPoll(std::shared_ptr<PollWait> p) : poll(std::move(p)) {}
    std::shared_ptr<PollWait> poll;
    bool await_ready() const { return !poll || !poll->keepWaiting(); }
    bool await_suspend(std::coroutine_handle<> h) {
        auto w = detail::WaitSpec::Of(detail::WaitKind::Poll);
        w.poll = std::move(poll);
        return detail::ParkRunningTask(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

struct WaitAsync {
    explicit WaitAsync(AsyncOperation* op) : operation(op) {}
    AsyncOperation* operation;
    bool await_ready() const { return operation == nullptr || operation->isDone(); }
    bool await_suspend(std::coroutine_handle<> h) const {
        auto w = detail::WaitSpec::Of(detail::WaitKind::Async);
        w.operation = operation;
        return detail::ParkRunningTask(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

inline WaitAsync operator co_await(AsyncOperation& op) {
    return WaitAsync(&op);
}

class [[nodiscard]] Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) const noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if nested
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }

        // `co_await op` with an AsyncOperation*; everything else passes through.
        WaitAsync await_transform(AsyncOperation* op) const { return WaitAsync(op); }
        template <class A>
        A&& await_transform(A&& awaitable) const noexcept {
            return std::forward<A>(awaitable);
        }
    };

    // Awaiting a nested task: start it now, resume the parent when it returns.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) const noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    // Owns the nested task for the duration of the await (`co_await Sub()`).
    struct OwningAwaiter;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            _Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { _Destroy(); }

    // Holds a coroutine frame (not moved from).
    bool valid() const { return static_cast<bool>(_handle); }
    // The coroutine ran to its end.
    bool done() const { return _handle && _handle.done(); }

    OwningAwaiter operator co_await() &&;
    Awaiter operator co_await() & { return Awaiter{_handle}; }

    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    explicit Task(Handle h) : _handle(h) {}
    void _Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct Task::OwningAwaiter : Task::Awaiter {
    explicit OwningAwaiter(Task t) : Awaiter{t._handle}, task(std::move(t)) {}
    Task task;
};

inline Task::OwningAwaiter Task::operator co_await() && {
    return OwningAwaiter(std::move(*this));
}

}  // namespace engine

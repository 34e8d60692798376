/*
 * Runs timed tasks kept in reusable slots. Start takes over a coroutine frame and resumes it at
 * once; when the task reaches an engine wait, Park records that wait in the current slot and
 * queues an entry for it. ResumeDue and ResumeEndOfFrame work through those entries and hand the
 * due ones back to _Resume, which frees the slot once the task has ended or was stopped. Stopping
 * a task leaves its entry queued, so a slot's generation and wait number must be checked before an
 * entry is used.
 */
#include "engine/task/TaskScheduler.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/log/Log.h"
#include "engine/task/AsyncOperation.h"
#include "engine/time/FrameClock.h"

namespace engine {

TaskScheduler* TaskScheduler::_running = nullptr;

namespace {
// A seconds wait is due a hair early, so float steps land on the frame a person expects.
constexpr double kDueSlack = 0.0001;
}  // namespace

bool detail::ParkRunningTask(std::coroutine_handle<> h, WaitSpec spec) {
    TaskScheduler* s = TaskScheduler::Running();
    if (s == nullptr) {
        Log::Error("A task wait was awaited outside a task started with StartTask; it does not wait");
        return false;
    }
    return s->Park(h, std::move(spec));
}

void detail::LogTaskException(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Errorf("A timed task ended with an exception: {}", ex.what());
    } catch (...) {
        Log::Error("A timed task ended with an exception");
    }
}

bool TaskHandle::IsRunning() const {
    Engine* e = Engine::Current();
    return e != nullptr && e->tasks().IsRunning(*this);
}

TaskScheduler::TaskScheduler(const FrameClock& clock) : _clock(clock) {
    // Slot 0 is a placeholder that is never handed out, because an empty handle also carries slot
    // 0.
    _slots.resize(1);
}

TaskScheduler::~TaskScheduler() {
    DestroyAll();
}

bool TaskScheduler::_Valid(uint32_t slot, uint32_t generation) const {
    return slot != 0 && slot < _slots.size() && _slots[slot].used && _slots[slot].generation == generation;
}

TaskHandle TaskScheduler::Start(Behaviour* owner, Task task) {
    if (!task.valid() || task.done()) return {};
    uint32_t idx;
    if (!_freeSlots.empty()) {
        idx = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        idx = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& s = _slots[idx];
    s.used = true;
    s.stopped = false;
    s.waiting = false;
    s.root = task.Release();
    s.resumePoint = {};
    s.owner = owner;
    ++_live;
    if (owner != nullptr) ++owner->_taskCount;
    // Built before the first resume: a task that ends without waiting frees its slot there and
    // raises the generation, so the caller then gets a handle that is already stale.
    TaskHandle handle(idx, s.generation);
    _Resume(idx);
    return handle;
}

void TaskScheduler::_Resume(uint32_t idx) {
    // Resumes can nest. If the task in slot 3 starts one in slot 5, _current must return to 3
    // afterwards, or the next wait of the first task would be parked in the wrong slot.
    TaskScheduler* outerRunning = _running;
    uint32_t outerCurrent = _current;
    _running = this;
    _current = idx;
    {
        Slot& s = _slots[idx];
        s.running = true;
        s.waiting = false;
        // A parked task continues at its innermost nested coroutine; on the first run there is no
        // such point, so the root starts.
        std::coroutine_handle<> point = s.resumePoint ? s.resumePoint : std::coroutine_handle<>(s.root);
        s.resumePoint = {};
        point.resume();  // may start tasks: _slots can grow, so no reference survives this line
    }
    _running = outerRunning;
    _current = outerCurrent;
    Slot& s = _slots[idx];
    s.running = false;
    // Tested before the stopped flag, so an exception from a task that was stopped while running
    // is still logged.
    if (s.root.done()) {
        if (s.root.promise().exception) detail::LogTaskException(s.root.promise().exception);
        _Free(idx);
    } else if (s.stopped) {
        _Free(idx);
    } else if (!s.waiting) {
        Log::Error("A timed task suspended on something that is not an engine wait; it is stopped");
        _Free(idx);
    }
}

bool TaskScheduler::Park(std::coroutine_handle<> h, detail::WaitSpec spec) {
    if (_current == UINT32_MAX || !_slots[_current].used) return false;
    Slot& s = _slots[_current];
    s.resumePoint = h;
    s.wait = std::move(spec);
    s.waiting = true;
    s.waitFrame = _clock.frameCount();
    // A new number for each wait lets an entry left from an earlier wait of the same task be told
    // apart from the current one.
    s.waitSeq = ++_seq;
    if (s.wait.kind == detail::WaitKind::Async && s.wait.operation) s.wait.keep = s.wait.operation->Keep();
    if (s.wait.kind == detail::WaitKind::Seconds) s.waitStart = _clock.time();
    if (s.wait.kind == detail::WaitKind::RealSeconds) s.waitStart = _clock.realtime();
    Entry e{_current, s.generation, s.waitSeq};
    if (s.wait.kind == detail::WaitKind::EndOfFrame)
        _endOfFrame.push_back(e);
    else
        _waiting.push_back(e);
    return true;
}

void TaskScheduler::_Free(uint32_t idx) {
    Slot& s = _slots[idx];
    Task::Handle root = s.root;
    // Moved to a local so that whatever the wait holds is released on return, after the slot has
    // been reset and the frame destroyed.
    detail::WaitSpec wait = std::move(s.wait);
    Behaviour* owner = s.owner;
    s.used = false;
    s.running = false;
    s.stopped = false;
    s.waiting = false;
    s.root = {};
    s.resumePoint = {};
    s.owner = nullptr;
    s.wait = {};
    // Raising the generation makes old handles and queue entries stale. Zero is skipped on
    // wrap-around because it marks an empty handle.
    if (++s.generation == 0) s.generation = 1;
    _freeSlots.push_back(idx);
    --_live;
    if (owner != nullptr) --owner->_taskCount;
    // Destroyed last: the frame's locals may start or stop tasks as they go.
    if (root) root.destroy();
}

void TaskScheduler::_StopSlot(uint32_t idx) {
    Slot& s = _slots[idx];
    if (!s.used) return;
    s.stopped = true;
    // A frame that is still executing cannot be destroyed, so a running task is only flagged here
    // and _Resume frees it when control comes back.
    if (!s.running) _Free(idx);
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    if (_Valid(handle.slot(), handle.generation())) _StopSlot(handle.slot());
}

void TaskScheduler::StopOwner(const Behaviour* owner) {
    if (owner == nullptr || owner->_taskCount == 0) return;
    // Handles are gathered first because freeing a frame can start or stop other tasks; Stop
    // ignores those gone stale by then.
    std::vector<TaskHandle> mine;
    for (uint32_t i = 1; i < _slots.size(); ++i)
        if (_slots[i].used && _slots[i].owner == owner && !_slots[i].stopped)
            mine.push_back(TaskHandle(i, _slots[i].generation));
    for (const TaskHandle& h : mine) Stop(h);
}

bool TaskScheduler::IsRunning(const TaskHandle& handle) const {
    return _Valid(handle.slot(), handle.generation()) && !_slots[handle.slot()].stopped;
}

bool TaskScheduler::_IsMet(const Slot& s) const {
    switch (s.wait.kind) {
        case detail::WaitKind::NextFrame:
            return true;
        case detail::WaitKind::Seconds:
            // With the slack, a 0.5 s wait is met at 0.49995 s elapsed, since the limit is 0.4999.
            return _clock.time() - s.waitStart >= s.wait.seconds - kDueSlack;
        case detail::WaitKind::RealSeconds:
            return _clock.realtime() - s.waitStart >= s.wait.seconds - kDueSlack;
        case detail::WaitKind::Async:
            return s.wait.operation == nullptr || s.wait.operation->isDone();
        case detail::WaitKind::EndOfFrame:
            return true;
        case detail::WaitKind::Predicate:
        case detail::WaitKind::Poll:
            break;
    }
    return false;
}

void TaskScheduler::ResumeDue() {
    int64_t frame = _clock.frameCount();
    std::vector<Entry> pending;
    // Resumed tasks park into the emptied _waiting, so the list being walked does not change under
    // the loop.
    pending.swap(_waiting);
    std::vector<Entry> kept;
    for (const Entry& e : pending) {
        // Tells whether the entry still describes the slot's present wait. It is asked again after
        // game code has run, since that code may have stopped this very task.
        auto current = [&] {
            if (!_Valid(e.slot, e.generation)) return false;
            const Slot& s = _slots[e.slot];
            return s.waiting && s.waitSeq == e.seq && !s.stopped;
        };
        if (!current()) continue;
        // A wait begun in frame 7 is first tested in frame 8, even if its condition already holds.
        if (_slots[e.slot].waitFrame >= frame) {
            kept.push_back(e);
            continue;
        }
        bool met;
        detail::WaitKind kind = _slots[e.slot].wait.kind;
        if (kind == detail::WaitKind::Predicate || kind == detail::WaitKind::Poll) {
            // Copies: the test is game code and may start or stop tasks.
            auto predicate = _slots[e.slot].wait.predicate;
            auto poll = _slots[e.slot].wait.poll;
            try {
                met = kind == detail::WaitKind::Predicate ? (!predicate || predicate())
                                                          : (!poll || !poll->keepWaiting());
            } catch (...) {
                LogCurrentException("A timed task's wait condition (the task is stopped)");
                if (current()) _StopSlot(e.slot);
                continue;
            }
            if (!current()) continue;
        } else {
            met = _IsMet(_slots[e.slot]);
        }
        if (!met) {
            kept.push_back(e);
            continue;
        }
        const Behaviour* owner = _slots[e.slot].owner;
        // Checked just before resuming, so a task does not continue on behalf of a destroyed
        // owner.
        if (owner != nullptr && owner->isDestroyed()) {
            _StopSlot(e.slot);
            continue;
        }
        _Resume(e.slot);
    }
    // Waits begun during this step were appended to _waiting; they come after the kept ones.
    kept.insert(kept.end(), _waiting.begin(), _waiting.end());
    _waiting.swap(kept);
}

void TaskScheduler::ResumeEndOfFrame() {
    std::vector<Entry> pending;
    // A task that awaits the end of frame again while being resumed lands in the emptied queue and
    // waits for the next call, so this loop ends.
    pending.swap(_endOfFrame);
    for (const Entry& e : pending) {
        if (!_Valid(e.slot, e.generation)) continue;
        const Slot& s = _slots[e.slot];
        if (!s.waiting || s.waitSeq != e.seq || s.stopped) continue;
        _Resume(e.slot);
    }
}

void TaskScheduler::CollectDeadOwners() {
    for (uint32_t i = 1; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        // Running tasks are passed over because their frames are still on the call stack; a later
        // call can collect them.
        if (s.used && !s.running && s.owner != nullptr && s.owner->isDestroyed()) _Free(i);
    }
}

void TaskScheduler::DestroyAll() {
    // Frame destructors may start tasks; repeat a bounded number of times.
    for (int round = 0; round < 16 && _live > 0; ++round)
        for (uint32_t i = 1; i < _slots.size(); ++i)
            if (_slots[i].used && !_slots[i].running) _Free(i);
    _waiting.clear();
    _endOfFrame.clear();
}

}  // namespace engine

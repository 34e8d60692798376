#pragma once
// A handle to a started timed task: {slot, generation} in the scheduler's slot
// map, so a handle to a finished task is simply stale (never another task).
#include <cstdint>

namespace engine {

class TaskHandle {
  public:
    TaskHandle() = default;

    // Never pointed at a task (StartTask on an inactive object, or after StopTask).
    bool empty() const { return _generation == 0; }
    // Not empty (it may have finished: see IsRunning).
    explicit operator bool() const { return !empty(); }
    // The task exists and has not finished or been stopped (needs the current Engine).
    bool IsRunning() const;
    void Reset() {
        _slot = 0;
        _generation = 0;
    }

    uint32_t slot() const { return _slot; }
    uint32_t generation() const { return _generation; }
    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }

  private:
    friend class TaskScheduler;
    TaskHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

}  // namespace engine

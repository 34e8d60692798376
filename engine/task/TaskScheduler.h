#pragma once
// The scheduler behind Behaviour::StartTask: owns every started task frame in a
// slot map ({slot, generation} handles), records waits in the order they began
// and resumes them at the frame's task step (step 5) or end-of-frame step (8).
// Stopping sets a flag: an idle frame is destroyed at once, the running one when
// it next suspends or returns. Owned by the Engine; main thread only.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace engine {

class Behaviour;
class FrameClock;

class TaskScheduler {
  public:
    explicit TaskScheduler(const FrameClock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Takes the task, binds it to owner and runs it to its first wait.
    TaskHandle Start(Behaviour* owner, Task task);
    void Stop(const TaskHandle& handle);
    // Stops every task of owner that exists now.
    void StopOwner(const Behaviour* owner);
    bool IsRunning(const TaskHandle& handle) const;

    // Step 5: resumes waits begun before this frame that are met, in the order they began.
    void ResumeDue();
    // Step 8: resumes end-of-frame waits begun before this step.
    void ResumeEndOfFrame();
    // Step 9: destroys what is left of the frames of destroyed owners.
    void CollectDeadOwners();
    // Teardown: destroys every frame.
    void DestroyAll();
    int count() const { return _live; }

    // The scheduler whose task is running right now (nullptr outside tasks).
    static TaskScheduler* Running() { return _running; }
    bool Park(std::coroutine_handle<> h, detail::WaitSpec spec);

  private:
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        bool running = false;
        bool stopped = false;
        Task::Handle root;
        std::coroutine_handle<> resumePoint;
        Behaviour* owner = nullptr;
        detail::WaitSpec wait;
        bool waiting = false;
        int64_t waitFrame = 0;   // frame count when the wait began
        double waitStart = 0.0;  // clock reading when a seconds wait began
        uint64_t waitSeq = 0;
    };
    struct Entry {
        uint32_t slot;
        uint32_t generation;
        uint64_t seq;
    };

    bool _Valid(uint32_t slot, uint32_t generation) const;
    void _Resume(uint32_t slot);
    void _Free(uint32_t slot);
    void _StopSlot(uint32_t slot);
    bool _IsMet(const Slot& s) const;

    const FrameClock& _clock;
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<Entry> _waiting;     // step-5 waits in the order they began
    std::vector<Entry> _endOfFrame;  // step-8 waits
    uint64_t _seq = 0;
    int _live = 0;
    uint32_t _current = UINT32_MAX;
    static TaskScheduler* _running;
};

}  // namespace engine

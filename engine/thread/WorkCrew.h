#pragma once
// A few threads started once and kept for work a frame hands out in pieces (the
// painter's bands of rows): Run gives jobs 0..n−1 to the calling thread and to
// up to a given number of helpers, and returns once every job is done. A round
// costs a wake-up and a join of the helpers: a helper spins a little after its
// round before it sleeps, so back-to-back rounds find it awake.
//
//   WorkCrew::Shared().Run(4, 3, [&](int band) { DrawBand(band); });
//
// Run is for one caller at a time (others wait for it) and must not be called
// from inside a job. A job must not throw.
//
// A process forked while a crew has helpers (a test's child playing a game) has
// none of them: the child's crews forget theirs, and start their own at need.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class WorkCrew {
  public:
    WorkCrew();
    // Stops and joins the helpers.
    ~WorkCrew();
    WorkCrew(const WorkCrew&) = delete;
    WorkCrew& operator=(const WorkCrew&) = delete;

    // The process's crew, its helpers started as the first rounds ask for them.
    static WorkCrew& Shared();
    // The cores this process may run on (its affinity), at least 1.
    static int Cores();

    // Runs job(i) for every i in [0, jobs) (1 to 65535), on this thread and on at most helpers
    // helper threads (0 to 255, started on first need), each job on one thread only.
    template <class Job>
    void Run(int jobs, int helpers, Job&& job) {
        using Plain = std::remove_reference_t<Job>;
        _Run(
            jobs, helpers, [](void* context, int i) { (*static_cast<Plain*>(context))(i); },
            const_cast<void*>(static_cast<const void*>(&job)));
    }
    // The helper threads started so far.
    int helperCount() const { return static_cast<int>(_threads.size()); }
    // Stops and joins the helpers (after a Run in progress ends); the next Run starts them again.
    // What uses the crew calls it as it goes, so a process that is done drawing keeps no thread
    // of its own (a child forked from it starts with none missing).
    void StopHelpers();

  private:
    friend struct CrewForks;
    using JobFn = void (*)(void*, int);
    // In a forked child, where the helpers never ran: hands their threads, unjoined, to orphans.
    void _ForgetHelpers(std::vector<std::thread>& orphans);
    void _Run(int jobs, int helpers, JobFn fn, void* context);
    // Takes and does jobs of the round ticket names until none is left in it.
    void _Work(uint64_t ticket);
    // Helper index's loop, from the round before the one it was started for.
    void _Helper(int index, uint64_t done);

    std::mutex _running;  // one Run at a time
    std::vector<std::thread> _threads;
    // The round: its number, how many helpers take part, how many jobs and the next one to take.
    std::atomic<uint64_t> _ticket{0};
    std::atomic<int> _left{0};  // jobs of the round not done yet
    std::atomic<bool> _stop{false};
    JobFn _fn = nullptr;  // the round's job, set before its ticket is given out
    void* _context = nullptr;
};

}  // namespace engine

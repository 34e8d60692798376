#include "engine/thread/WorkCrew.h"

#include <algorithm>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif
#include <set>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/time/Stopwatch.h"

namespace engine {
namespace {

// The ticket: the round's number (24 bits), its helpers (8), its jobs (16), the next job (16).
constexpr int kJobBits = 16;
constexpr uint64_t kJobMask = (uint64_t{1} << kJobBits) - 1;

uint64_t RoundOf(uint64_t t) {
    return t >> 40;
}
int HelpersOf(uint64_t t) {
    return static_cast<int>((t >> 32) & 0xFF);
}
int JobsOf(uint64_t t) {
    return static_cast<int>((t >> kJobBits) & kJobMask);
}
int NextOf(uint64_t t) {
    return static_cast<int>(t & kJobMask);
}
uint64_t Ticket(uint64_t round, int helpers, int jobs) {
    return ((round & 0xFFFFFF) << 40) | (uint64_t(helpers) << 32) | (uint64_t(jobs) << kJobBits);
}

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// How long a helper stays awake after its round, and the caller waits awake for the others:
// long enough for the next frame's bands when frames come back to back, short beside a frame.
constexpr double kAwakeMs = 0.2;

}  // namespace

// Every live crew, held still across a fork: no round is under way as the process forks (each
// crew's Run lock is taken before, given back after), and the child's crews forget their helpers.
struct CrewForks {
    std::mutex lock;
    std::set<WorkCrew*> crews;
    // In a forked child, the threads of the parent's helpers: joined or detached there they would
    // throw, destroyed joinable they would end the process. Kept here, where nothing destroys them.
    std::vector<std::thread> orphans;

    static CrewForks& Get() {
        static CrewForks* forks = [] {
            auto* made = new CrewForks;  // never destroyed: a fork may come as statics go
#if defined(__linux__)
            pthread_atfork(&Prepare, &Parent, &Child);
#endif
            return made;
        }();
        return *forks;
    }
    static void Prepare() {
        CrewForks& f = Get();
        f.lock.lock();
        for (WorkCrew* crew : f.crews) crew->_running.lock();
    }
    static void Parent() {
        CrewForks& f = Get();
        for (WorkCrew* crew : f.crews) crew->_running.unlock();
        f.lock.unlock();
    }
    static void Child() {
        CrewForks& f = Get();
        for (WorkCrew* crew : f.crews) {
            crew->_ForgetHelpers(f.orphans);
            crew->_running.unlock();
        }
        f.lock.unlock();
    }
};

WorkCrew::WorkCrew() {
    CrewForks& forks = CrewForks::Get();
    std::lock_guard<std::mutex> lock(forks.lock);
    forks.crews.insert(this);
}

WorkCrew::~WorkCrew() {
    StopHelpers();
    CrewForks& forks = CrewForks::Get();
    std::lock_guard<std::mutex> lock(forks.lock);
    forks.crews.erase(this);
}

void WorkCrew::_ForgetHelpers(std::vector<std::thread>& orphans) {
    for (std::thread& t : _threads) orphans.push_back(std::move(t));
    _threads.clear();
    _stop.store(false);
}

void WorkCrew::StopHelpers() {
    std::lock_guard<std::mutex> lock(_running);
    if (_threads.empty()) return;
    _stop.store(true);
    _ticket.fetch_add(uint64_t{1} << 40);  // a new round wakes every sleeper to see the stop
    _ticket.notify_all();
    for (std::thread& t : _threads) t.join();
    _threads.clear();
    _stop.store(false);
}

WorkCrew& WorkCrew::Shared() {
    static WorkCrew crew;
    return crew;
}

int WorkCrew::Cores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void WorkCrew::_Run(int jobs, int helpers, JobFn fn, void* context) {
    jobs = std::clamp(jobs, 0, static_cast<int>(kJobMask));
    helpers = std::clamp(helpers, 0, 255);
    if (jobs == 0) return;
    if (helpers == 0 || jobs == 1) {
        for (int i = 0; i < jobs; ++i) fn(context, i);
        return;
    }
    std::lock_guard<std::mutex> lock(_running);
    while (static_cast<int>(_threads.size()) < helpers) {
        const int index = static_cast<int>(_threads.size());
        const uint64_t done = RoundOf(_ticket.load(std::memory_order_relaxed));
        _threads.emplace_back([this, index, done] { _Helper(index, done); });
    }
    _fn = fn;
    _context = context;
    _left.store(jobs, std::memory_order_relaxed);
    const uint64_t ticket = Ticket(RoundOf(_ticket.load(std::memory_order_relaxed)) + 1, helpers, jobs);
    _ticket.store(ticket, std::memory_order_release);
    _ticket.notify_all();
    _Work(ticket);
    // The last jobs are the helpers' own: wait awake a moment, then asleep.
    Stopwatch awake;
    int spins = 0;
    for (int left = _left.load(std::memory_order_acquire); left != 0;
         left = _left.load(std::memory_order_acquire)) {
        if (++spins % 64 != 0 || awake.ElapsedMs() < kAwakeMs) {
            Relax();
            continue;
        }
        _left.wait(left, std::memory_order_acquire);
    }
}

void WorkCrew::_Work(uint64_t ticket) {
    const uint64_t round = RoundOf(ticket);
    uint64_t t = ticket;
    for (;;) {
        if (RoundOf(t) != round || NextOf(t) >= JobsOf(t)) return;
        if (!_ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // Job NextOf(t) is this thread's: the round cannot end before it is done, so its job stays.
        _fn(_context, NextOf(t));
        if (_left.fetch_sub(1, std::memory_order_acq_rel) == 1) _left.notify_one();
        t = _ticket.load(std::memory_order_acquire);
    }
}

void WorkCrew::_Helper(int index, uint64_t done) {
    for (;;) {
        uint64_t t = _ticket.load(std::memory_order_acquire);
        Stopwatch awake;
        int spins = 0;
        while (RoundOf(t) == done && !_stop.load(std::memory_order_relaxed)) {
            if (++spins % 64 != 0 || awake.ElapsedMs() < kAwakeMs)
                Relax();
            else
                _ticket.wait(t, std::memory_order_acquire);
            t = _ticket.load(std::memory_order_acquire);
        }
        if (_stop.load(std::memory_order_relaxed)) return;
        done = RoundOf(t);
        if (index < HelpersOf(t)) _Work(t);
    }
}

}  // namespace engine

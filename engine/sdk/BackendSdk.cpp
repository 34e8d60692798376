/*
 * Answers each dependency check with the preset status on a new thread, and records event names in
 * memory. A thread sets a shared flag as its last act, and it is joined by a later check, by
 * Shutdown or at exit. One mutex guards the shared state, but joins happen outside it, because a
 * continuation may call back in and need the same lock.
 */
#include "engine/sdk/BackendSdk.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

namespace engine {
namespace {

// The flag is shared with the running thread, so it stays valid however the entry is moved or
// erased. True means the continuation has returned and a join will hardly wait.
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

struct BackendState {
    std::mutex mutex;
    DependencyStatus status = DependencyStatus::Available;
    std::vector<std::string> events;
    std::vector<Worker> workers;

    // A joinable std::thread left at exit would terminate the process.
    ~BackendState() {
        std::vector<Worker> left;
        {
            // The list is swapped out under the lock and joined without it, so a continuation
            // still running can take the mutex and finish.
            std::lock_guard lock(mutex);
            left.swap(workers);
        }
        for (Worker& w : left) w.thread.join();
    }
};

BackendState& State() {
    static BackendState state;
    return state;
}

// Catches everything the continuation throws, since an exception that leaves a thread's function
// ends the process. An empty continuation still gets the log line.
void RunCheck(DependencyStatus status, const std::function<void(DependencyStatus)>& continuation) {
    Log::Infof("BackendSdk: dependency check done: {}", DependencyStatusName(status));
    if (!continuation) return;
    try {
        continuation(status);
    } catch (const std::exception& e) {
        Log::Errorf("BackendSdk: dependency check continuation threw: {}", e.what());
    } catch (...) {
        Log::Error("BackendSdk: dependency check continuation threw");
    }
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::UnavailableDisabled:
            return "unavailable (disabled)";
        case DependencyStatus::UnavailableInvalid:
            return "unavailable (invalid)";
        case DependencyStatus::UnavailableMissing:
            return "unavailable (missing)";
        case DependencyStatus::UnavailablePermission:
            return "unavailable (permission)";
        case DependencyStatus::UnavailableUpdateRequired:
            return "unavailable (update required)";
        case DependencyStatus::UnavailableUpdating:
            return "unavailable (updating)";
        case DependencyStatus::UnavailableOther:
            return "unavailable (other)";
    }
    // Reached only for a value outside the enumerators, such as a cast integer. Having no default
    // case lets compilers warn when a new status is not handled.
    return "unknown";
}

void BackendSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    BackendState& s = State();
    std::vector<Worker> finished;
    {
        std::lock_guard lock(s.mutex);
        // Reap the workers that are done, so repeated checks do not pile up threads.
        for (auto it = s.workers.begin(); it != s.workers.end();) {
            if (it->done->load()) {
                finished.push_back(std::move(*it));
                it = s.workers.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        // Read when the check is requested, so a later SetSimulatedStatus does not change a check
        // already under way.
        DependencyStatus status = s.status;
        Log::Info("BackendSdk: checking dependencies");
        // The new thread may start before this entry is stored; if its continuation needs the
        // mutex, it waits until the block ends.
        s.workers.push_back({std::thread([status, done, continuation = std::move(continuation)] {
                                 RunCheck(status, continuation);
                                 done->store(true);
                             }),
                             done});
    }
    // These threads have set their flag and are about to end. A check started from a continuation
    // cannot join itself here, because its own flag is still false.
    for (Worker& w : finished) w.thread.join();
}

BackendApp BackendSdk::defaultApp() {
    return BackendApp{1};
}

void BackendSdk::LogEvent(const std::string& name) {
    BackendState& s = State();
    std::lock_guard lock(s.mutex);
    s.events.push_back(name);
    Log::Infof("BackendSdk: event '{}'", name);
}

// Returns once the continuations it took over have finished, except its own when called from one.
// Checks can still be started afterwards.
void BackendSdk::Shutdown() {
    BackendState& s = State();
    std::vector<Worker> workers;
    {
        std::lock_guard lock(s.mutex);
        workers.swap(s.workers);
    }
    // Joined outside the lock: a continuation may still call LogEvent.
    for (Worker& w : workers) {
        if (w.thread.get_id() == std::this_thread::get_id()) {
            w.thread.detach();  // called from a continuation: it cannot wait for itself
        } else {
            w.thread.join();
        }
    }
}

void BackendSdk::SetSimulatedStatus(DependencyStatus status) {
    std::lock_guard lock(State().mutex);
    State().status = status;
}

// The returned copy is made before the lock is released, so the caller's list is not affected by
// later events.
std::vector<std::string> BackendSdk::loggedEvents() {
    std::lock_guard lock(State().mutex);
    return State().events;
}

void BackendSdk::Reset() {
    // Comes first and without the lock: Shutdown takes the same non-recursive mutex, and events
    // logged by continuations it waits for are then cleared as well.
    Shutdown();
    BackendState& s = State();
    std::lock_guard lock(s.mutex);
    s.status = DependencyStatus::Available;
    s.events.clear();
}

}  // namespace engine

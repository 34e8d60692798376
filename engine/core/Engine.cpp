/*
 * Builds the engine's sub-systems, runs frames as a fixed series of guarded steps, and tears
 * everything down in order. Control enters through Frame, RunStartUp, ApplicationPause or
 * ApplicationQuit, which refuse to work when a frame is already running; _step carries that state
 * and is Idle between frames. _RunStep catches what a step throws, and _RunHooks does the same for
 * each hook, so later work still happens. Quitting and destruction both go through _Shutdown,
 * after which _tornDown blocks further frames.
 */
#include "engine/core/Engine.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "engine/core/Guard.h"
#include "engine/core/LiveRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameClock.h"

namespace engine {

namespace {

// A function-local static is built on first use, so an Engine made during static initialisation
// still finds the registry ready.
LiveRegistry<Engine>& Live() {
    static LiveRegistry<Engine> live;
    return live;
}

// There is no default case, so a compiler can warn when a new FrameStep lacks a name; "?" covers a
// value outside the enumerators.
const char* StepName(FrameStep step) {
    switch (step) {
        case FrameStep::Idle:
            return "Idle";
        case FrameStep::Clock:
            return "Clock";
        case FrameStep::Input:
            return "Input";
        case FrameStep::Start:
            return "Start";
        case FrameStep::Update:
            return "Update";
        case FrameStep::Tweens:
            return "Tweens";
        case FrameStep::Tasks:
            return "Tasks";
        case FrameStep::LateUpdate:
            return "LateUpdate";
        case FrameStep::Render:
            return "Render";
        case FrameStep::EndOfFrame:
            return "EndOfFrame";
        case FrameStep::Cleanup:
            return "Cleanup";
        case FrameStep::After:
            return "After";
    }
    return "?";
}

const char* PhaseName(Phase phase) {
    switch (phase) {
        case Phase::FrameStart:
            return "FrameStart";
        case Phase::Input:
            return "Input";
        case Phase::Tweens:
            return "Tweens";
        case Phase::Render:
            return "Render";
        case Phase::AfterFrame:
            return "AfterFrame";
    }
    return "?";
}

}  // namespace

Engine* Engine::Current() {
    return Live().latest();
}

bool Engine::IsLive(const Engine* engine) {
    return engine != nullptr && Live().Contains(engine);
}

// Registers first, so Current() already finds this Engine while the sub-systems are being built.
// The clock must precede the scheduler, which takes a reference to it. World and SceneSystem
// receive the Engine while members made after them are still null.
Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    Live().Add(this);
    _clock = std::make_unique<FrameClock>(_config.fixedStep);
    _tasks = std::make_unique<TaskScheduler>(*_clock);
    _world = std::make_unique<World>(*this);
    _scenes = std::make_unique<SceneSystem>(*this, _config.bootSceneName);
}

Engine::~Engine() {
    _Shutdown();
    // Members go in a safe order: objects are freed already, so nothing dangles.
    _scenes.reset();
    _world.reset();
    _tasks.reset();
    _operations.clear();
    _hooks.clear();
    _clock.reset();
    // Stays registered until the end, so IsLive holds for this Engine throughout the teardown
    // above.
    Live().Remove(this);
}

void Engine::_Shutdown() {
    // Runs again from the destructor after ApplicationQuit, for anything made since.
    _tornDown = true;
    _step = FrameStep::Cleanup;
    _world->DestroyAllObjects();
    _tasks->DestroyAll();
    _world->FreeAll();
    _step = FrameStep::Idle;
}

void Engine::Frame() {
    Frame(_config.fixedStep);
}

void Engine::Frame(double realDeltaSeconds) {
    if (_quit || _paused || _tornDown) return;
    // This return comes before the guard below exists, so a nested call leaves the outer frame's
    // _step untouched.
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::Frame called inside a frame; ignored");
        return;
    }
    // Whatever happens inside, the frame ends Idle, or every later frame would be refused.
    struct BackToIdle {
        FrameStep& step;
        ~BackToIdle() { step = FrameStep::Idle; }
    } backToIdle{_step};

    _RunStep(FrameStep::Clock, [&] {
        _clock->Advance(realDeltaSeconds);
        _RunHooks(Phase::FrameStart);
    });
    _RunStep(FrameStep::Input, [&] { _RunHooks(Phase::Input); });
    _RunStep(FrameStep::Start, [&] { _world->RunStarts(); });
    _RunStep(FrameStep::Update, [&] { _world->RunUpdates(); });
    _RunStep(FrameStep::Tweens, [&] { _RunHooks(Phase::Tweens); });
    _RunStep(FrameStep::Tasks, [&] { _tasks->ResumeDue(); });
    _RunStep(FrameStep::LateUpdate, [&] { _world->RunLateUpdates(); });
    _RunStep(FrameStep::Render, [&] { _RunHooks(Phase::Render); });
    _RunStep(FrameStep::EndOfFrame, [&] { _tasks->ResumeEndOfFrame(); });
    // Each part of the clean-up on its own, so memory is still freed when a destroy throws.
    _RunStep(FrameStep::Cleanup, [&] { _world->ProcessDestroys(); });
    // Must come before FreeDestroyed, so task frames go while the memory of their dead owners
    // still exists.
    _RunStep(FrameStep::Cleanup, [&] { _tasks->CollectDeadOwners(); });
    _RunStep(FrameStep::Cleanup, [&] { _world->FreeDestroyed(); });
    _RunStep(FrameStep::Cleanup, [&] { _scenes->AdvanceOperations(); });
    _RunStep(FrameStep::Cleanup, [&] { _PruneOperations(); });
    _RunStep(FrameStep::After, [&] { _RunHooks(Phase::AfterFrame); });
}

// Each pass starts objects, then forces the pending scene operations. If the boot scene loads A,
// A's Start loads B, and each load completes in its pass, pass 3 starts B, finds no operation and
// returns 3. If maxPasses runs out first, objects built by the last pass get their Start in the
// first frame.
int Engine::RunStartUp(int maxPasses) {
    if (_quit || _paused || _tornDown || _step != FrameStep::Idle || _clock->frameCount() != 0) return 0;
    struct BackToIdle {
        FrameStep& step;
        ~BackToIdle() { step = FrameStep::Idle; }
    } backToIdle{_step};
    int passes = 0;
    while (passes < maxPasses) {
        ++passes;
        _RunStep(FrameStep::Start, [&] { _world->RunStarts(); });
        if (!_scenes->hasOperations()) break;
        _RunStep(FrameStep::Cleanup, [&] { _world->ProcessDestroys(); });
        _RunStep(FrameStep::Cleanup, [&] { _tasks->CollectDeadOwners(); });
        _RunStep(FrameStep::Cleanup, [&] { _world->FreeDestroyed(); });
        _RunStep(FrameStep::Cleanup, [&] { _scenes->AdvanceOperations(true); });
    }
    return passes;
}

// A throw abandons the rest of this step only. _step is not reset here: the next step overwrites
// it and the caller's BackToIdle ends it.
template <class Fn>
void Engine::_RunStep(FrameStep step, Fn&& fn) {
    // The steps guard the game code they call; this catches what escapes them (and the
    // engine's own faults), so the frame order carries on.
    _step = step;
    try {
        fn();
    } catch (...) {
        LogCurrentException(fmt::format("Frame step {}", StepName(step)));
    }
}

void Engine::ApplicationPause(bool paused) {
    if (_quit || _tornDown) return;
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::ApplicationPause must be called between frames; ignored");
        return;
    }
    if (paused == _paused) return;
    // Set before the broadcast, so handlers that ask isPaused() see the new value.
    _paused = paused;
    _world->BroadcastPause(paused);
}

void Engine::ApplicationQuit() {
    if (_quit || _tornDown) return;
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::ApplicationQuit must be called between frames; ignored");
        return;
    }
    // Set first, so a handler that calls ApplicationQuit or Frame again returns at once.
    _quit = true;
    _world->BroadcastQuit();
    _Shutdown();
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> fn) {
    int id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    for (auto& h : _hooks)
        if (h.id == id) h.fn = nullptr;  // compacted by _RunHooks, so removal during a hook is safe
}

// Removed hooks can linger as empty entries until the next _RunHooks, hence the filter.
size_t Engine::hookCount() const {
    return static_cast<size_t>(std::ranges::count_if(_hooks, [](const Hook& h) { return h.fn != nullptr; }));
}

void Engine::_RunHooks(Phase phase) {
    // Hooks added during this phase wait for the next frame.
    size_t n = _hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
        // Running the stored function directly would break: removing itself would destroy it in
        // mid-call, and an added hook could reallocate the vector beneath it.
        auto fn = _hooks[i].fn;  // the hook may remove itself or add others
        try {
            fn();
        } catch (...) {
            LogCurrentException(fmt::format("A {} frame hook", PhaseName(phase)));
        }
    }
    // Compaction waits until the loop is over, so the indices stay valid while hooks run.
    std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

// The pointer survives growth of the vector, since only the shared_ptr moves, but not the pruning
// of a finished operation that nobody else keeps.
AsyncOperation* Engine::NewOperation() {
    _operations.push_back(std::make_shared<AsyncOperation>());
    return _operations.back().get();
}

void Engine::_PruneOperations() {
    // A finished operation lives through one more frame, so whoever polls it once a frame
    // sees it done; then it goes unless someone keeps it.
    std::erase_if(_operations, [](const std::shared_ptr<AsyncOperation>& op) {
        // An operation done in frame 10 is marked released at that frame's clean-up, can be polled
        // through frame 11, and is erased in frame 11's clean-up.
        if (!op->_done) return false;
        if (!op->_released) {
            op->_released = true;
            return false;
        }
        return true;
    });
}

}  // namespace engine

#include "engine/core/Engine.h"

#include <exception>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameClock.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine* Engine::Current() {
    return g_current;
}

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    _previous = g_current;
    g_current = this;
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
    if (g_current == this) g_current = _previous;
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
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::Frame called inside a frame; ignored");
        return;
    }
    _step = FrameStep::Clock;
    _clock->Advance(realDeltaSeconds);
    _RunHooks(Phase::FrameStart);

    _step = FrameStep::Input;
    _RunHooks(Phase::Input);

    _step = FrameStep::Start;
    _world->RunStarts();

    _step = FrameStep::Update;
    _world->RunUpdates();

    _step = FrameStep::Tweens;
    _RunHooks(Phase::Tweens);

    _step = FrameStep::Tasks;
    _tasks->ResumeDue();

    _step = FrameStep::LateUpdate;
    _world->RunLateUpdates();

    _step = FrameStep::Render;
    _RunHooks(Phase::Render);

    _step = FrameStep::EndOfFrame;
    _tasks->ResumeEndOfFrame();

    _step = FrameStep::Cleanup;
    _world->ProcessDestroys();
    _tasks->CollectDeadOwners();
    _world->FreeDestroyed();
    _scenes->AdvanceOperations();

    _step = FrameStep::After;
    _RunHooks(Phase::AfterFrame);
    _step = FrameStep::Idle;
}

void Engine::ApplicationPause(bool paused) {
    if (_quit || _tornDown) return;
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::ApplicationPause must be called between frames; ignored");
        return;
    }
    if (paused == _paused) return;
    _paused = paused;
    _world->BroadcastPause(paused);
}

void Engine::ApplicationQuit() {
    if (_quit || _tornDown) return;
    if (_step != FrameStep::Idle) {
        Log::Error("Engine::ApplicationQuit must be called between frames; ignored");
        return;
    }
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

void Engine::_RunHooks(Phase phase) {
    // Hooks added during this phase wait for the next frame.
    size_t n = _hooks.size();
    for (size_t i = 0; i < n; ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].fn) continue;
        auto fn = _hooks[i].fn;  // the hook may remove itself or add others
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Errorf("A frame hook threw: {}", e.what());
        }
    }
    std::erase_if(_hooks, [](const Hook& h) { return !h.fn; });
}

AsyncOperation* Engine::NewOperation() {
    _operations.push_back(std::make_unique<AsyncOperation>());
    return _operations.back().get();
}

}  // namespace engine

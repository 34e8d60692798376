#pragma once
// The Engine owns every object, scene, task and clock, and is the one place that
// owns the frame order. One Frame() runs, in this fixed order:
//   0. clocks advance (FrameStart hooks run after)
//   1. Input hooks (pointer and keys sampled, UI pointer events)
//   2. Start of every component not started yet and enabled on an active object,
//      repeated until none is left (a Start may create objects)
//   3. Update of every enabled component on an active object, over a snapshot,
//      in scene order then creation order; a component created or enabled after
//      step 2 gets no Update or LateUpdate this frame
//   4. Tweens hooks
//   5. timed tasks resume in the order their waits began (met waits only)
//   6. LateUpdate, over a snapshot
//   7. Render hooks
//   8. end-of-frame waits resume
//   9. destroys marked this frame run OnDisable and OnDestroy; task frames of dead
//      owners are destroyed; memory is freed; due scene operations advance; scenes
//      removed and operations finished before this frame are freed (unless kept)
//   then AfterFrame hooks.
// A throw of any kind from a step is logged with its source and the frame goes on.
// Tests make a fresh Engine per test: nothing of one Engine survives its destruction.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
class TaskScheduler;
class SceneSystem;
class FrameClock;
class AsyncOperation;

struct EngineConfig {
    // > 0: fixed-step mode (headless, tests): every frame is this many seconds and
    // the clocks are frame index × step. 0: each Frame gets its measured time.
    double fixedStep = 1.0 / 60.0;
    // Name of the boot scene that exists before any build-list scene is loaded.
    std::string bootSceneName = "Boot";
};

enum class Phase { FrameStart, Input, Tweens, Render, AfterFrame };

// Where the running frame is (Idle between frames).
enum class FrameStep {
    Idle,
    Clock,
    Input,
    Start,
    Update,
    Tweens,
    Tasks,
    LateUpdate,
    Render,
    EndOfFrame,
    Cleanup,
    After
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    // Tears everything down: every object gets its OnDisable/OnDestroy, task frames
    // are destroyed, then memory (templates included) is freed.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently constructed Engine that is still alive, or nullptr: deleting engines in
    // any order never leaves it pointing at a freed one.
    static Engine* Current();
    // Whether this address is a live Engine (for objects that may outlive the Engine they hooked).
    static bool IsLive(const Engine* engine);

    // Runs one frame. realDeltaSeconds is used in variable mode only (fixed mode uses
    // its step). Does nothing while paused, after ApplicationQuit, or inside a frame.
    // Every step is guarded: whatever a step's call-outs throw is logged once with its
    // source, the frame goes on with the next step, and the next frame runs.
    void Frame(double realDeltaSeconds);
    // One frame of the fixed step (or of 0 s in variable mode).
    void Frame();
    // Before the first frame only: Start of the objects built so far (step 2), then
    // the scene operations they asked for, due or not (step 9, with the destroys
    // before them), pass after pass until no operation is left, at most maxPasses.
    // A boot scene that loads its first scenes one after another thus has them
    // built and started when the first frame runs, so that frame draws them and
    // takes their input. No clock step, input, update, task or render runs; timed
    // tasks begun here resume from the first frame on. Returns the passes run: 0
    // inside a frame, after the first one, or after ApplicationQuit.
    int RunStartUp(int maxPasses = 16);

    // Between frames only. Sends OnApplicationPause(paused) to every enabled component
    // on an active object; no frame runs while paused. A repeated value is ignored.
    void ApplicationPause(bool paused);
    bool isPaused() const { return _paused; }
    // Sends OnApplicationQuit to every enabled component on an active object, then
    // shuts down: every object is disabled and destroyed. Later frames do nothing.
    void ApplicationQuit();
    bool hasQuit() const { return _quit; }

    // Registers fn to run at a phase, after earlier registrations of that phase.
    // Returns an id (> 0) for RemovePhaseHook. Hooks may add or remove hooks.
    int AddPhaseHook(Phase phase, std::function<void()> fn);
    void RemovePhaseHook(int id);

    FrameStep step() const { return _step; }
    const EngineConfig& config() const { return _config; }
    World& world() { return *_world; }
    TaskScheduler& tasks() { return *_tasks; }
    SceneSystem& scenes() { return *_scenes; }
    FrameClock& clock() { return *_clock; }

    // A new pending operation owned by this Engine (see AsyncOperation::Create).
    AsyncOperation* NewOperation();
    // Operations held by the Engine: pending, or finished in this frame or the one before.
    size_t operationCount() const { return _operations.size(); }
    // Registered phase hooks (removed ones not counted).
    size_t hookCount() const;

  private:
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    void _RunHooks(Phase phase);
    template <class Fn>
    void _RunStep(FrameStep step, Fn&& fn);
    void _Shutdown();
    void _PruneOperations();

    EngineConfig _config;
    std::unique_ptr<FrameClock> _clock;
    std::unique_ptr<World> _world;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<SceneSystem> _scenes;
    std::vector<std::shared_ptr<AsyncOperation>> _operations;
    std::vector<Hook> _hooks;
    int _nextHookId = 1;
    FrameStep _step = FrameStep::Idle;
    bool _paused = false;
    bool _quit = false;
    bool _tornDown = false;
};

}  // namespace engine

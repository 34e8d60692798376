#pragma once
// Internal to the tween library (game code uses Tween.h): one node of a tween
// timeline, either a property tween or a sequence. A node's elapsed time runs
// from 0 to totalTime(): first its delay, then its loops one after the other.
//
// Timing rules kept here:
// - The delay and the end are due within kEndTolerance (0.0001 s): an elapsed
//   time that close to the end is the end, so float steps land on the frame a
//   person expects (0.1 s at 60 steps a second ends on the sixth step).
// - A node reads its start values when it first passes its delay (Begin).
// - Moving forward runs callbacks in time order; every crossed loop end runs
//   OnStepComplete. Silent moves (rewind, goto) only apply values.
// - A callback may kill, restart or otherwise change the top-level tween it
//   belongs to: the run then stops at once and touches nothing more.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

// How loops follow each other: Restart jumps back to the start, Yoyo plays every
// second loop backwards, Incremental (property tweens) adds the change each loop.
enum class LoopType { Restart, Yoyo, Incremental };
// The clock a tween follows: scaled game time (stands still at time scale 0) or real time.
enum class TweenClock { Scaled, Real };

namespace detail {

inline constexpr double kEndTolerance = 0.0001;

enum class MoveMode { Play, Silent };

class TweenNode;

// One run of a top-level tween. It stays valid while the tween is not killed,
// not moved by an operation (restart, rewind, goto, complete, pause) and its link lives.
struct RunContext {
    TweenNode* root = nullptr;
    uint64_t epoch = 0;
    // Checks the above; a dead link kills the root silently here.
    bool Valid() const;
};

class TweenNode {
  public:
    TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;
    virtual ~TweenNode() = default;

    // Settings.
    double delay = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;
    TweenClock clock = TweenClock::Scaled;
    bool autoKill = true;
    RefBase link;
    bool hasLink = false;
    // Callbacks live apart from the node (most tweens have none), made on first use.
    struct Callbacks {
        TweenCallback start, update, stepComplete, complete, kill;
    };
    std::unique_ptr<Callbacks> callbacks;
    Callbacks& EditCallbacks() {
        if (!callbacks) callbacks = std::make_unique<Callbacks>();
        return *callbacks;
    }

    // Identity in the manager; parent is the sequence that holds this node.
    uint32_t slot = 0;
    uint64_t serial = 0;
    TweenNode* parent = nullptr;

    // Play state of a top-level node: it advances from anchorElapsed by the clock
    // time since anchorClock, from the frame after anchorFrame on.
    bool playing = true;
    bool killed = false;
    uint64_t epoch = 0;
    int64_t anchorFrame = 0;
    double anchorClock = 0.0;
    double anchorElapsed = 0.0;

    // Timeline state.
    double elapsed = 0.0;  // delay included
    bool entered = false;  // content shown since the last rewind
    bool started = false;  // passed its delay once (start values read, OnStart ran)
    bool complete = false;

    // Length of one loop in seconds.
    virtual double loopDuration() const = 0;
    virtual bool isSequence() const { return false; }
    // Loops counted: -1 endless; a zero-length loop never repeats endlessly.
    int loopCount() const;
    // All loops without the delay; +infinity when endless.
    double playDuration() const;
    double totalTime() const { return delay + playDuration(); }
    // Loops finished so far.
    int completedLoops() const;
    // The top-level node this one belongs to (itself when top-level).
    TweenNode& root();

    // Moves to elapsed time e (clamped to [0, totalTime()], snapped to the end
    // within kEndTolerance). Returns false when a callback ended the run.
    bool MoveTo(double e, MoveMode mode, const RunContext& ctx);
    // Back to elapsed 0 showing the start values, silently; callbacks at 0 run again later.
    void RewindToStart(const RunContext& ctx);
    // Marks the node (and nested nodes) as not shown, so callbacks at time 0 run again.
    virtual void ResetEntered() { entered = false; }
    // Visits the nodes held directly by this one.
    virtual void ForEachChild(const std::function<void(TweenNode&)>& fn) { (void)fn; }

  protected:
    // First time past the delay: read start values.
    virtual void Begin() {}
    // Start values were read ahead of the start (a rewind then shows them).
    virtual bool HasEarlyStartValues() const { return false; }
    // Shows content position `to` in [0, loopDuration()] of loop `loop`, coming
    // from `from` (fresh: from before the content's start, so events at `from` count).
    virtual bool ApplyContent(double from, double to, bool fresh, int64_t loop, MoveMode mode,
                              const RunContext& ctx) = 0;
    // A Restart loop begins: the content jumps back to its start.
    virtual void JumpToContentStart(const RunContext& ctx) { (void)ctx; }
    // Content position of loop-local time c in loop k (Yoyo runs odd loops backwards).
    double ContentOf(int64_t k, double c) const;
    // Runs a callback in Play mode while the run is valid; false when the run ended.
    static bool Fire(const TweenCallback& cb, MoveMode mode, const RunContext& ctx);
    // The same for one of this node's own callbacks.
    bool FireOwn(TweenCallback Callbacks::*which, MoveMode mode, const RunContext& ctx) const {
        return !callbacks || Fire((*callbacks).*which, mode, ctx);
    }

  private:
    struct LoopPos {
        int64_t loop;
        double local;
    };
    LoopPos _Locate(double p) const;
    bool _Forward(double e0, double e1, MoveMode mode, const RunContext& ctx);
    bool _Backward(double e0, double e1, MoveMode mode, const RunContext& ctx);
};

}  // namespace detail
}  // namespace engine

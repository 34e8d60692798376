/*
 * Moves one tween along its timeline, a delay followed by its loops. MoveTo picks _Forward or
 * _Backward; both use _Locate to turn time into a loop index and a local time, and pass stretches
 * of it to ApplyContent. Fire checks the RunContext around each callback. A false result means the
 * tween was killed or controlled meanwhile, and the callers return at once without changing it
 * further.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/log/Log.h"

namespace engine::detail {

namespace {
// A step that crosses more loops than this skips the ones in between (their
// OnStepComplete included) instead of replaying each: only a tiny loop length
// under a huge step gets there.
constexpr int64_t kMaxLoopsPerMove = 1000;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

bool RunContext::Valid() const {
    if (root == nullptr || root->killed || root->epoch != epoch) return false;
    if (root->hasLink && !root->link.IsAlive()) {
        // The link died: the tween dies with it, uncompleted and without callbacks.
        root->killed = true;
        ++root->epoch;
        return false;
    }
    return true;
}

int TweenNode::loopCount() const {
    // An endless tween whose loop has no length counts as one loop, so it can reach an end.
    if (loops < 0) return loopDuration() > 0.0 ? -1 : 1;
    return std::max(loops, 1);
}

double TweenNode::playDuration() const {
    int n = loopCount();
    double d = loopDuration();
    if (n < 0 || std::isinf(d)) return kInfinity;
    return d * n;
}

int TweenNode::completedLoops() const {
    if (!started) return 0;
    double d = loopDuration();
    if (complete) return loopCount() < 0 ? 0 : loopCount();
    if (d <= 0.0 || std::isinf(d)) return 0;
    // With a delay of 0.25 and three loops of 0.5, elapsed 1.25 is 1.0 past the delay, the start
    // of loop 2, so 2 loops are complete.
    return static_cast<int>(_Locate(std::max(elapsed - delay, 0.0)).loop);
}

TweenNode& TweenNode::root() {
    TweenNode* n = this;
    while (n->parent != nullptr) n = n->parent;
    return *n;
}

// Odd Yoyo loops run backwards: with a loop of 2 seconds, local time 0.5 in loop 1 is content time
// 1.5.
double TweenNode::ContentOf(int64_t k, double c) const {
    if (loopType == LoopType::Yoyo && (k % 2) == 1) return loopDuration() - c;
    return c;
}

bool TweenNode::Fire(const TweenCallback& cb, MoveMode mode, const RunContext& ctx) {
    if (mode == MoveMode::Silent || !cb.isSet()) return true;
    if (!ctx.Valid()) return false;
    try {
        cb();
    } catch (const std::exception& e) {
        Log::Errorf("A tween callback threw: {}", e.what());
    } catch (...) {
        Log::Error("A tween callback threw");
    }
    return ctx.Valid();
}

// The end belongs to the last loop at its full length, not to a loop after it. With three loops of
// 2 seconds, 4 is loop 2 at 0, and 6 is loop 2 at 2.
TweenNode::LoopPos TweenNode::_Locate(double p) const {
    const double d = loopDuration();
    const int n = loops < 0 ? (d > 0.0 ? -1 : 1) : std::max(loops, 1);
    if (d <= 0.0) return {n < 0 ? 0 : n - 1, 0.0};
    if (n > 0 && p >= d * n - kEndTolerance) return {n - 1, d};
    if (n == 1) return {0, std::clamp(p, 0.0, d)};
    if (std::isinf(d)) return {0, p};
    // The tolerance counts a time just short of a boundary as the next loop; the clamp below
    // removes the tiny negative remainder.
    auto k = static_cast<int64_t>(std::floor((p + kEndTolerance) / d));
    if (n > 0 && k > n - 1) k = n - 1;
    return {k, std::clamp(p - static_cast<double>(k) * d, 0.0, d)};
}

void TweenNode::RewindToStart(const RunContext& ctx) {
    MoveTo(0.0, MoveMode::Silent, ctx);
    // Never started, but its start values were read early (editor animations): show them.
    if (!started && HasEarlyStartValues()) ApplyContent(0.0, 0.0, true, 0, MoveMode::Silent, ctx);
    // Reset after the move, because MoveTo sets entered when there is no delay, and complete when
    // the total time is zero.
    ResetEntered();
    complete = false;
}

bool TweenNode::MoveTo(double e1, MoveMode mode, const RunContext& ctx) {
    const double total = totalTime();
    e1 = std::max(e1, 0.0);
    if (e1 >= total - kEndTolerance) e1 = total;
    const double e0 = elapsed;
    // Equal times still go on when the delay is over but nothing was applied yet, as after a
    // rewind that skips the delay.
    if (e1 == e0 && (entered || e1 - delay < -kEndTolerance)) return true;
    if (e1 >= e0 || !entered) return _Forward(e0, e1, mode, ctx);
    return _Backward(e0, e1, mode, ctx);
}

bool TweenNode::_Forward(double e0, double e1, MoveMode mode, const RunContext& ctx) {
    const double total = totalTime();
    if (e1 - delay < -kEndTolerance) {
        elapsed = e1;  // still inside the delay
        return true;
    }
    if (!started) {
        started = true;
        Begin();
        if (!FireOwn(&Callbacks::start, mode, ctx)) return false;
    }
    const double d = loopDuration();
    const bool fresh0 = !entered;
    const LoopPos a = fresh0 ? LoopPos{0, 0.0} : _Locate(std::max(e0 - delay, 0.0));
    const LoopPos b = _Locate(std::max(e1 - delay, 0.0));
    bool fresh = fresh0;
    // With no delay and loops of 1 second, going from 0.75 to 2.25 applies 0.75 to 1, then 0 to 1,
    // then 0 to 0.25, with stepComplete after the first two.
    for (int64_t k = a.loop;; ++k) {
        if (k > a.loop && loopType != LoopType::Yoyo) {
            JumpToContentStart(ctx);
            fresh = true;
        }
        const double from = (k == a.loop) ? a.local : 0.0;
        const double to = (k == b.loop) ? b.local : d;
        if (!ApplyContent(ContentOf(k, from), ContentOf(k, to), fresh, k, mode, ctx)) return false;
        entered = true;
        fresh = false;
        elapsed = delay + static_cast<double>(k) * d + to;
        if (k >= b.loop) break;
        if (!FireOwn(&Callbacks::stepComplete, mode, ctx)) return false;
        // The increment brings k to b.loop - 1, so the last full loop and the final stretch are
        // still played.
        if (b.loop - k > kMaxLoopsPerMove) k = b.loop - 2;
    }
    elapsed = e1;
    if (!FireOwn(&Callbacks::update, mode, ctx)) return false;
    if (e1 >= total && !complete) {
        // Set first, so the callbacks see a finished tween. The loop above breaks before its own
        // stepComplete, so the last loop's call is made here.
        complete = true;
        if (!FireOwn(&Callbacks::stepComplete, mode, ctx)) return false;
        if (!FireOwn(&Callbacks::complete, mode, ctx)) return false;
    }
    return true;
}

bool TweenNode::_Backward(double e0, double e1, MoveMode mode, const RunContext& ctx) {
    complete = false;
    if (!started) {
        elapsed = e1;
        return true;
    }
    const LoopPos a = _Locate(std::max(e0 - delay, 0.0));
    const LoopPos b = _Locate(std::max(e1 - delay, 0.0));
    if (a.loop == b.loop || loopType == LoopType::Yoyo) {
        // Within one loop, or Yoyo where the content is continuous across loops.
        if (!ApplyContent(ContentOf(a.loop, a.local), ContentOf(b.loop, b.local), false, b.loop, mode, ctx))
            return false;
    } else {
        // Back to the start of this loop, then the jump to the end of an earlier one.
        const double d = loopDuration();
        // With no delay and loops of 1 second, going from 2.25 back to 0.5 applies 0.25 to 0 in
        // loop 2, jumps silently to 1 in loop 0, then applies 1 to 0.5.
        if (!ApplyContent(a.local, 0.0, false, a.loop, mode, ctx)) return false;
        if (!ApplyContent(0.0, d, true, b.loop, MoveMode::Silent, ctx)) return false;
        if (!ApplyContent(d, b.local, false, b.loop, mode, ctx)) return false;
    }
    elapsed = e1;
    return FireOwn(&Callbacks::update, mode, ctx);
}

}  // namespace engine::detail

#pragma once
// The operations every tween handle offers (see Tween.h for the handle types).
// Handles are weak: copying one does not copy the tween, and every call on a
// handle whose tween is gone (killed, completed with auto-kill, link destroyed,
// Engine torn down) does nothing and reads as inactive. Setters return the
// handle so calls chain:
//
//   engine::TweenScale(tr, 1.2f, 0.3f).SetEase(engine::Ease::OutBack).SetDelay(0.1f).OnComplete(this,
//   &Me::_Done);
//
// Settings that shape the timeline (delay, loops) apply only before the tween
// first advances and never to a tween already placed in a sequence.
// Control calls (Kill, Play, Restart...) act on top-level tweens; on a tween
// nested in a sequence they are refused with a log line (control the sequence).
#include <type_traits>
#include <utility>

#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The non-template operations behind the handles; use the handles instead.
class TweenOps {
  public:
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    static detail::TweenNode* Node(TweenId id);
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    static bool IsComplete(TweenId id);
    static float Elapsed(TweenId id, bool includeLoops);
    static float Duration(TweenId id, bool includeLoops);
    static float Delay(TweenId id);
    static int CompletedLoops(TweenId id);
    static void SetDelay(TweenId id, float seconds);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetEase(TweenId id, Ease ease, const EaseParams& params);
    static void SetClock(TweenId id, TweenClock clock);
    static void SetLink(TweenId id, const Object* link);
    static void SetAutoKill(TweenId id, bool autoKill);
    static void SetCallback(TweenId id, Hook hook, TweenCallback cb);
    static void Kill(TweenId id, bool complete);
    static void Complete(TweenId id);
    static void Restart(TweenId id, bool includeDelay);
    static void Rewind(TweenId id, bool includeDelay);
    static void Pause(TweenId id);
    static void Play(TweenId id);
    static void Goto(TweenId id, float seconds, bool andPlay);
};

namespace detail {
inline TweenCallback MakeCallback(TweenCallback cb) {
    return cb;
}
template <class T>
TweenCallback MakeCallback(T* receiver, void (T::*method)()) {
    return TweenCallback::Bind(receiver, method);
}
template <class T, class F, class = std::enable_if_t<!std::is_member_function_pointer_v<F>>>
TweenCallback MakeCallback(T* receiver, F fn) {
    return TweenCallback::Bind(receiver, std::move(fn));
}
}  // namespace detail

template <class Self>
class TweenHandle {
  public:
    TweenId id() const { return _id; }
    // The tween exists: not killed, not auto-killed after completing, its link alive.
    bool IsActive() const { return TweenOps::IsActive(_id); }
    // Active, playing (from creation, Play or Restart, through its delay) and not complete.
    bool IsPlaying() const { return TweenOps::IsPlaying(_id); }
    // Reached its end (only seen on tweens that are not auto-killed).
    bool IsComplete() const { return TweenOps::IsComplete(_id); }
    // Seconds played past the delay (all loops, or within the current one); 0 when inactive.
    float Elapsed(bool includeLoops = true) const { return TweenOps::Elapsed(_id, includeLoops); }
    // Seconds of all loops (or of one), delay excluded; +infinity when endless.
    float Duration(bool includeLoops = true) const { return TweenOps::Duration(_id, includeLoops); }
    float Delay() const { return TweenOps::Delay(_id); }
    int CompletedLoops() const { return TweenOps::CompletedLoops(_id); }

    // Seconds to wait before the tween starts (part of its elapsed time).
    Self SetDelay(float seconds) const { return TweenOps::SetDelay(_id, seconds), _Self(); }
    // loops: 1 plays once, -1 endlessly (0 counts as 1).
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        return TweenOps::SetLoops(_id, loops, type), _Self();
    }
    // Ignored with a log line on sequences (their time is linear).
    Self SetEase(Ease ease) const { return TweenOps::SetEase(_id, ease, EaseParams{}), _Self(); }
    // overshootOrAmplitude: Back's overshoot or Elastic's amplitude.
    Self SetEase(Ease ease, float overshootOrAmplitude) const {
        return TweenOps::SetEase(_id, ease, EaseParams{overshootOrAmplitude, overshootOrAmplitude, 0.0f}),
               _Self();
    }
    Self SetEase(Ease ease, float amplitude, float period) const {
        return TweenOps::SetEase(_id, ease, EaseParams{1.70158f, amplitude, period}), _Self();
    }
    // Scaled game time (default) or real time.
    Self SetUpdate(TweenClock clock) const { return TweenOps::SetClock(_id, clock), _Self(); }
    Self SetUpdate(bool ignoreTimeScale) const {
        return TweenOps::SetClock(_id, ignoreTimeScale ? TweenClock::Real : TweenClock::Scaled), _Self();
    }
    // The object whose destruction kills this tween (nullptr: none). Deactivating it does nothing.
    Self SetLink(const Object* link) const { return TweenOps::SetLink(_id, link), _Self(); }
    // Whether completing kills the tween (default true); false keeps it for Restart.
    Self SetAutoKill(bool autoKill) const { return TweenOps::SetAutoKill(_id, autoKill), _Self(); }

    // Callbacks: a TweenCallback (plain callable or WeakCallback<>), or a receiver
    // with a member function or with a function taking the receiver by reference.
    // Once, when the delay has passed for the first time.
    template <class... A>
    Self OnStart(A&&... a) const {
        return _On(TweenOps::Hook::Start, std::forward<A>(a)...);
    }
    // After every advance that moved the tween.
    template <class... A>
    Self OnUpdate(A&&... a) const {
        return _On(TweenOps::Hook::Update, std::forward<A>(a)...);
    }
    // At the end of every loop.
    template <class... A>
    Self OnStepComplete(A&&... a) const {
        return _On(TweenOps::Hook::StepComplete, std::forward<A>(a)...);
    }
    // At the end of the last loop (never for endless tweens, never on a plain Kill).
    template <class... A>
    Self OnComplete(A&&... a) const {
        return _On(TweenOps::Hook::Complete, std::forward<A>(a)...);
    }
    // When killed by Kill or auto-kill; not when its link is destroyed.
    template <class... A>
    Self OnKill(A&&... a) const {
        return _On(TweenOps::Hook::Kill, std::forward<A>(a)...);
    }

    // Kills the tween; complete = true first jumps to the end with its callbacks.
    void Kill(bool complete = false) const { TweenOps::Kill(_id, complete); }
    // Jumps to the end now, running crossed callbacks and OnComplete (nothing for endless tweens).
    void Complete() const { TweenOps::Complete(_id); }
    // Back to the start values (delay included unless told otherwise) and plays;
    // advances from the next frame. Start values read earlier are kept.
    void Restart(bool includeDelay = true) const { TweenOps::Restart(_id, includeDelay); }
    // Back to the start values (delay included unless told otherwise), paused. No callbacks.
    void Rewind(bool includeDelay = true) const { TweenOps::Rewind(_id, includeDelay); }
    void Pause() const { TweenOps::Pause(_id); }
    // Resumes a paused tween from where it was; advances from the next frame. Nothing once complete.
    void Play() const { TweenOps::Play(_id); }
    // Jumps to seconds past the delay without callbacks; reaching the end completes it
    // (without OnComplete or auto-kill). Plays afterwards when andPlay.
    void Goto(float seconds, bool andPlay = false) const { TweenOps::Goto(_id, seconds, andPlay); }

    explicit operator bool() const { return IsActive(); }

  protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : _id(id) {}
    TweenId _id;

  private:
    Self _Self() const { return static_cast<const Self&>(*this); }
    template <class... A>
    Self _On(TweenOps::Hook hook, A&&... a) const {
        TweenOps::SetCallback(_id, hook, detail::MakeCallback(std::forward<A>(a)...));
        return _Self();
    }
};

}  // namespace engine

#pragma once
// The show and hide motions of one UI object. The motions are editor-made tween
// animations (engine::TweenAnimation) tagged with the id "Show" or "Hide" (exact,
// case included); UITween gathers those on its own object into two groups, once,
// at the first request that needs them. UITweenAll gathers those of the whole
// sub-tree instead.
//
// One motion at a time: Show or Hide restarts its group's animations from their
// start, delay included, pauses the other group, and returns the motion's length
// (the largest delay + duration); the completion action runs when that length
// has passed on the scaled clock (at once for an empty group). The state is only
// a record of the last motion started: a second Show in a row does nothing until
// Hide, StopCurrentMotion or SetNoneState changes it. Main thread only.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"

class UITween : public engine::Behaviour {
  public:
    enum class E_UIMotionType { None = 0, Show = 1, Idle = 2, Hide = 3 };
    using Action = std::function<void()>;
    using Animations = std::vector<engine::Ref<engine::TweenAnimation>>;

    // Plays the "Show" group; the length in seconds (0 when nothing started). While
    // the state is already Show: 0, and the action is neither kept nor called. An
    // empty group calls the action at once and leaves the state None.
    virtual float Show(Action onReturnComplete);
    // The length Show would return: the largest delay + duration of the "Show" group.
    virtual float GetShowDuration();
    // Gathers the "Show" group once (this object's animations with that id).
    virtual void InitShowAnimations();
    // Plays the "Hide" group (the mirror of Show).
    virtual float Hide(Action onReturnComplete);
    // Gathers the "Hide" group once.
    virtual void InitHideAnimations();
    // Pauses the tweens of the motion in progress, if any, and sets the state None.
    virtual void StopCurrentMotion();
    // An animation of the group has a playing tween; false before the group is gathered.
    virtual bool IsShowPlaying() const;
    virtual bool IsHidePlaying() const;
    // The group of a state (Show or Hide); null for any other state or before gathering.
    virtual const Animations* GetMotionTween(E_UIMotionType type) const;
    // Sets the state None and stops nothing, so the next Show plays again.
    virtual void SetNoneState();

    void ShowAll() { Show(nullptr); }
    void HideAll() { Hide(nullptr); }
    // Restarts every existing animation of the group; the largest delay + duration (0 for none).
    static float DoPlayAnimations(const Animations& animations);
    // Rewinds every tween of that state's group to its start, delay included (paused).
    void RewindMotion(E_UIMotionType type);
    void StopShowAnis() { _StopTween(_showAnimations ? &*_showAnimations : nullptr); }
    void StopHideAnis() { _StopTween(_hideAnimations ? &*_hideAnimations : nullptr); }
    // One of the animations has a playing tween; false for null.
    static bool IsPlaying(const Animations* animations);

    const Animations* ShowAnimations() const { return _showAnimations ? &*_showAnimations : nullptr; }
    const Animations* HideAnimations() const { return _hideAnimations ? &*_hideAnimations : nullptr; }
    E_UIMotionType UiMotionType() const { return _uiMotionType; }

  protected:
    // Forgets both groups.
    void OnDestroy() override;
    // The animations with this id on this object (UITweenAll: and on every descendant).
    virtual Animations _Gather(const char* id) const;

    std::optional<Animations> _showAnimations;
    std::optional<Animations> _hideAnimations;

  private:
    float _Play(E_UIMotionType type, Action onReturnComplete);
    static void _StopTween(const Animations* animations);
    void _ReturnCompleteMotion();
    void _OnTimerEnd();

    E_UIMotionType _uiMotionType = E_UIMotionType::None;
    Action _onReturnComplete;
    unsigned _actionSerial = 0;  // grows whenever _onReturnComplete is replaced
    engine::Sequence _sequence;
};

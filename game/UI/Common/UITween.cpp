/*
 * Plays tagged groups of tween animations as one show or hide motion with a single completion.
 * Show and Hide both go through _Play, which gathers the group, replaces the completion action,
 * cancels the old timer, pauses the old group and restarts the new one. The completion hangs on a
 * separate timer sequence as long as the motion, not on the animations themselves, so pausing or
 * rewinding them does not hold it back.
 */
#include "game/UI/Common/UITween.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace {
constexpr const char* kShowId = "Show";
constexpr const char* kHideId = "Hide";
}  // namespace

float UITween::Show(Action onReturnComplete) {
    return _Play(E_UIMotionType::Show, std::move(onReturnComplete));
}

float UITween::Hide(Action onReturnComplete) {
    return _Play(E_UIMotionType::Hide, std::move(onReturnComplete));
}

float UITween::_Play(E_UIMotionType type, Action onReturnComplete) {
    // Returns before the action is replaced, so the completion given with the first request still
    // runs.
    if (_uiMotionType == type) return 0.0f;
    const bool show = type == E_UIMotionType::Show;
    if (show) {
        InitShowAnimations();
    } else {
        InitHideAnimations();
    }
    _onReturnComplete = std::move(onReturnComplete);
    ++_actionSerial;
    // The pending timer of the previous motion must never complete now.
    _sequence.Kill(false);
    _sequence = {};
    // Also sets the state to None, which is why an empty group leaves it None and can be requested
    // again.
    StopCurrentMotion();
    const std::optional<Animations>& group = show ? _showAnimations : _hideAnimations;
    if (!group || group->empty()) {
        _ReturnCompleteMotion();
        return 0.0f;
    }
    _uiMotionType = type;
    // With animations of delay 0.1 + duration 0.3 and delay 0 + duration 0.5, the length is 0.5
    // and the timer waits that long.
    float length = DoPlayAnimations(*group);
    _sequence = engine::Tween::NewSequence(this);
    _sequence.AppendInterval(length).AppendCallback(this, &UITween::_OnTimerEnd);
    return length;
}

// Gathers the group but starts nothing. An override of InitShowAnimations must leave
// _showAnimations set, because the loop dereferences it.
float UITween::GetShowDuration() {
    InitShowAnimations();
    float length = 0.0f;
    for (const auto& ref : *_showAnimations) {
        if (engine::TweenAnimation* animation = ref.Get())
            length = std::max(length, animation->delay + animation->duration);
    }
    return length;
}

void UITween::InitShowAnimations() {
    // A gathered but empty group counts as done, so the object is not searched again and
    // animations added later are not picked up.
    if (!_showAnimations) _showAnimations = _Gather(kShowId);
}

void UITween::InitHideAnimations() {
    if (!_hideAnimations) _hideAnimations = _Gather(kHideId);
}

UITween::Animations UITween::_Gather(const char* id) const {
    Animations found;
    for (engine::TweenAnimation* animation : gameObject()->GetComponents<engine::TweenAnimation>()) {
        if (animation->id == id) found.emplace_back(animation);
    }
    return found;
}

// Relies on the recorded state: after SetNoneState it pauses nothing, even if tweens still run. It
// leaves the completion timer alone, so a pending action still runs at its time; _Play kills that
// timer itself.
void UITween::StopCurrentMotion() {
    if (_uiMotionType == E_UIMotionType::None) return;
    _StopTween(GetMotionTween(_uiMotionType));
    _uiMotionType = E_UIMotionType::None;
}

bool UITween::IsShowPlaying() const {
    return IsPlaying(ShowAnimations());
}

bool UITween::IsHidePlaying() const {
    return IsPlaying(HideAnimations());
}

const UITween::Animations* UITween::GetMotionTween(E_UIMotionType type) const {
    switch (type) {
        case E_UIMotionType::Show:
            return ShowAnimations();
        case E_UIMotionType::Hide:
            return HideAnimations();
        default:
            return nullptr;
    }
}

void UITween::SetNoneState() {
    _uiMotionType = E_UIMotionType::None;
}

float UITween::DoPlayAnimations(const Animations& animations) {
    float length = 0.0f;
    for (const auto& ref : animations) {
        engine::TweenAnimation* animation = ref.Get();
        if (!animation) continue;
        animation->Restart();
        length = std::max(length, animation->delay + animation->duration);
    }
    return length;
}

// Does nothing until the group has been gathered, and changes neither the state nor the timer.
void UITween::RewindMotion(E_UIMotionType type) {
    const Animations* group = GetMotionTween(type);
    if (!group) return;
    for (const auto& ref : *group) {
        if (engine::TweenAnimation* animation = ref.Get()) animation->Rewind();
    }
}

bool UITween::IsPlaying(const Animations* animations) {
    if (!animations) return false;
    return std::any_of(animations->begin(), animations->end(),
                       [](const engine::Ref<engine::TweenAnimation>& ref) {
                           const engine::TweenAnimation* animation = ref.Get();
                           return animation && animation->IsPlaying();
                       });
}

void UITween::_StopTween(const Animations* animations) {
    if (!animations) return;
    for (const auto& ref : *animations) {
        // Pausing keeps the pose reached so far; the next Restart begins from the start again.
        if (engine::TweenAnimation* animation = ref.Get()) animation->Pause();
    }
}

void UITween::_OnTimerEnd() {
    // Cleared before the completion runs, since the completion may start a motion that stores its
    // own timer here; clearing afterwards would drop that one.
    _sequence = {};
    _ReturnCompleteMotion();
}

void UITween::_ReturnCompleteMotion() {
    if (!_onReturnComplete) return;
    // If the serial is 4 and the action calls Hide, _Play raises it to 5, and the mismatch below
    // keeps Hide's new action from being erased.
    const unsigned serial = _actionSerial;
    Action action = _onReturnComplete;  // a copy: the call may replace the member
    action();
    // A motion started from inside the completion keeps its own action.
    if (serial == _actionSerial) _onReturnComplete = nullptr;
}

void UITween::OnDestroy() {
    _showAnimations.reset();
    _hideAnimations.reset();
}

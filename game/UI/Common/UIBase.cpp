/*
 * Drives a screen through opening, showing, hiding and closing, using the UITween groups beneath
 * it for motion and tasks for the waits. InitUI has to run before OnOpenStart, since it stores the
 * request whose callbacks the later steps call and, the first time, gathers the tweens. Opening
 * and closing do their immediate part in a start method, then normally leave a task to poll the
 * tweens and call the matching end method. Show and Hide play the same motions but leave the
 * request alone.
 */
#include "game/UI/Common/UIBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/CommonUtil.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UITween.h"

using BasePlatform::Util::CommonUtil;

void UIBase::Fields(engine::FieldVisitor& v) {
    v.Field("openType", openType);
    v.Field("forceTop", forceTop);
    v.Field("openSoundPrefab", openSoundPrefab);
    v.Field("hideTween", hideTween);
}

void UIBase::InitUI(std::shared_ptr<UIData> uiData) {
    // Raised on every request so that an OnCloseEnd still running further up the stack can tell
    // its callback reopened the screen.
    ++_openSerial;
    _uiBaseData = std::move(uiData);
    if (_uiBaseData) {
        if (engine::Transform* parent = _uiBaseData->parentTr.Get())
            CommonUtil::AttachTransform(transform(), parent);
    }
    // Done only on the first request, so groups added under the screen later take no part in its
    // motions.
    if (!_tweens) {
        _tweens.emplace();
        for (UITween* tween : gameObject()->GetComponentsInChildren<UITween>(true))
            _tweens->emplace_back(tween);
    }
    _uiType = _uiBaseData ? _uiBaseData->type : UIType::None;
}

std::vector<UITween*> UIBase::Tweens() const {
    std::vector<UITween*> live;
    if (!_tweens) return live;
    for (const auto& ref : *_tweens) {
        if (UITween* tween = ref.Get()) live.push_back(tween);
    }
    return live;
}

void UIBase::OnOpenStart(std::shared_ptr<UIParam> data) {
    (void)data;  // the screens read their own record
    StopAllTasks();
    _hideCoroutine.Reset();
    CommonUtil::SetObjectActive(gameObject(), true);
    if (_uiBaseData && _uiBaseData->openStart) _uiBaseData->openStart(this);
    // Show runs first, as the argument, so the motions are already started when the open end
    // begins to poll them.
    StartTask(_OpenEnd(Show()));
    if (openSoundPrefab && SoundManager::CheckInstance()) {
        SoundManager::Instance()->PlayEvent(openSoundPrefab.Get(), nullptr);
    }
}

float UIBase::Show() {
    _StopHideCoroutine();
    _StartShow();
    if (!_tweens) return 0.0f;
    std::vector<UITween*> groups = Tweens();
    std::vector<std::pair<float, UITween*>> byLength;
    byLength.reserve(groups.size());
    for (UITween* tween : groups) byLength.emplace_back(tween->GetShowDuration(), tween);
    // Stable, so equal lengths keep their gathered order: 0.2, 0.5, 0.2 start as 0.5, the first
    // 0.2, then the second.
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [length, tween] : byLength) {
        (void)length;
        tween->Show(nullptr);
    }
    return 0.0f;
}

engine::Task UIBase::_OpenEnd(float endTime) {
    if (_tweens) {
        co_await engine::WaitSeconds(endTime);
        while (_AnyShowPlaying()) co_await engine::NextFrame();
    }
    co_await engine::EndOfFrame();
    OnOpenEnd();
}

void UIBase::OnOpenEnd() {
    if (_uiBaseData && _uiBaseData->openEnd) _uiBaseData->openEnd(this);
    std::vector<Action> actions = _onOpenEnd;  // an action may add more
    for (Action& action : actions) {
        if (action) action();
    }
}

void UIBase::_StartShow() {
    CommonUtil::SetObjectActive(gameObject(), true);
}

void UIBase::_HideFinished() {
    CommonUtil::SetObjectActive(gameObject(), false);
}

void UIBase::Hide(bool forceHide) {
    _StopHideCoroutine();
    if (!gameObject()->activeSelf()) return;
    float length = _HideMotion();
    // The motions have started even when forced; forceHide only skips the wait. Groups of 0.2 and
    // 0.5 seconds otherwise deactivate the screen after 0.5.
    if (length > 0.0f && !forceHide) {
        _hideCoroutine = StartTask(_HideEnd(length));
        return;
    }
    _hideCoroutine.Reset();
    _HideFinished();
}

float UIBase::_HideMotion() {
    float length = 0.0f;
    for (UITween* tween : Tweens()) length = std::max(length, tween->Hide(nullptr));
    return length;
}

float UIBase::_HideMotionNone() {
    for (UITween* tween : Tweens()) tween->SetNoneState();
    return 0.0f;
}

void UIBase::_StopHideCoroutine() {
    StopTask(_hideCoroutine);
}

engine::Task UIBase::_HideEnd(float endTime) {
    co_await engine::WaitSeconds(endTime);
    _hideCoroutine.Reset();
    _HideFinished();
}

void UIBase::Close() {
    if (UIManager::CheckInstance()) UIManager::Instance()->CloseUI(uiType());
}

void UIBase::OnCloseStart() {
    StopAllTasks();
    _hideCoroutine.Reset();
    if (_uiBaseData && _uiBaseData->closeStart) _uiBaseData->closeStart(this);
    // Looks at the whole hierarchy: under an inactive parent the screen cannot be seen even with
    // its own flag on, so it ends without motion.
    if (!gameObject()->activeInHierarchy()) {
        OnCloseEnd();
        return;
    }
    // Without hideTween the length is 0, yet the end still comes later through the task, not
    // within this call.
    float length = hideTween ? _HideMotion() : _HideMotionNone();
    StartTask(_CloseEnd(length));
}

engine::Task UIBase::_CloseEnd(float endTime) {
    if (_tweens) {
        co_await engine::WaitSeconds(endTime);
        while (_AnyHidePlaying()) co_await engine::NextFrame();
    }
    co_await engine::EndOfFrame();
    OnCloseEnd();
}

void UIBase::OnCloseEnd() {
    if (_uiBaseData) {
        // If closeEnd reopens the screen, the serial moves on, say from 3 to 4, and the early
        // return keeps the new request and the active object.
        const unsigned serial = _openSerial;
        if (_uiBaseData->closeEnd) _uiBaseData->closeEnd(this);
        // closeEnd opened this screen again: the new opening must not be undone.
        if (serial != _openSerial) return;
        if (_uiBaseData) _uiBaseData->Remove();
    }
    CommonUtil::SetObjectActive(gameObject(), false);
    // Dropped before the actions run, so they start with BaseData() null while uiType() still
    // gives the last type.
    _uiBaseData.reset();
    std::vector<Action> actions = _onCloseEnd;  // an action may destroy the screen or add more
    for (Action& action : actions) {
        if (action) action();
    }
}

bool UIBase::BackKey() {
    Close();
    return true;
}

bool UIBase::_AnyShowPlaying() const {
    std::vector<UITween*> groups = Tweens();
    return std::any_of(groups.begin(), groups.end(), [](UITween* t) { return t->IsShowPlaying(); });
}

bool UIBase::_AnyHidePlaying() const {
    std::vector<UITween*> groups = Tweens();
    return std::any_of(groups.begin(), groups.end(), [](UITween* t) { return t->IsHidePlaying(); });
}

void UIBase::OnDestroy() {
    // Releases whatever the stored actions captured; a copy that an end method is running through
    // is unaffected.
    _onOpenEnd.clear();
    _onCloseEnd.clear();
}

/*
 * Turns pointer events into holds and runs their repeat clock. OnPointerDown or OnBeginDrag leads
 * to OnPointPress, which opens a hold by setting _isPointerDown; UpdateFrame then flips
 * _pressState as steps end, and OnPointRelease or _CancelHold closes the hold. Both closing
 * methods return at once when _isPointerDown is already false, so pointer up, end of drag and
 * disabling can overlap and still give one end callback per hold.
 */
#include "game/UI/Button/UIButtonPress.h"

#include "engine/time/Time.h"
#include "game/System/GamePlayManager.h"

namespace {
// A step is due within this much of its length (the engine's rule for waits).
constexpr float kDueEpsilon = 0.0001f;

bool IsPrimary(const engine::PointerEventData& data) {
    return data.button == engine::PointerEventData::InputButton::Left;
}
}  // namespace

bool UIButtonPress::PressableTest::operator()() const {
    if (!_test) return true;
    engine::Object* o = _receiver.GetObject();
    return o != nullptr && _test(*o);
}

void UIButtonPress::Fields(engine::FieldVisitor& v) {
    v.Field("buttonScale", buttonScale);
    v.Field("buttonSound", buttonSound);
    v.Field("_buttonSpeedDefault", _buttonSpeedDefault);
    v.Field("_buttonSpeedArray", _buttonSpeedArray);
}

void UIButtonPress::Init(engine::WeakCallback<> onStart, engine::WeakCallback<> onPress,
                         engine::WeakCallback<> onEnd, PressableTest isPressable) {
    _onStart = std::move(onStart);
    _onPress = std::move(onPress);
    _onEnd = std::move(onEnd);
    _isPressable = std::move(isPressable);
    if (UIButtonSound* sound = buttonSound.Get()) sound->EnablePress(true);
}

bool UIButtonPress::_IsPressable() const {
    return _isPressable();
}

void UIButtonPress::OnPointPress() {
    if (!_IsPressable()) {
        if (UIButtonScale* scale = buttonScale.Get()) scale->PlayEndTween();
        return;
    }
    // A press that arrives during a hold keeps the running count and clock; without this test a
    // second finger would put the steps back to their default length.
    if (!_isPointerDown) {
        if (UIButtonScale* scale = buttonScale.Get()) scale->PlayStartTween();
        _curPressCount = 0;
        _time = 0;
        _pressSpeed = _buttonSpeedDefault;
        _pressFrame = engine::Time::frameCount();
    }
    _isPointerDown = true;
}

void UIButtonPress::OnPointRelease() {
    if (!_isPointerDown) return;
    _pressSpeed = _buttonSpeedDefault;
    // Cleared before the tap, because _OnClickButton calls OnPointRelease again when the pressable
    // test has turned false. That nested call then stops at the guard above, the tap is dropped
    // and the end callback still runs once.
    _isPointerDown = false;
    if (_curPressCount == 0) _OnClickButton();
    _curPressCount = 0;
    _onEnd();
}

void UIButtonPress::_CancelHold() {
    if (!_isPointerDown) return;
    _pressSpeed = _buttonSpeedDefault;
    _isPointerDown = false;
    _curPressCount = 0;
    _onEnd();
}

void UIButtonPress::_OnClickButton() {
    if (!_IsPressable()) {
        OnPointRelease();
        return;
    }
    _onPress();
    if (UIButtonScale* scale = buttonScale.Get()) scale->PlayEndTween();
    if (UIButtonSound* sound = buttonSound.Get()) sound->PlaySound(false);
    _pressState = PressStateType::Update;
}

void UIButtonPress::OnPointerDown(engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    // Runs ahead of the pressable test, so a refused press gets its start callback but no end
    // callback, as no hold was opened.
    _onStart();
    OnPointPress();
}

void UIButtonPress::OnPointerUp(engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData)) return;
    if (eventData.dragging && eventData.pointerDrag.Get() == gameObject()) return;
    OnPointRelease();
}

void UIButtonPress::OnBeginDrag(engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData) || _isPointerDown) return;
    _onStart();
    OnPointPress();
}

void UIButtonPress::OnDrag(engine::PointerEventData& eventData) {
    (void)eventData;
}

void UIButtonPress::OnEndDrag(engine::PointerEventData& eventData) {
    if (!IsPrimary(eventData) || !_isPointerDown) return;
    OnPointRelease();
}

void UIButtonPress::UpdateFrame(float deltaTime) {
    (void)deltaTime;
    if (!_isPointerDown) return;
    if (!_IsPressable()) {
        OnPointRelease();
        return;
    }
    if (engine::Time::frameCount() != _pressFrame) _time += engine::Time::unscaledDeltaTime();
    if (_time < _pressSpeed - kDueEpsilon) return;
    if (_pressState == PressStateType::Press) {
        _OnClickButton();
        ++_curPressCount;
        // Time beyond the step is dropped, so one frame ends at most one step. At 60 frames a
        // second a 0.01 s step takes a whole frame, and repeats come about 0.033 s apart.
        _time = 0;
        // The last matching entry wins, hence the ascending x. With the default table, count 3
        // matches only x = 2 and gives 0.045 s; count 11 also matches x = 10 and gives 0.03 s.
        for (const engine::Vec2& entry : _buttonSpeedArray)
            if (entry.x < static_cast<float>(_curPressCount)) _pressSpeed = entry.y;
    } else {
        _time = 0;
        _pressState = PressStateType::Press;
        if (UIButtonScale* scale = buttonScale.Get()) scale->PlayStartTween();
    }
}

void UIButtonPress::OnEnable() {
    _CancelHold();
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

void UIButtonPress::OnDisable() {
    _CancelHold();
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

void UIButtonPress::OnApplicationPause(bool paused) {
    // An idle button returns here too, so its tasks are stopped only when a hold was cut short.
    if (!paused || !_isPointerDown) return;
    _CancelHold();
    StopAllTasks();
}

/*
 * Turns a batch of pointer events into handler calls for a single press. A hook in the engine's
 * Input phase calls Process, which lays out the canvases and passes each event to _Down, _Move or
 * _Release. Those three share _data, which holds the press and drag targets from one event to the
 * next, and _pressed, which gates moves and releases. Targets are weak handles read again after
 * handlers run, because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/LiveRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {
namespace {
LiveRegistry<EventSystem>& Live() {
    static LiveRegistry<EventSystem> live;
    return live;
}
}  // namespace

namespace ExecuteEvents::detail {
void LogHandlerError(const GameObject* target, const char* what) {
    Log::Errorf("A pointer handler on {} failed: {}", target ? target->name : std::string("?"), what);
}
}  // namespace ExecuteEvents::detail

EventSystem::EventSystem(Engine& engine) : _engine(&engine) {
    std::weak_ptr<int> alive = _alive;
    // The weak handle is tested before this is touched, so a hook that outlives the object does
    // nothing.
    _hook = engine.AddPhaseHook(Phase::Input, [alive, this] {
        if (!alive.expired()) Process(Input::pointerEvents());
    });
    Live().Add(this);
}

EventSystem::~EventSystem() {
    // The hook holds this object; only an Engine that is still current can be reached safely.
    if (Engine::IsLive(_engine)) _engine->RemovePhaseHook(_hook);
    Live().Remove(this);
}

EventSystem* EventSystem::Current() {
    return Live().latest();
}

// With the default threshold of 10, a screen 1080 pixels wide gives 10 × 1080 / 720 = 15 pixels.
float EventSystem::dragThresholdPixels() const {
    return dragThreshold * static_cast<float>(Screen::width()) / 720.0f;
}

bool EventSystem::IsPointerOverGameObject() const {
    return UIRaycaster::RaycastTop(_lastPosition).isValid();
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    if (events.empty()) return;
    Canvas::ForceUpdateCanvases();
    for (const PointerEvent& e : events) {
        Vec2 p{e.position.x, e.position.y};
        switch (e.phase) {
            case PointerPhase::Down:
                // A second Down without an Up ends the old press as cancelled at its last
                // position, so its target still gets OnPointerUp before _Down overwrites _data.
                if (_pressed) _Release(_data.position, true);
                _Down(p);
                break;
            case PointerPhase::Move:
                if (_pressed) _Move(p);
                break;
            case PointerPhase::Up:
            case PointerPhase::Cancel:
                if (_pressed) {
                    // A release that jumped can still cross the drag threshold here, so begin-drag
                    // comes before end-drag.
                    if (p != _data.position) _Move(p);
                    _Release(p, e.phase == PointerPhase::Cancel);
                }
                break;
        }
        _lastPosition = p;
    }
}

void EventSystem::_Down(Vec2 p) {
    // The click count and time outlive the reset because _Release compares them with the next
    // click.
    int clicks = _data.clickCount;
    double clickTime = _data.clickTime;
    _data = PointerEventData{};
    _data.clickCount = clicks;
    _data.clickTime = clickTime;
    _data.position = _data.pressPosition = p;
    _data.pointerCurrentRaycast = _data.pointerPressRaycast = UIRaycaster::RaycastTop(p);
    _data.eligibleForClick = true;
    _pressed = true;
    GameObject* hit = _data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = ExecuteEvents::ExecuteHierarchy(hit, _data, &IPointerDownHandler::OnPointerDown);
    // An object with only a click handler still becomes the press target, which _Release needs to
    // click it.
    if (press == nullptr) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    _data.pointerPress = press;
    _data.rawPointerPress = hit;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    _data.pointerDrag = drag;
    if (drag != nullptr)
        ExecuteEvents::Execute(drag, _data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::_Move(Vec2 p) {
    _data.delta = p - _data.position;
    _data.position = p;
    _data.pointerCurrentRaycast = UIRaycaster::RaycastTop(p);
    GameObject* drag = _data.pointerDrag.Get();
    if (drag == nullptr) return;
    if (!_data.dragging) {
        float threshold = _data.useDragThreshold ? dragThresholdPixels() : 0.0f;
        // Squared lengths are compared: at 15 pixels, a move of (9, 12) gives 81 + 144 = 225,
        // which is not below 225, so the drag begins. A zero threshold lets the first move begin
        // it.
        if ((p - _data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute(drag, _data, &IBeginDragHandler::OnBeginDrag);
        _data.dragging = true;
    }
    // The drag belongs to another object: the press ends now and cannot become a click.
    if (_data.pointerPress != _data.pointerDrag) {
        // Later moves come here again, but the handle is null by then, so OnPointerUp is not sent
        // twice.
        if (GameObject* press = _data.pointerPress.Get())
            ExecuteEvents::Execute(press, _data, &IPointerUpHandler::OnPointerUp);
        _data.eligibleForClick = false;
        _data.pointerPress.Reset();
        _data.rawPointerPress.Reset();
    }
    if (GameObject* target = _data.pointerDrag.Get())
        ExecuteEvents::Execute(target, _data, &IDragHandler::OnDrag);
}

void EventSystem::_Release(Vec2 p, bool cancelled) {
    _data.position = p;
    _data.pointerCurrentRaycast = UIRaycaster::RaycastTop(p);
    GameObject* press = _data.pointerPress.Get();
    if (press != nullptr) ExecuteEvents::Execute(press, _data, &IPointerUpHandler::OnPointerUp);
    // Searching up from the release hit lets a release on a button's label resolve to the button.
    GameObject* clickTarget =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(_data.pointerCurrentRaycast.gameObject.Get());
    press = _data.pointerPress.Get();  // the up handler may have destroyed it
    if (!cancelled && press != nullptr && press == clickTarget && _data.eligibleForClick) {
        double now = Time::unscaledTime();
        // Clicks at 10.0, 10.2 and 10.6 seconds count 1, 2, then 1, as the last gap is over 0.3.
        // The count is stored before the handler reads it.
        _data.clickCount = now - _data.clickTime < 0.3 ? _data.clickCount + 1 : 1;
        _data.clickTime = now;
        ExecuteEvents::Execute(press, _data, &IPointerClickHandler::OnPointerClick);
    }
    if (GameObject* drag = _data.pointerDrag.Get(); drag != nullptr && _data.dragging)
        ExecuteEvents::Execute(drag, _data, &IEndDragHandler::OnEndDrag);
    // The click count, click time and position are kept; the rest of the press is cleared only
    // after the handlers have run.
    _data.eligibleForClick = false;
    _data.dragging = false;
    _data.pointerPress.Reset();
    _data.rawPointerPress.Reset();
    _data.pointerDrag.Reset();
    _pressed = false;
}

}  // namespace engine

#pragma once
// A hold-to-repeat button. A press starts a hold; while it lasts the button
// alternates two steps counted on real time: a Press step that ends with a repeat
// (the press callback, the shrink of buttonScale and the start sound of
// buttonSound) and an Update step that ends with buttonScale growing back. Steps
// start at 0.09 s and get shorter as the repeats go on (_buttonSpeedArray: after
// more than x repeats a step lasts y seconds). Releasing a hold that fired no
// repeat counts as one tap. Time is measured from the press (the frame of the
// press adds nothing) and a step ends when its time is within 0.0001 s of its
// length, the engine's rule for waits, so the default table fires at 0.09, 0.27,
// 0.45 s, every 0.09 s up to the 11th repeat (1.17 s), every 0.06 s up to the
// 21st (1.77 s), then every 0.02 s.
//
// A hold ends at pointer up, end of drag, the pressable test turning false (at the
// next frame), disabling and the app going to the background. The last two cancel
// it: no tap fires, the end callback still runs. The button ticks through
// GamePlayManager's frame listeners while enabled.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/math/Vec2.h"
#include "engine/ui/EventHandlers.h"
#include "game/System/Listeners.h"
#include "game/UI/Button/UIButtonScale.h"
#include "game/UI/Button/UIButtonSound.h"

class UIButtonPress : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public IUpdateListener {
  public:
    enum class PressStateType { Press = 0, Update = 1 };

    // Whether pressing is allowed now: a test held with a weak receiver. Unbound: always
    // allowed; bound to a receiver that died: never.
    class PressableTest {
      public:
        PressableTest() = default;
        // receiver->method() while the receiver lives.
        template <class T>
        PressableTest(T* receiver, bool (T::*method)() const)
            : _receiver(receiver),
              _test([method](engine::Object& o) { return (static_cast<T&>(o).*method)(); }) {}
        // fn(T& receiver) -> bool while the receiver lives; fn must not capture raw object pointers.
        template <class T, class F>
        static PressableTest Bind(T* receiver, F fn) {
            PressableTest t;
            t._receiver.Reset(receiver);
            t._test = [fn = std::move(fn)](engine::Object& o) { return fn(static_cast<T&>(o)); };
            return t;
        }
        bool IsBound() const { return static_cast<bool>(_test); }
        bool operator()() const;

      private:
        engine::RefBase _receiver;
        std::function<bool(engine::Object&)> _test;
    };

    // ---- Editor fields ----
    engine::Ref<UIButtonScale> buttonScale;  // shrinks at every repeat
    engine::Ref<UIButtonSound> buttonSound;  // plays its start sound at every repeat
    float _buttonSpeedDefault = 0.09f;       // first step length, seconds
    // (x: repeat count, y: step length in seconds), in ascending x.
    std::vector<engine::Vec2> _buttonSpeedArray{{2.0f, 0.045f}, {10.0f, 0.03f}, {20.0f, 0.01f}};

    // Stores the callbacks (each may be unbound) and puts buttonSound into press mode.
    void Init(engine::WeakCallback<> onStart, engine::WeakCallback<> onPress, engine::WeakCallback<> onEnd,
              PressableTest isPressable);
    // Starts a hold when pressable (buttonScale back to rest, counters cleared); when
    // not pressable no hold starts and buttonScale only shrinks.
    void OnPointPress();
    // Ends a hold in progress; a hold that fired no repeat fires one tap first. Then the
    // end callback. Nothing when no hold is in progress.
    void OnPointRelease();

    // Primary button: the start callback, then OnPointPress.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    // Primary button: OnPointRelease, unless this object is being dragged (its end releases).
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Primary button, no hold in progress: the start callback, then OnPointPress.
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Nothing.
    void OnDrag(engine::PointerEventData& eventData) override;
    // Primary button, hold in progress: OnPointRelease.
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The repeat clock, on real time (deltaTime is not used).
    void UpdateFrame(float deltaTime) override;

    bool IsPointerDown() const { return _isPointerDown; }
    int CurPressCount() const { return _curPressCount; }
    PressStateType PressState() const { return _pressState; }
    float PressSpeed() const { return _pressSpeed; }

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Ends any hold, then ticks with GamePlayManager (when one is registered).
    void OnEnable() override;
    // Cancels any hold (no tap), then stops ticking.
    void OnDisable() override;
    // Going to the background cancels a hold (no tap) and stops this component's tasks.
    void OnApplicationPause(bool paused) override;

  private:
    bool _IsPressable() const;
    // One press: the press callback, the shrink and the start sound.
    void _OnClickButton();
    // Ends a hold without its tap (disable, background), then the end callback.
    void _CancelHold();

    bool _isPointerDown = false;
    int _curPressCount = 0;
    float _time = 0;
    float _pressSpeed = 0;
    PressStateType _pressState = PressStateType::Press;
    int _pressFrame = -1;  // the frame the hold began in, which adds no time
    engine::WeakCallback<> _onStart;
    engine::WeakCallback<> _onPress;
    engine::WeakCallback<> _onEnd;
    PressableTest _isPressable;
};

#pragma once
// A callback stored by a tween: either a weak receiver-bound call (skipped once
// the receiver is dead) or a plain function. A plain function must not capture a
// raw `this` or raw object pointers; capture Refs or values, or use the
// receiver-bound forms:
//
//   seq.AppendCallback(this, &Toast::_Hide);                     // member, weak
//   seq.AppendCallback(this, [](Toast& t) { t._Hide(); });       // lambda on the receiver
//   seq.AppendCallback([count] { engine::Log::Info("done"); });  // plain, no raw pointers
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/WeakCallback.h"

namespace engine {

class TweenCallback {
  public:
    TweenCallback() = default;
    // Receiver-bound: runs only while the receiver lives.
    TweenCallback(WeakCallback<> weak) : _weak(std::move(weak)), _isWeak(true) {}  // NOLINT
    // Plain callable taking no arguments.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&> &&
                                                !std::is_base_of_v<WeakCallbackBase, std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, TweenCallback>>>
    TweenCallback(F fn) : _plain(std::move(fn)) {}  // NOLINT(google-explicit-constructor)

    // receiver->*method() while the receiver lives.
    template <class T>
    static TweenCallback Bind(T* receiver, void (T::*method)()) {
        return TweenCallback(WeakCallback<>(receiver, method));
    }
    // fn(*receiver) while the receiver lives.
    template <class T, class F, class = std::enable_if_t<!std::is_member_function_pointer_v<F>>>
    static TweenCallback Bind(T* receiver, F fn) {
        return TweenCallback(WeakCallback<>::Bind(receiver, std::move(fn)));
    }

    // Something to call (a dead receiver still counts as set).
    bool isSet() const { return _isWeak || static_cast<bool>(_plain); }
    // Runs the call; a dead receiver is skipped. Returns whether it ran.
    bool operator()() const {
        if (_isWeak) return _weak();
        if (!_plain) return false;
        _plain();
        return true;
    }

  private:
    WeakCallback<> _weak;
    std::function<void()> _plain;
    bool _isWeak = false;
};

}  // namespace engine

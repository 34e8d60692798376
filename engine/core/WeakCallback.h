#pragma once
// Callbacks stored for a later call hold {weak receiver, operation} and skip a
// dead receiver, so nothing stored ever calls into freed memory and no stored
// std::function needs a raw `this`.
//
//   auto cb = engine::BindWeak(this, &MenuUI::_OnGold);     // WeakCallback<int>
//   cb(5);                 // runs only while the MenuUI is alive; returns whether it ran
//   std::function<void(int)> f = cb;                       // still weak
//   cb.key() == other.key()  // same receiver and same member: the same handler
//
// Instantiate remaps the receiver of a WeakCallback listed in editor fields
// (see FieldVisitor), so a cloned button calls the cloned screen.
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor;

// Identity of a binding: the receiver (its weak handle) and the operation
// (member-function bytes, or the type of the callable for Bind).
struct BindingKey {
    RefBase receiver;
    const std::type_info* operation = nullptr;
    std::array<unsigned char, 16> member{};

    friend bool operator==(const BindingKey& a, const BindingKey& b) {
        bool sameOp = a.operation == b.operation ||
                      (a.operation != nullptr && b.operation != nullptr && *a.operation == *b.operation);
        return a.receiver == b.receiver && sameOp && a.member == b.member;
    }
};

// What every WeakCallback<...> shares: its receiver handle (remapped by Instantiate).
class WeakCallbackBase {
  public:
    RefBase& receiver() { return _receiver; }
    const RefBase& receiver() const { return _receiver; }
    // The receiver is alive (the callback would run).
    bool IsAlive() const { return _receiver.IsAlive(); }
    // Bound to something (alive or not).
    bool isBound() const { return !_receiver.isEmpty(); }
    BindingKey key() const { return {_receiver, _operation, _member}; }

  protected:
    RefBase _receiver;
    const std::type_info* _operation = nullptr;
    std::array<unsigned char, 16> _member{};
};

template <class... Args>
class WeakCallback : public WeakCallbackBase {
  public:
    WeakCallback() = default;

    // receiver->*method(args...) while the receiver lives. T must derive from Object.
    template <class T>
    WeakCallback(T* receiver, void (T::*method)(Args...)) {
        _Set(receiver, typeid(method));
        static_assert(sizeof(method) <= sizeof(_member));
        std::memcpy(_member.data(), &method, sizeof(method));
        _invoke = [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(std::forward<Args>(a)...); };
    }
    template <class T>
    WeakCallback(T* receiver, void (T::*method)(Args...) const) {
        _Set(receiver, typeid(method));
        static_assert(sizeof(method) <= sizeof(_member));
        std::memcpy(_member.data(), &method, sizeof(method));
        _invoke = [method](Object* o, Args... a) { (static_cast<T*>(o)->*method)(std::forward<Args>(a)...); };
    }
    // fn(T& receiver, args...) while the receiver lives. fn must not capture
    // raw pointers to objects; its identity is (receiver, type of fn).
    template <class T, class F>
    static WeakCallback Bind(T* receiver, F fn) {
        WeakCallback cb;
        cb._Set(receiver, typeid(F));
        cb._invoke = [fn = std::move(fn)](Object* o, Args... a) {
            fn(*static_cast<T*>(o), std::forward<Args>(a)...);
        };
        return cb;
    }

    // Runs the operation if the receiver is alive; returns whether it ran.
    bool operator()(Args... args) const {
        Object* o = _receiver.GetObject();
        if (o == nullptr || !_invoke) return false;
        _invoke(o, std::forward<Args>(args)...);
        return true;
    }

  private:
    template <class T>
    void _Set(T* receiver, const std::type_info& op) {
        static_assert(std::is_base_of_v<Object, T>, "a weak receiver must be an engine Object");
        _receiver.Reset(receiver);
        _operation = &op;
    }
    std::function<void(Object*, Args...)> _invoke;
};

// A WeakCallback to a member function; Args are deduced from the member.
template <class T, class... Args>
WeakCallback<Args...> BindWeak(T* receiver, void (T::*method)(Args...)) {
    return WeakCallback<Args...>(receiver, method);
}
template <class T, class... Args>
WeakCallback<Args...> BindWeak(T* receiver, void (T::*method)(Args...) const) {
    return WeakCallback<Args...>(receiver, method);
}

// A list of weak callbacks (an editor event or a listener list). Invoking skips
// and drops dead receivers, and is safe when a handler adds or removes handlers.
template <class... Args>
class WeakEvent {
  public:
    // Adds a handler; a handler with the same Key is not added twice.
    void AddListener(WeakCallback<Args...> cb) {
        for (const auto& c : _calls)
            if (c.key() == cb.key()) return;
        _calls.push_back(std::move(cb));
    }
    // Removes the handler with this identity (receiver, operation).
    void RemoveListener(const BindingKey& key) {
        std::erase_if(_calls, [&](const WeakCallback<Args...>& c) { return c.key() == key; });
    }
    void RemoveAllListeners() { _calls.clear(); }
    // Calls every live handler that existed at the call, in the order added.
    void Invoke(Args... args) {
        auto snapshot = _calls;
        for (const auto& c : snapshot) c(args...);
        std::erase_if(_calls, [](const WeakCallback<Args...>& c) { return !c.IsAlive(); });
    }
    size_t size() const { return _calls.size(); }

    // Editor fields: the bound calls (their receivers are remapped by Instantiate).
    void Fields(FieldVisitor& v);

  private:
    std::vector<WeakCallback<Args...>> _calls;
};

}  // namespace engine

#pragma once
// Weak handles to engine objects. A Ref is {slot, generation} in the object
// table: it reads nullptr as soon as its object is marked destroyed and stays
// safe to read after the memory is gone. Hold other objects through Refs, never
// through raw pointers kept across frames. Interfaces: keep a Ref<Component> and
// cast with Get<IInterface>() (or RefCast for an Object-derived type).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
  public:
    constexpr RefBase() = default;
    explicit RefBase(const Object* o) { Reset(o); }

    // The object, or nullptr when empty, destroyed or freed.
    Object* GetObject() const {
        if (_generation == 0) return nullptr;
        Object* o = ObjectTable::Lookup(_slot, _generation);
        return (o != nullptr && !o->isDestroyed()) ? o : nullptr;
    }
    bool IsAlive() const { return GetObject() != nullptr; }
    // Never pointed at anything (a dead Ref is not empty).
    bool isEmpty() const { return _generation == 0; }
    // Points this handle at o (nullptr clears it).
    void Reset(const Object* o = nullptr) {
        _slot = o ? o->refSlot() : 0;
        _generation = o ? o->refGeneration() : 0;
    }

    uint32_t slot() const { return _slot; }
    uint32_t generation() const { return _generation; }
    // One 64-bit key per object identity (for maps and hashing).
    uint64_t key() const { return (static_cast<uint64_t>(_slot) << 32) | _generation; }

    friend bool operator==(const RefBase& a, const RefBase& b) {
        return a._slot == b._slot && a._generation == b._generation;
    }
    friend bool operator<(const RefBase& a, const RefBase& b) { return a.key() < b.key(); }

  private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;  // 0: empty
};

template <class T>
class Ref : public RefBase {
  public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* o) : RefBase(o) {}         // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        static_cast<RefBase&>(*this) = other;
    }  // NOLINT(google-explicit-constructor)

    // The object or nullptr once destroyed.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>,
                      "Ref<T> needs an engine Object type; for interfaces use Ref<Component> and Get<I>()");
        return static_cast<T*>(GetObject());
    }
    // The object cast to any type it implements (an interface), or nullptr.
    template <class U>
    U* Get() const {
        return dynamic_cast<U*>(GetObject());
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }
    Ref& operator=(T* o) {
        Reset(o);
        return *this;
    }
};

// A Ref<U> to the same object when it is a U (dynamic check), else an empty Ref.
// A dead source gives an empty Ref.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.GetObject()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.key()); }
};
template <>
struct std::hash<engine::RefBase> {
    size_t operator()(const engine::RefBase& r) const noexcept { return std::hash<uint64_t>()(r.key()); }
};

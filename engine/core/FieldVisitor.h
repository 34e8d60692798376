#pragma once
// Editor fields: each component lists the fields an editor would set, once,
// in its Fields(FieldVisitor&) override:
//
//   void Fields(engine::FieldVisitor& v) override {
//       v.Field("speed", speed);
//       v.Field("target", target);          // Ref<...>
//       v.Field("slots", slots);            // std::vector of anything below
//       v.Field("onClick", onClick);        // WeakEvent / WeakCallback
//   }
//
// A field is copied by assignment when the object is cloned (Instantiate), so
// its type must be copy-assignable. After the copy, the engine walks every
// listed field to remap Refs: Refs directly in a field, inside std::vector,
// std::array, std::deque, std::optional, std::map / std::unordered_map values,
// inside nested structs that have their own `void Fields(FieldVisitor&)`, and
// the receivers of WeakCallback / WeakEvent. Map keys are never remapped.
// Runtime state (task and tween handles, gathered lists) is simply not listed.
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"

namespace engine {

namespace detail {
template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};
template <class T>
struct IsSequence : std::false_type {};
template <class E, class A>
struct IsSequence<std::vector<E, A>> : std::true_type {};
template <class E, class A>
struct IsSequence<std::deque<E, A>> : std::true_type {};
template <class E, size_t N>
struct IsSequence<std::array<E, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// How to copy one field's value onto another of the same type.
struct FieldType {
    const std::type_info* type;
    void (*copy)(void* destination, const void* source);
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    // Lists one editor field. name is for tools and logs; value must outlive the call.
    template <class T>
    void Field(std::string_view name, T& value) {
        static_assert(std::is_copy_assignable_v<T>, "editor fields are copied by assignment");
        if (_depth == 0) OnField(name, &value, FieldType{&typeid(T), &_Copy<T>});
        if (WantsRefs()) _Descend(value);
    }

  protected:
    // A top-level field of the component being visited (nested struct fields are not reported).
    virtual void OnField(std::string_view name, void* value, const FieldType& type) {
        (void)name, (void)value, (void)type;
    }
    // Whether to walk into fields to find Refs and callbacks.
    virtual bool WantsRefs() const { return false; }
    // Every Ref found in the listed fields (directly or nested).
    virtual void OnRef(RefBase& ref) { (void)ref; }
    // Every WeakCallback found in the listed fields.
    virtual void OnCallback(WeakCallbackBase& callback) { OnRef(callback.receiver()); }

  private:
    template <class T>
    static void _Copy(void* d, const void* s) {
        *static_cast<T*>(d) = *static_cast<const T*>(s);
    }

    template <class T>
    void _Descend(T& value) {
        if constexpr (std::is_base_of_v<RefBase, T>) {
            OnRef(value);
        } else if constexpr (std::is_base_of_v<WeakCallbackBase, T>) {
            OnCallback(value);
        } else if constexpr (detail::IsSequence<T>::value) {
            if constexpr (!std::is_same_v<typename T::value_type, bool>)
                for (auto& e : value) _Descend(e);
        } else if constexpr (detail::IsMap<T>::value) {
            for (auto& kv : value) _Descend(kv.second);
        } else if constexpr (detail::IsOptional<T>::value) {
            if (value) _Descend(*value);
        } else if constexpr (detail::HasFields<T>::value) {
            ++_depth;
            value.Fields(*this);
            --_depth;
        }
    }

    int _depth = 0;
};

template <class... Args>
void WeakEvent<Args...>::Fields(FieldVisitor& v) {
    v.Field("calls", _calls);
}

}  // namespace engine

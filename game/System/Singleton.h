#pragma once
// Base of every manager: one component placed in a scene, reached from anywhere
// through its class's static Instance().
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace BasePlatform::Pattern {

// Class name without namespace, from the compiler's type name.
std::string ShortTypeName(const std::type_info& type);

// T's one registration, shared by the two singleton bases below.
template <class T>
class SingletonRegistration {
  public:
    // The registered instance, else the first active T in the loaded scenes (then registered).
    static T* Find() {
        if (T* t = _instance.Get()) return t;
        T* found = engine::FindFirstActive<T>();
        if (found) _instance = engine::Ref<T>(found);
        return found;
    }
    static bool IsRegistered() { return _instance.Get() != nullptr; }
    static void Register(T* t) { _instance = engine::Ref<T>(t); }
    static void Clear() { _instance = engine::Ref<T>(); }

  private:
    static inline engine::Ref<T> _instance;
};

template <class T>
class SingletonMB : public engine::Behaviour {
  public:
    // The registered instance; when none is registered, the first active T in the
    // loaded scenes (which is then registered); otherwise null. Never creates one.
    static T* Instance() { return SingletonRegistration<T>::Find(); }
    // True when a live instance is registered. Never searches.
    static bool CheckInstance() { return SingletonRegistration<T>::IsRegistered(); }

  protected:
    // Creation: registers this component unconditionally (a second instance replaces the first).
    void Awake() override { SingletonRegistration<T>::Register(static_cast<T*>(this)); }
    // Destruction: clears the registration unconditionally.
    void OnDestroy() override { SingletonRegistration<T>::Clear(); }
};

// The twin of SingletonMB that creates its component when none is found.
// Nothing in the game derives from it.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        if (T* found = SingletonRegistration<T>::Find()) return found;
        auto* go = engine::GameObject::Create(ShortTypeName(typeid(T)) + "(Singleton)");
        T* made = go->AddComponent<T>();
        SingletonRegistration<T>::Register(made);
        return made;
    }
    static bool CheckInstance() { return SingletonRegistration<T>::IsRegistered(); }

  protected:
    void Awake() override { SingletonRegistration<T>::Register(static_cast<T*>(this)); }
    void OnDestroy() override { SingletonRegistration<T>::Clear(); }
};

}  // namespace BasePlatform::Pattern

#pragma once
// Base of every manager: one component placed in a scene, reached from anywhere
// through its class's static Instance().
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Find.h"

namespace BasePlatform::Pattern {

template <class T>
class SingletonMB : public engine::Behaviour {
public:
    // The registered instance; when none is registered, the first active T in the
    // loaded scenes (which is then registered); otherwise null. Never creates one.
    static T* Instance() {
        if (T* t = _instance.Get()) return t;
        T* found = engine::FindFirstActive<T>();
        if (found) _instance = engine::Ref<T>(found);
        return found;
    }
    // True when a live instance is registered. Never searches.
    static bool CheckInstance() { return _instance.Get() != nullptr; }

protected:
    // Creation: registers this component unconditionally (a second instance replaces the first).
    void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }
    // Destruction: clears the registration unconditionally.
    void OnDestroy() override { _instance = engine::Ref<T>(); }

private:
    static inline engine::Ref<T> _instance;
};

// The twin of SingletonMB that creates its component when none is found.
// Nothing in the game derives from it.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* t = _instance.Get()) return t;
        T* found = engine::FindFirstActive<T>();
        if (!found) {
            auto* go = engine::GameObject::Create(_ClassName() + "(Singleton)");
            found = go->AddComponent<T>();
        }
        _instance = engine::Ref<T>(found);
        return found;
    }
    static bool CheckInstance() { return _instance.Get() != nullptr; }

protected:
    void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }
    void OnDestroy() override { _instance = engine::Ref<T>(); }

private:
    static std::string _ClassName();
    static inline engine::Ref<T> _instance;
};

// Class name without namespace, from the compiler's type name.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string Singleton<T>::_ClassName() {
    return ShortTypeName(typeid(T));
}

}  // namespace BasePlatform::Pattern

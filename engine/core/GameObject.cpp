/*
 * Implements creation, component attachment, activity and the sub-tree listing of scene objects.
 * Creation and attachment reach the World through the running Engine and log an error when there
 * is none. The World is then told of each change: attaching registers and syncs one component,
 * while SetActive syncs a whole sub-tree. Only the object's own active flag is stored; activity in
 * the hierarchy is worked out from the ancestors on every call.
 */
#include "engine/core/GameObject.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
World* CurrentWorld(const char* what) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Log::Errorf("{}: no Engine is running", what);
        return nullptr;
    }
    return &e->world();
}

constexpr std::array<std::string_view, 32> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};
}  // namespace

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* w = CurrentWorld("GameObject::Create");
    return w ? w->NewGameObject(std::move(name), parent, false, World::Kind::Scene) : nullptr;
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
    World* w = CurrentWorld("GameObject::CreateUI");
    return w ? w->NewGameObject(std::move(name), parent, true, World::Kind::Scene) : nullptr;
}

GameObject* GameObject::CreateTemplate(std::string name, bool ui) {
    World* w = CurrentWorld("GameObject::CreateTemplate");
    return w ? w->NewGameObject(std::move(name), nullptr, ui, World::Kind::Template) : nullptr;
}

// The owner, factory and name are set before the World hears of the component, so code run by the
// sync finds them filled in. Without an Engine the component is still owned and returned, but
// neither registered nor synced.
Component* GameObject::_AttachComponent(std::unique_ptr<Component> c, Component* (*factory)()) {
    Component* raw = c.get();
    raw->_gameObject = this;
    raw->_factory = factory;
    raw->name = name;
    _components.push_back(std::move(c));
    World* w = CurrentWorld("AddComponent");
    if (w == nullptr) return raw;
    w->RegisterComponent(raw);
    // Returning here skips the sync, so the component is registered but already counts as
    // destroyed.
    if (isDestroyed()) {
        raw->_destroyed = true;
        return raw;
    }
    w->SyncComponent(raw);
    return raw;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (const auto& c : _components) out.push_back(c.get());
    return out;
}

void GameObject::SetActive(bool value) {
    if (isDestroyed() || _activeSelf == value) return;
    _activeSelf = value;
    // The flag changes first because the sync has to see the new state.
    if (Engine* e = Engine::Current()) e->world().SyncSubtree(this);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t != nullptr; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

int GameObject::NameToLayer(std::string_view layerName) {
    // Table slots without a name are empty, so an empty name would otherwise match the first of
    // them.
    if (layerName.empty()) return -1;
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == layerName) return static_cast<int>(i);
    return -1;
}

std::string_view GameObject::LayerToName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

RectTransform* GameObject::rectTransform() const {
    return _transform ? _transform->AsRect() : nullptr;
}

void GameObject::_Collect(std::vector<GameObject*>& out, bool includeInactive, bool skipDestroyed) const {
    // Iterative pre-order: children pushed in reverse so the first child comes out first.
    std::vector<const Transform*> stack{_transform};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        // Skipping an object drops its whole branch, since its children are never pushed. The
        // starting object is listed even when destroyed.
        if (skipDestroyed && go->isDestroyed() && go != this) continue;
        if (!includeInactive && !go->_activeSelf) continue;
        // Below the start the object's own flag is enough, because an inactive parent never pushes
        // its children; only the start needs its ancestors checked.
        if (!includeInactive && go == this && !go->activeInHierarchy()) continue;
        out.push_back(go);
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace engine

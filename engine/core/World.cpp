/*
 * Builds game objects, places them in scenes and drives the lifecycle callbacks of their
 * components. NewGameObject and Insert set up ownership and links; SyncSubtree and SyncComponent
 * bring components in line with their objects' state through Awake, OnEnable and OnDisable.
 * Enabling a component that has not started queues it for RunStarts, which also moves the cutoff
 * that RunUpdates and RunLateUpdates obey, so newly enabled components join the updates only after
 * it has run. Callbacks can change the hierarchy, hence the copied lists and repeated state
 * checks.
 */
#include "engine/core/World.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

World::World(Engine& engine) : _engine(engine) {}

World::~World() {
    FreeAll();
}

GameObject* World::NewGameObject(std::string name, Transform* parent, bool ui, Kind kind, Scene* scene) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = std::move(name);
    Transform* t = ui ? new RectTransform() : new Transform();
    t->_gameObject = go;
    t->_isTransform = true;
    t->name = go->name;
    go->_transform = t;
    go->_components.emplace_back(t);
    // Taken before the push, so it equals the object's position in _objects.
    go->_worldIndex = _objects.size();
    _objects.push_back(std::move(owned));

    switch (kind) {
        case Kind::Template:
            go->_isTemplate = true;
            Insert(go, nullptr, nullptr, true);
            break;
        case Kind::Limbo:
            // Makes only the parent link: Insert is bypassed, so the object takes neither scene
            // nor template flag from its parent.
            if (parent != nullptr) {
                t->_parent = parent;
                parent->_children.push_back(t);
                RectTransform::MarkLayoutsChanged();  // a rect measures against its parent's
            }
            break;
        case Kind::Scene:
            if (parent != nullptr) {
                Insert(go, parent, nullptr, false);
                if (parent->gameObject()->isDestroyed()) _MarkTree(go);
            } else {
                Scene* target = scene != nullptr ? scene : _engine.scenes().creationTarget();
                Insert(go, nullptr, target, false);
            }
            break;
    }
    return go;
}

void World::RegisterComponent(Component* c) {
    c->_creationSeq = ++_creationSeq;
    _components.push_back(c);
}

bool World::CanLive(const GameObject* go) const {
    return !go->isDestroyed() && !go->_isTemplate && go->_scene != nullptr && go->_scene->_live &&
           go->activeInHierarchy();
}

// Logs whatever the callback throws, so one failing component does not stop the loop that called
// it.
void World::_Call(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (...) {
        LogCurrentException(fmt::format("{}.{}", c->gameObject()->name, what));
    }
}

// Each flag is set before its callback, so a nested sync from inside sees the new state and does
// not run the callback twice. Awake runs once, even when _enabled is false.
void World::SyncComponent(Component* c) {
    if (c->isDestroyed() || c->_isTransform) return;
    GameObject* go = c->_gameObject;
    if (!CanLive(go)) {
        if (c->_liveEnabled && !go->isDestroyed()) {
            c->_liveEnabled = false;
            _Call(c, &Component::OnDisable, "OnDisable");
        }
        return;
    }
    if (!c->_awoken) {
        c->_awoken = true;
        _Call(c, &Component::Awake, "Awake");
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (c->isDestroyed() || !CanLive(go)) return;
    }
    if (c->_enabled && !c->_liveEnabled) {
        c->_liveEnabled = true;
        c->_enableStamp = ++_enableStamp;
        if (!c->_started) _pendingStart.push_back(c);
        _Call(c, &Component::OnEnable, "OnEnable");
    } else if (!c->_enabled && c->_liveEnabled) {
        c->_liveEnabled = false;
        _Call(c, &Component::OnDisable, "OnDisable");
    }
}

void World::_StopTasks(GameObject* go) {
    // Collected first: a task frame's destructor may add components to this object.
    std::vector<Behaviour*> owners;
    for (auto& c : go->_components)
        if (c->_taskCount > 0)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) owners.push_back(b);
    for (Behaviour* b : owners) _engine.tasks().StopOwner(b);
}

// Works on copies, since a callback may add components or re-parent objects and so break iteration
// over the real lists. An inactive object's tasks are stopped before its OnDisable calls.
void World::SyncSubtree(GameObject* root) {
    std::vector<GameObject*> objects;
    root->_Collect(objects, true, true);
    std::vector<Component*> comps;
    for (GameObject* go : objects) {
        if (go->isDestroyed()) continue;
        if (!go->activeInHierarchy()) _StopTasks(go);
        comps.clear();
        for (auto& c : go->_components) comps.push_back(c.get());
        for (Component* c : comps) SyncComponent(c);
    }
}

// Null for a child, and for a parentless object with neither template flag nor scene, which is in
// no root list.
std::vector<GameObject*>* World::RootList(const GameObject* go) {
    if (go->_transform->_parent != nullptr) return nullptr;
    if (go->_isTemplate) return &_templateRoots;
    if (go->_scene != nullptr) return &go->_scene->_roots;
    return nullptr;
}

// Leaves _scene and _isTemplate as they were; the next Insert overwrites them.
void World::Detach(GameObject* go) {
    Transform* t = go->_transform;
    if (t->_parent != nullptr) {
        std::erase(t->_parent->_children, t);
        t->_parent = nullptr;
        RectTransform::MarkLayoutsChanged();
    } else if (auto* list = RootList(go)) {
        std::erase(*list, go);
    }
}

void World::_SetTreeScene(GameObject* go, Scene* scene, bool isTemplate) {
    std::vector<GameObject*> tree;
    go->_Collect(tree, true, false);
    for (GameObject* g : tree) {
        g->_scene = scene;
        g->_isTemplate = isTemplate;
    }
}

// Does not unlink go from its old place, so an object already linked needs Detach first or it
// would stand in two lists. With a parent, scene and templateRoot are ignored and the parent's own
// values spread through the subtree.
void World::Insert(GameObject* go, Transform* parent, Scene* scene, bool templateRoot, int index) {
    Transform* t = go->_transform;
    Scene* newScene = nullptr;
    bool isTemplate = false;
    if (parent != nullptr) {
        auto& kids = parent->_children;
        // A negative or too large index appends: with 3 children, both -1 and 7 become 3.
        if (index < 0 || index > static_cast<int>(kids.size())) index = static_cast<int>(kids.size());
        kids.insert(kids.begin() + index, t);
        t->_parent = parent;
        RectTransform::MarkLayoutsChanged();
        newScene = parent->gameObject()->_scene;
        isTemplate = parent->gameObject()->_isTemplate;
    } else {
        std::vector<GameObject*>* list = nullptr;
        if (templateRoot) {
            list = &_templateRoots;
            isTemplate = true;
        } else if (scene != nullptr) {
            list = &scene->_roots;
            newScene = scene;
        }
        if (list != nullptr) {
            if (index < 0 || index > static_cast<int>(list->size())) index = static_cast<int>(list->size());
            list->insert(list->begin() + index, go);
        }
    }
    _SetTreeScene(go, newScene, isTemplate);
}

// Each component's object must have a scene, as it is read without a check. The sort is stable, so
// components whose scenes share an order number keep the sequence they came in.
void World::_SortBySceneOrder(std::vector<Component*>& list) const {
    auto key = [](const Component* c) { return c->_gameObject->_scene->_order; };
    auto less = [&](const Component* a, const Component* b) { return key(a) < key(b); };
    if (!std::is_sorted(list.begin(), list.end(), less)) std::stable_sort(list.begin(), list.end(), less);
}

void World::RunStarts() {
    // A Start may enable more components; they land in the emptied _pendingStart and are started
    // by another round of this same call.
    while (!_pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(_pendingStart);
        // A component disabled meanwhile is dropped, but as it has not started, enabling it queues
        // it again.
        std::erase_if(batch,
                      [](const Component* c) { return c->_started || !c->_liveEnabled || c->isDestroyed(); });
        std::sort(batch.begin(), batch.end(),
                  [](const Component* a, const Component* b) { return a->_creationSeq < b->_creationSeq; });
        // Disabling and re-enabling before Start queues a component twice. Sorting by creation
        // number has put the copies side by side, as unique needs.
        batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
        _SortBySceneOrder(batch);
        for (Component* c : batch) {
            if (c->_started || !c->_liveEnabled || c->isDestroyed()) continue;
            c->_started = true;
            _Call(c, &Component::Start, "Start");
        }
    }
    // If the last stamp is 12, a component enabled during the following updates gets 13 and is
    // left out until the next RunStarts raises the cutoff.
    _updateCutoff = _enableStamp;
}

void World::_CollectLiveEnabled(std::vector<Component*>& out, bool requireUpdateEligible) const {
    out.clear();
    for (Component* c : _components) {
        if (!c->_liveEnabled || c->isDestroyed()) continue;
        if (requireUpdateEligible && (!c->_started || c->_enableStamp > _updateCutoff)) continue;
        out.push_back(c);
    }
    _SortBySceneOrder(out);
}

void World::RunUpdates() {
    _CollectLiveEnabled(_snapshot, true);
    std::vector<Component*> list;
    // The loop runs on a local list, so a nested use of _snapshot cannot disturb it; swapping back
    // afterwards keeps the capacity for the next pass.
    list.swap(_snapshot);
    // An earlier Update may have disabled or destroyed this component. One that was also
    // re-enabled carries a stamp above the cutoff and sits out this pass.
    for (Component* c : list)
        if (c->_liveEnabled && !c->isDestroyed() && c->_enableStamp <= _updateCutoff)
            _Call(c, &Component::Update, "Update");
    list.swap(_snapshot);
}

void World::RunLateUpdates() {
    _CollectLiveEnabled(_snapshot, true);
    std::vector<Component*> list;
    list.swap(_snapshot);
    for (Component* c : list)
        if (c->_liveEnabled && !c->isDestroyed() && c->_enableStamp <= _updateCutoff)
            _Call(c, &Component::LateUpdate, "LateUpdate");
    list.swap(_snapshot);
}

void World::BroadcastPause(bool paused) {
    std::vector<Component*> list;
    // Passing false also admits components that have not started or were enabled after the cutoff.
    _CollectLiveEnabled(list, false);
    for (Component* c : list) {
        if (!c->_liveEnabled || c->isDestroyed()) continue;
        try {
            c->OnApplicationPause(paused);
        } catch (...) {
            LogCurrentException(fmt::format("{}.OnApplicationPause", c->gameObject()->name));
        }
    }
}

void World::BroadcastQuit() {
    std::vector<Component*> list;
    _CollectLiveEnabled(list, false);
    for (Component* c : list)
        if (c->_liveEnabled && !c->isDestroyed())
            _Call(c, &Component::OnApplicationQuit, "OnApplicationQuit");
}

}  // namespace engine

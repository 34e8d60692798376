/*
 * Removing an object happens in stages. Marking flags it destroyed at once and stops its tasks,
 * then a call pass runs OnDisable and OnDestroy and takes the tree out of its list, and only
 * FreeDestroyed releases the memory. Raw pointers therefore stay usable through the callbacks, and
 * the component lists are purged before their owners go. Flags on the components keep a callback
 * from running twice when a component is reached both on its own and through its object.
 */
#include "engine/core/World.h"

// The destroy side of the object world: marking, the OnDisable/OnDestroy pass
// of the frame end, freeing memory and teardown.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

// The whole tree is flagged before the first task is stopped, so code that runs as a result of
// stopping one would already see every object in the tree as destroyed.
void World::_MarkTree(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        std::vector<GameObject*> objects;
        go->_Collect(objects, true, false);
        for (GameObject* g : objects) {
            g->_destroyed = true;
            for (auto& c : g->_components) c->_destroyed = true;
        }
        for (GameObject* g : objects) _StopTasks(g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        c->_destroyed = true;
        if (auto* b = dynamic_cast<Behaviour*>(c)) _engine.tasks().StopOwner(b);
    }
}

// A second mark is ignored, so marking a parent and then its child queues the parent alone.
// Marking the child first queues both; the child is then processed and detached before the
// parent's tree is collected.
void World::MarkDestroyed(Object* o) {
    if (o == nullptr || o->isDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(o); go != nullptr && go->_isTemplate) {
        Log::Errorf("Destroy: {} is a template; templates live for the run", go->name);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->_isTransform) {
            Log::Errorf("Destroy: the Transform of {} cannot be destroyed on its own; destroy the GameObject",
                        c->gameObject()->name);
            return;
        }
        if (c->gameObject()->_isTemplate) {
            Log::Errorf("Destroy: a component of template {}; templates live for the run",
                        c->gameObject()->name);
            return;
        }
    }
    _MarkTree(o);
    _destroyQueue.push_back(o);
}

// Works on a flat list built up front, so callbacks that change the hierarchy do not disturb the
// loops. Two passes make every OnDisable of the tree come before its first OnDestroy.
void World::_RunDestroyCalls(Object* root) {
    std::vector<Component*> comps;
    if (auto* go = dynamic_cast<GameObject*>(root)) {
        std::vector<GameObject*> objects;
        go->_Collect(objects, true, false);
        for (GameObject* g : objects)
            for (auto& c : g->_components)
                if (!c->_isTransform) comps.push_back(c.get());
    } else {
        comps.push_back(static_cast<Component*>(root));
    }
    for (Component* c : comps) {
        if (!c->_liveEnabled) continue;
        // Cleared before the call, so a callback that leads back here cannot cause a second
        // OnDisable. _destroyCalled below works the same way.
        c->_liveEnabled = false;
        _Call(c, &Component::OnDisable, "OnDisable");
    }
    for (Component* c : comps) {
        // A component that never awoke gets no OnDestroy.
        if (!c->_awoken || c->_destroyCalled) continue;
        c->_destroyCalled = true;
        _Call(c, &Component::OnDestroy, "OnDestroy");
    }
}

void World::DestroyImmediate(Object* o) {
    if (o == nullptr || o->isDestroyed()) return;
    // MarkDestroyed returns nothing, so an unchanged queue length is how a refusal (template or
    // Transform) is recognised.
    size_t queued = _destroyQueue.size();
    MarkDestroyed(o);
    if (_destroyQueue.size() == queued) return;  // refused
    // The entry just added is the last one. With 2 queued before, the queue grows to 3 and drops
    // back to 2, so ProcessDestroys will not handle this object again.
    _destroyQueue.pop_back();
    _RunDestroyCalls(o);
    if (auto* go = dynamic_cast<GameObject*>(o)) Detach(go);
    // Memory is kept until FreeDestroyed even here; only the calls and the detaching are
    // immediate.
    _freeQueue.push_back(o);
}

void World::DiscardWithoutCalls(GameObject* go) {
    if (go == nullptr || go->isDestroyed() || go->_isTemplate) return;
    _MarkTree(go);
    std::vector<GameObject*> objects;
    go->_Collect(objects, true, false);
    for (GameObject* g : objects)
        for (auto& c : g->_components) {
            // Part of this tree may already sit in _destroyQueue from an earlier mark. These flags
            // make _RunDestroyCalls pass over its components when ProcessDestroys gets there.
            c->_liveEnabled = false;
            c->_destroyCalled = true;
        }
    Detach(go);
    _freeQueue.push_back(go);
}

void World::ProcessDestroys() {
    while (!_destroyQueue.empty()) {
        std::vector<Object*> batch;
        // Callbacks that mark more objects push into the emptied member queue, not into the batch
        // being walked. If A's OnDestroy marks B, the first batch is A and the second is B, both
        // within this call.
        batch.swap(_destroyQueue);
        for (Object* root : batch) {
            _RunDestroyCalls(root);
            if (auto* go = dynamic_cast<GameObject*>(root)) Detach(go);
            _freeQueue.push_back(root);
        }
    }
}

// Relies on order: decide what dies, drop the raw pointers to it, then release the owners. The
// predicates read _freeing from the components, so those must still exist while the lists are
// purged.
void World::_FreeRoots(std::vector<Object*>& roots) {
    // Components destroyed on their own first: their objects are still alive here.
    std::vector<GameObject*> objects;
    std::vector<Component*> lone;
    for (Object* o : roots) {
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            // A child and its parent can both be queued; _freeing lets each object enter the list
            // once.
            if (go->_freeing) continue;
            std::vector<GameObject*> tree;
            go->_Collect(tree, true, false);
            for (GameObject* g : tree)
                if (!g->_freeing) {
                    g->_freeing = true;
                    objects.push_back(g);
                }
        } else {
            lone.push_back(static_cast<Component*>(o));
        }
    }
    // A lone component whose object is dying too is left to that object, whose loop below sets the
    // flag again. Otherwise it would be released twice.
    for (Component* c : lone) c->_freeing = !c->_gameObject->_freeing;
    for (GameObject* g : objects)
        for (auto& c : g->_components) c->_freeing = true;
    std::erase_if(_components, [](const Component* c) { return c->_freeing; });
    std::erase_if(_pendingStart, [](const Component* c) { return c->_freeing; });
    for (Component* c : lone) {
        if (c->_gameObject->_freeing) continue;
        auto& list = c->_gameObject->_components;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* g : objects) {
        // Only the top of each freed tree leaves a list; detaching twice is harmless.
        Transform* p = g->_transform->_parent;
        if (p == nullptr || !p->gameObject()->_freeing) Detach(g);
    }
    for (GameObject* g : objects) {
        // Swap and pop, so _objects keeps no order. Freeing index 1 of 5 moves the object at 4
        // into slot 1 and updates its index. The index is read afresh each turn because an earlier
        // removal may have moved this object.
        size_t i = g->_worldIndex;
        if (i + 1 != _objects.size()) {
            std::swap(_objects[i], _objects.back());
            _objects[i]->_worldIndex = i;
        }
        _objects.pop_back();
    }
}

void World::FreeDestroyed() {
    if (_freeQueue.empty()) return;
    std::vector<Object*> roots;
    roots.swap(_freeQueue);
    _FreeRoots(roots);
}

void World::DestroyAllObjects() {
    // Callbacks may create or destroy more; give up after a sane number of rounds.
    for (int round = 0; round < 64; ++round) {
        // Only a round that finds no live root ends the loop, so a scene with objects needs at
        // least two rounds: one to destroy, one to confirm that callbacks left nothing new.
        bool any = false;
        for (Scene* s : _engine.scenes().orderedScenes(true)) {
            std::vector<GameObject*> roots = s->_roots;
            for (GameObject* r : roots)
                if (!r->isDestroyed()) {
                    MarkDestroyed(r);
                    any = true;
                }
        }
        ProcessDestroys();
        if (!any && _destroyQueue.empty()) return;
    }
    Log::Error("Engine teardown: objects kept being created during OnDisable/OnDestroy");
}

// The lists of raw pointers are emptied before the owners, so none of them refers to freed memory
// while destructors run.
void World::FreeAll() {
    _destroyQueue.clear();
    _freeQueue.clear();
    _components.clear();
    _pendingStart.clear();
    _snapshot.clear();
    _templateRoots.clear();
    // Children first is not needed: GameObjects do not own each other.
    while (!_objects.empty()) {
        // Taken out of the vector before it is destroyed, so _objects is in a consistent state
        // during the destructor.
        auto last = std::move(_objects.back());
        _objects.pop_back();
        last.reset();
    }
}

}  // namespace engine

/*
 * Keeps the list of buildable scenes, owns the Scene objects, and turns load, unload and
 * free-asset requests into operations that wait in _ops for a due frame. AdvanceOperations takes
 * them off the queue, runs them through _Build, _Single or _RemoveScene and then completes their
 * AsyncOperation. LoadBootScene is the exception and runs _Single on the spot. _scenes holds
 * ownership, while _loaded, _boot, _active and _persistent are plain pointers into it, so
 * _RemoveScene takes a scene out of those before _PruneRemoved frees it.
 */
#include "engine/scene/SceneSystem.h"

#include <fmt/format.h>
#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/FrameClock.h"

namespace engine {

SceneSystem::SceneSystem(Engine& engine, std::string bootName) : _engine(engine) {
    // Scene's constructor is private and open to friends only, so make_unique could not call it.
    auto boot = std::unique_ptr<Scene>(new Scene(std::move(bootName), 0));
    boot->_loaded = true;
    boot->_live = true;
    _boot = _active = boot.get();
    _loaded.push_back(boot.get());
    _scenes.push_back(std::move(boot));
    _RefreshOrder();
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::RegisterBuildScene(int index, std::string name, Builder build) {
    if (index < 0) {
        Log::Errorf("RegisterBuildScene: bad index {} for {}", index, name);
        return;
    }
    // Names stay unique because _IndexOf looks entries up by name. Registering a name at 3 that
    // already sits at 1 erases entry 1 first; whatever was at 3 is then overwritten.
    for (auto it = _buildList.begin(); it != _buildList.end();) {
        if (it->first != index && it->second.name == name) {
            Log::Warningf("RegisterBuildScene: {} moves from index {} to {}", name, it->first, index);
            it = _buildList.erase(it);
        } else {
            ++it;
        }
    }
    _buildList[index] = BuildEntry{std::move(name), std::move(build)};
}

int SceneSystem::_IndexOf(std::string_view name) const {
    for (const auto& [index, entry] : _buildList)
        if (entry.name == name) return index;
    return -1;
}

// The first frame in which an operation may run. In frame 40, laterFrame gives 41; without it, a
// step before Cleanup gives 40, while Cleanup itself, a later step or Idle gives 41.
long long SceneSystem::_DueFrame(bool laterFrame) const {
    long long frame = _engine.clock().frameCount();
    if (laterFrame) return frame + 1;
    FrameStep step = _engine.step();
    bool beforeCleanup = step != FrameStep::Idle && step < FrameStep::Cleanup;
    return beforeCleanup ? frame : frame + 1;
}

bool SceneSystem::LoadBootScene() {
    if (_engine.step() != FrameStep::Idle) {
        Log::Error("LoadBootScene: called inside a frame; use LoadScene(0)");
        return false;
    }
    if (_buildList.count(0) == 0) {
        Log::Error("LoadBootScene: build index 0 is not registered");
        return false;
    }
    _Single(0);
    return true;
}

AsyncOperation* SceneSystem::LoadAsync(std::string_view name, bool additive) {
    int index = _IndexOf(name);
    if (index < 0) {
        Log::Errorf("LoadSceneAsync: {} is not in the build list", name);
        return nullptr;
    }
    AsyncOperation* op = _engine.NewOperation();
    // The index is resolved at request time, so the operation carries no name. Being due a frame
    // later leaves the caller time to attach to the returned operation before it completes.
    _ops.push_back({additive ? OpKind::Load : OpKind::LoadSingle, index, nullptr, op, _DueFrame(true)});
    return op;
}

AsyncOperation* SceneSystem::UnloadAsync(std::string_view name) {
    Scene* scene = nullptr;
    // Copies already unloading are skipped, so with two loaded scenes of one name a second call
    // unloads the second copy. The persistent scene is never in _loaded and cannot be found here.
    for (Scene* s : _loaded)
        if (s->_name == name && !s->_unloading) {
            scene = s;
            break;
        }
    if (scene == nullptr) return nullptr;
    if (scene == _boot) {
        Log::Errorf("UnloadSceneAsync: {} is the boot scene; replace it with a single load", name);
        return nullptr;
    }
    // Takes effect at the request, not at removal: from here SetActive refuses the scene and
    // orderedScenes(false) leaves it out, though it stays in _loaded until the operation runs.
    scene->_unloading = true;
    scene->_live = false;
    if (_active == scene) _active = _boot;
    std::vector<GameObject*> roots = scene->_roots;
    for (GameObject* r : roots) _engine.world().MarkDestroyed(r);
    AsyncOperation* op = _engine.NewOperation();
    _ops.push_back({OpKind::Unload, scene->_buildIndex, scene, op, _DueFrame(false)});
    return op;
}

void SceneSystem::LoadSingle(int buildIndex) {
    if (_buildList.count(buildIndex) == 0) {
        Log::Errorf("LoadScene: build index {} is not registered", buildIndex);
        return;
    }
    // There is no AsyncOperation to hand back, which is why AdvanceOperations tests for null
    // before completing.
    _ops.push_back({OpKind::LoadSingle, buildIndex, nullptr, nullptr, _DueFrame(false)});
}

AsyncOperation* SceneSystem::FreeUnusedAssets() {
    AsyncOperation* op = _engine.NewOperation();
    _ops.push_back({OpKind::FreeAssets, 0, nullptr, op, _DueFrame(true)});
    return op;
}

bool SceneSystem::SetActive(Scene* scene) {
    if (scene == nullptr || !scene->_loaded || scene->_unloading || scene->_persistent) {
        Log::Warning("SetActiveScene: the scene must be loaded, not unloading and not the persistent scene");
        return false;
    }
    _active = scene;
    return true;
}

Scene* SceneSystem::ByName(std::string_view name) const {
    for (Scene* s : _loaded)
        if (s->_name == name) return s;
    return nullptr;
}

Scene* SceneSystem::At(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return _loaded[static_cast<size_t>(index)];
}

// Kept out of _loaded on purpose: ByName, At, UnloadAsync and the sweep in _Single work from that
// list and so pass this scene by.
Scene* SceneSystem::persistent() {
    if (_persistent == nullptr) {
        auto s = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1));
        s->_loaded = true;
        s->_live = true;
        s->_persistent = true;
        _persistent = s.get();
        _scenes.push_back(std::move(s));
        _RefreshOrder();
    }
    return _persistent;
}

void SceneSystem::DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object)) return;
    if (object->isTemplate()) {
        Log::Errorf("DontDestroyOnLoad: {} is a template", object->name);
        return;
    }
    GameObject* root = object->transform()->root()->gameObject();
    if (root != object)
        Log::Warningf("DontDestroyOnLoad: {} is not a root; its root {} is kept instead", object->name,
                      root->name);
    Scene* target = persistent();
    if (root->scene() == target) return;
    World& w = _engine.world();
    w.Detach(root);
    w.Insert(root, nullptr, target, false);
    w.SyncSubtree(root);
}

// Returns a copy, so a caller can loop over it while scenes come and go. includeAll adds scenes
// still being built or already unloading.
std::vector<Scene*> SceneSystem::orderedScenes(bool includeAll) const {
    std::vector<Scene*> out;
    for (Scene* s : _loaded)
        if (includeAll || (s->_live && !s->_unloading)) out.push_back(s);
    if (_persistent != nullptr) out.push_back(_persistent);
    return out;
}

// Must follow each change to _loaded. Three scenes get 0, 1 and 2; removing the middle one turns 2
// into 1. The persistent scene's 1048576 sorts it after them.
void SceneSystem::_RefreshOrder() {
    for (size_t i = 0; i < _loaded.size(); ++i) _loaded[i]->_order = static_cast<int>(i);
    if (_persistent != nullptr) _persistent->_order = 1 << 20;
}

Scene* SceneSystem::_Build(int buildIndex) {
    const BuildEntry& entry = _buildList.at(buildIndex);
    auto owned = std::unique_ptr<Scene>(new Scene(entry.name, buildIndex));
    Scene* scene = owned.get();
    _scenes.push_back(std::move(owned));
    scene->_loaded = true;
    _loaded.push_back(scene);
    _RefreshOrder();
    // Both are null only after _Single cleared them or the boot scene was removed, so an additive
    // load normally changes neither.
    if (_active == nullptr) _active = scene;
    if (_boot == nullptr) _boot = scene;

    Builder build = entry.build;  // the builder may re-register its own entry
    // Saved and restored so that a build started inside another hands back the outer scene.
    // _PruneRemoved also spares the scene held here.
    Scene* outer = _building;
    _building = scene;
    try {
        if (build) build(*scene);
    } catch (...) {
        // A throwing builder does not cancel the load: the scene stays loaded with the objects
        // made so far and goes live below.
        LogCurrentException(fmt::format("Building scene {}", scene->_name));
    }
    _building = outer;
    scene->_live = true;
    // Looped over as a copy because lifecycle calls may add roots. One root's calls may also
    // destroy a later one, hence the check.
    std::vector<GameObject*> roots = scene->_roots;
    for (GameObject* r : roots)
        if (!r->isDestroyed()) _engine.world().SyncSubtree(r);
    return scene;
}

// Drops the root pointers without destroying the objects, so callers destroy and free those first.
// The Scene itself stays in _scenes until _PruneRemoved.
void SceneSystem::_RemoveScene(Scene* scene) {
    scene->_loaded = false;
    scene->_unloading = false;
    scene->_live = false;
    scene->_roots.clear();
    std::erase(_loaded, scene);
    // Cleared before _active is reset, otherwise removing a scene that is both would leave _active
    // pointing at it.
    if (_boot == scene) _boot = nullptr;
    if (_active == scene) _active = _boot;
    _RefreshOrder();
}

void SceneSystem::_Single(int buildIndex) {
    World& w = _engine.world();
    // A snapshot, since _RemoveScene erases from _loaded during the last loop.
    std::vector<Scene*> old = _loaded;
    // Callbacks may create objects in the scenes being replaced: mark again until none are left.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (Scene* s : old) {
            std::vector<GameObject*> roots = s->_roots;
            for (GameObject* r : roots)
                if (!r->isDestroyed()) {
                    w.MarkDestroyed(r);
                    any = true;
                }
        }
        // If each OnDestroy makes one new object, round 0 destroys the original and rounds 1 to 15
        // its successors, which leaves one for the discard loop.
        if (!any) break;
        w.ProcessDestroys();
    }
    // Whatever the last round's callbacks made would be left alive in a dead scene: it is
    // destroyed without further calls (those would only make more).
    size_t leftovers = 0;
    for (Scene* s : old) {
        std::vector<GameObject*> roots = s->_roots;
        for (GameObject* r : roots)
            if (!r->isDestroyed()) {
                w.DiscardWithoutCalls(r);
                ++leftovers;
            }
    }
    if (leftovers > 0)
        Log::Errorf("Scene reload: {} objects were still being made by OnDisable/OnDestroy; destroyed unrun",
                    leftovers);
    // Tasks of destroyed owners are collected while those objects still exist; FreeDestroyed comes
    // after.
    _engine.tasks().CollectDeadOwners();
    w.FreeDestroyed();
    for (Scene* s : old) _RemoveScene(s);
    // With both null, _Build adopts the new scene as boot and active.
    _boot = nullptr;
    _active = nullptr;
    _Build(buildIndex);
}

void SceneSystem::AdvanceOperations(bool evenNotDue) {
    long long frame = _engine.clock().frameCount();
    // Fixed up front: a request queued by a builder, hook or callback during this pass waits for
    // the next one, even with evenNotDue, so the loop always ends.
    size_t n = _ops.size();
    std::deque<Op> notDue;
    for (size_t i = 0; i < n; ++i) {
        Op op = _ops.front();
        _ops.pop_front();
        if (op.dueFrame > frame && !evenNotDue) {
            notDue.push_back(op);
            continue;
        }
        switch (op.kind) {
            case OpKind::Load:
                _Build(op.buildIndex);
                break;
            case OpKind::LoadSingle:
                _Single(op.buildIndex);
                break;
            case OpKind::Unload:
                // A single load earlier in the queue may have removed the scene already; the
                // operation then just completes.
                if (op.scene->_loaded) {
                    World& w = _engine.world();
                    // Roots are marked again to catch objects created since UnloadAsync marked
                    // them.
                    std::vector<GameObject*> roots = op.scene->_roots;
                    for (GameObject* r : roots) w.MarkDestroyed(r);
                    w.ProcessDestroys();
                    _engine.tasks().CollectDeadOwners();
                    w.FreeDestroyed();
                    _RemoveScene(op.scene);
                }
                break;
            case OpKind::FreeAssets:
                if (_freeHook) {
                    // Called through a copy, so a hook that replaces _freeHook does not destroy
                    // the function it is running in.
                    auto hook = _freeHook;
                    hook();
                }
                break;
        }
        if (op.operation != nullptr) op.operation->Complete();
    }
    // _ops now holds only requests made during this pass; the held-back ones are older and go in
    // front.
    _ops.insert(_ops.begin(), notDue.begin(), notDue.end());
    _PruneRemoved();
}

void SceneSystem::_PruneRemoved() {
    auto referenced = [this](const Scene* s) {
        for (const Op& op : _ops)
            if (op.scene == s) return true;
        return false;
    };
    std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) {
        // A queued operation still pointing at the scene keeps it alive, and its grace pass starts
        // only once that operation is gone. Removed in pass 10 with nothing queued, it is flagged
        // at the end of 10 and freed at the end of 11.
        if (s->_loaded || s->_persistent || s.get() == _building || referenced(s.get())) return false;
        if (!s->_removedSeen) {
            s->_removedSeen = true;  // a frame of grace for code that looked it up this frame
            return false;
        }
        return true;
    });
}

}  // namespace engine

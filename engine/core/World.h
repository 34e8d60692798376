#pragma once
// The object world behind GameObject, Component and Destroy: owns every
// GameObject (and through it every Component), keeps the creation order, runs
// the lifecycle calls and the destroy and free passes. Internal to the engine:
// game code uses GameObject, Behaviour, Destroy and Instantiate instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Object;
class GameObject;
class Component;
class Transform;
class Scene;

class World {
  public:
    enum class Kind { Scene, Template, Limbo };

    explicit World(Engine& engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // New object with its Transform. Scene kind: under parent, else a root of the
    // creation target (scene); Template: a template root (parent ignored); Limbo: a
    // root in no container (Instantiate builds copies there), or under a limbo parent.
    GameObject* NewGameObject(std::string name, Transform* parent, bool ui, Kind kind,
                              Scene* scene = nullptr);
    // Registers a component already placed on its object (creation order).
    void RegisterComponent(Component* c);

    // Whether the object may receive lifecycle calls and run tasks now.
    bool CanLive(const GameObject* go) const;
    // Brings the component's calls in line with its state (Awake, OnEnable, OnDisable).
    void SyncComponent(Component* c);
    // The same over the sub-tree in pre-order; stops tasks where it became inactive.
    void SyncSubtree(GameObject* root);

    // Hierarchy: takes the object out of its parent's children or its root list.
    void Detach(GameObject* go);
    // Inserts as a child of parent (nullptr: a root of scene, or of the templates
    // when templateRoot) at index (-1: last), and sets the scene of the sub-tree.
    void Insert(GameObject* go, Transform* parent, Scene* scene, bool templateRoot, int index = -1);
    // The list that holds a root object (scene roots or template roots), or nullptr.
    std::vector<GameObject*>* RootList(const GameObject* go);

    // Frame steps.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Destroy: marks now; ProcessDestroys runs the calls of everything marked
    // (repeating while calls mark more); FreeDestroyed frees what has been processed.
    void MarkDestroyed(Object* o);
    void DestroyImmediate(Object* o);
    void ProcessDestroys();
    void FreeDestroyed();
    // Marks the object destroyed and queues it for FreeDestroyed without any OnDisable or
    // OnDestroy: for what must go when its callbacks cannot be trusted to end.
    void DiscardWithoutCalls(GameObject* go);
    // Teardown: destroys every scene object (calls included), then frees everything.
    void DestroyAllObjects();
    void FreeAll();

    size_t objectCount() const { return _objects.size(); }
    // Components (Transforms excluded), those waiting for their Start included.
    size_t componentCount() const { return _components.size(); }

  private:
    void _Call(Component* c, void (Component::*fn)(), const char* what);
    void _MarkTree(Object* o);
    void _RunDestroyCalls(Object* root);
    void _StopTasks(GameObject* go);
    void _CollectLiveEnabled(std::vector<Component*>& out, bool requireUpdateEligible) const;
    void _SortBySceneOrder(std::vector<Component*>& list) const;
    void _FreeRoots(std::vector<Object*>& roots);
    void _SetTreeScene(GameObject* go, Scene* scene, bool isTemplate);

    Engine& _engine;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order (Transforms excluded)
    std::vector<Component*> _pendingStart;
    std::vector<Object*> _destroyQueue;  // marked roots whose calls have not run
    std::vector<Object*> _freeQueue;     // processed roots waiting for the free pass
    std::vector<GameObject*> _templateRoots;
    std::vector<Component*> _snapshot;  // reused by the update passes
    uint64_t _creationSeq = 0;
    uint64_t _enableStamp = 0;
    uint64_t _updateCutoff = 0;  // enable stamp at the end of the Start step
};

}  // namespace engine

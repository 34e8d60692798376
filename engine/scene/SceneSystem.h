#pragma once
// The scene state behind SceneManagement: build list, loaded scenes in order,
// the boot, active and persistent scenes, and the queue of scene operations
// advanced at the frame end. Owned by the Engine; internal to the engine.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;
class AsyncOperation;

class SceneSystem {
  public:
    using Builder = std::function<void(Scene&)>;

    SceneSystem(Engine& engine, std::string bootName);
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    void RegisterBuildScene(int index, std::string name, Builder build);
    bool LoadBootScene();
    AsyncOperation* LoadAsync(std::string_view name, bool additive);
    AsyncOperation* UnloadAsync(std::string_view name);
    void LoadSingle(int buildIndex);
    AsyncOperation* FreeUnusedAssets();
    void SetFreeUnusedAssetsHook(std::function<void()> hook) { _freeHook = std::move(hook); }

    Scene* active() const { return _active; }
    bool SetActive(Scene* scene);
    Scene* boot() const { return _boot; }
    Scene* ByName(std::string_view name) const;
    int count() const { return static_cast<int>(_loaded.size()); }
    Scene* At(int index) const;
    Scene* persistent();
    void DontDestroyOnLoad(GameObject* object);

    // Where an object created without a parent goes: the scene being built, else the active one.
    Scene* creationTarget() const { return _building != nullptr ? _building : _active; }
    // Loaded scenes in update order, the persistent one last; building or unloading
    // scenes only with includeAll (teardown).
    std::vector<Scene*> orderedScenes(bool includeAll) const;

    // Step 9: runs the operations that are due (with evenNotDue, every one queued
    // when it is called: the start-up passes), in the order requested, then frees the
    // scenes removed before this frame.
    void AdvanceOperations(bool evenNotDue = false);
    // Scene operations queued and not run yet.
    bool hasOperations() const { return !_ops.empty(); }
    // Scene objects held, loaded or not (removed ones are held until the next frame end).
    size_t heldSceneCount() const { return _scenes.size(); }

  private:
    struct BuildEntry {
        std::string name;
        Builder build;
    };
    enum class OpKind { Load, LoadSingle, Unload, FreeAssets };
    struct Op {
        OpKind kind;
        int buildIndex = 0;
        Scene* scene = nullptr;
        AsyncOperation* operation = nullptr;
        long long dueFrame = 0;
    };

    int _IndexOf(std::string_view name) const;
    Scene* _Build(int buildIndex);
    void _Single(int buildIndex);
    void _RemoveScene(Scene* scene);
    void _RefreshOrder();
    long long _DueFrame(bool laterFrame) const;

    Engine& _engine;
    std::map<int, BuildEntry> _buildList;
    void _PruneRemoved();

    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes and those removed a frame ago
    std::vector<Scene*> _loaded;                  // load order, persistent excluded
    Scene* _persistent = nullptr;
    Scene* _boot = nullptr;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
    std::deque<Op> _ops;
    std::function<void()> _freeHook;
};

}  // namespace engine

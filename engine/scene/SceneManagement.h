#pragma once
// Loading and unloading scenes of the build list, on the current Engine.
//
// - Build list: index 0 is the boot scene; each entry is built by code. Building
//   creates the objects with no lifecycle calls; then they run Awake/OnEnable in
//   pre-order, root by root; Start follows in the next frame's Start step.
// - LoadSceneAsync: the scene is built at the end (step 9) of a later frame than the
//   request; its objects run Awake/OnEnable, then the completion callbacks, then
//   their Start before their first Update. Additive loads do not change the active scene.
// - UnloadSceneAsync: the scene's objects are marked destroyed at once (their tasks
//   stop); their OnDisable/OnDestroy run at the frame end, when the scene is removed
//   and the operation completes. nullptr when the scene is not loaded, already
//   unloading, the boot scene or the persistent scene.
// - LoadScene(buildIndex) (single mode, the restart): at the next step 9, every
//   object of every scene but the persistent one is marked destroyed; OnDisable then
//   OnDestroy run root by root in pre-order; memory is freed; then the scene is built
//   as the new boot scene, made active, and its objects run Awake/OnEnable (Start in
//   the next frame). Time scale, clocks, templates and the persistent scene survive.
// - Active scene: receives objects created without a parent; the boot scene until
//   another is made active; when the active scene unloads, the boot scene is active again.
// - Order of scenes (queries, updates): load order, the persistent scene last.
// Scene operations run in the order requested.
#include <functional>
#include <string>
#include <string_view>

#include "engine/task/AsyncOperation.h"

namespace engine {

class GameObject;
class Scene;

class SceneManagement {
  public:
    using Builder = std::function<void(Scene&)>;

    // Adds or replaces build-list entry index (name must be unique in the list).
    static void RegisterBuildScene(int index, std::string name, Builder build);
    // Builds build index 0 now as the boot scene, in place of every loaded scene but
    // the persistent one (start-up). Must not be called inside a frame. False when
    // index 0 is not registered.
    static bool LoadBootScene();

    // Loads a build-list scene by name; additive = false is a single load of it.
    // nullptr (and a log line) for a name not in the build list.
    static AsyncOperation* LoadSceneAsync(std::string_view name, bool additive = true);
    static AsyncOperation* UnloadSceneAsync(std::string_view name);
    // Single-mode load of a build index at the next frame end (the restart).
    static void LoadScene(int buildIndex);

    static Scene* GetActiveScene();
    // Loaded, not unloading, not persistent; returns whether it became active.
    static bool SetActiveScene(Scene* scene);
    // First loaded (or unloading) scene with this name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in order, without the persistent scene.
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    // The persistent scene (created on first use).
    static Scene* GetPersistentScene();

    // Moves the object's root into the persistent scene (kept across single loads).
    static void DontDestroyOnLoad(GameObject* object);

    // Completes at the end of a later frame after running the hook set below.
    static AsyncOperation* FreeUnusedAssetsAsync();
    // What FreeUnusedAssetsAsync does (the asset catalog sets it); empty by default.
    static void SetFreeUnusedAssetsHook(std::function<void()> hook);
};

}  // namespace engine

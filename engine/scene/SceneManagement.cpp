/*
 * Forwards each static call to the SceneSystem of the Engine that is current at that moment, and
 * keeps no state of its own. The engine is looked up anew on every call, so the same calls work
 * after one Engine is replaced by another. With no engine running, a call logs its own name and
 * gives back nullptr, false or 0, or simply does nothing.
 */
#include "engine/scene/SceneManagement.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {
// The one place that tests for a running engine. The argument is the caller's name and is used
// only in the log line. A null result means the error is already logged, so callers just return
// their empty value.
SceneSystem* Scenes(const char* what) {
    Engine* e = Engine::Current();
    if (e == nullptr) {
        Log::Errorf("{}: no Engine is running", what);
        return nullptr;
    }
    return &e->scenes();
}
}  // namespace

void SceneManagement::RegisterBuildScene(int index, std::string name, Builder build) {
    if (auto* s = Scenes("RegisterBuildScene"))
        s->RegisterBuildScene(index, std::move(name), std::move(build));
}

bool SceneManagement::LoadBootScene() {
    auto* s = Scenes("LoadBootScene");
    return s != nullptr && s->LoadBootScene();
}

AsyncOperation* SceneManagement::LoadSceneAsync(std::string_view name, bool additive) {
    auto* s = Scenes("LoadSceneAsync");
    return s ? s->LoadAsync(name, additive) : nullptr;
}

AsyncOperation* SceneManagement::UnloadSceneAsync(std::string_view name) {
    auto* s = Scenes("UnloadSceneAsync");
    return s ? s->UnloadAsync(name) : nullptr;
}

void SceneManagement::LoadScene(int buildIndex) {
    if (auto* s = Scenes("LoadScene")) s->LoadSingle(buildIndex);
}

Scene* SceneManagement::GetActiveScene() {
    auto* s = Scenes("GetActiveScene");
    return s ? s->active() : nullptr;
}

bool SceneManagement::SetActiveScene(Scene* scene) {
    auto* s = Scenes("SetActiveScene");
    return s != nullptr && s->SetActive(scene);
}

Scene* SceneManagement::GetSceneByName(std::string_view name) {
    auto* s = Scenes("GetSceneByName");
    return s ? s->ByName(name) : nullptr;
}

// 0 also stands for no running engine, so a loop from 0 to sceneCount() over GetSceneAt then makes
// no passes.
int SceneManagement::sceneCount() {
    auto* s = Scenes("sceneCount");
    return s ? s->count() : 0;
}

Scene* SceneManagement::GetSceneAt(int index) {
    auto* s = Scenes("GetSceneAt");
    return s ? s->At(index) : nullptr;
}

Scene* SceneManagement::GetPersistentScene() {
    auto* s = Scenes("GetPersistentScene");
    return s ? s->persistent() : nullptr;
}

void SceneManagement::DontDestroyOnLoad(GameObject* object) {
    if (auto* s = Scenes("DontDestroyOnLoad")) s->DontDestroyOnLoad(object);
}

AsyncOperation* SceneManagement::FreeUnusedAssetsAsync() {
    auto* s = Scenes("FreeUnusedAssetsAsync");
    return s ? s->FreeUnusedAssets() : nullptr;
}

void SceneManagement::SetFreeUnusedAssetsHook(std::function<void()> hook) {
    if (auto* s = Scenes("SetFreeUnusedAssetsHook")) s->SetFreeUnusedAssetsHook(std::move(hook));
}

}  // namespace engine

/*
 * Swaps content scenes one at a time through asynchronous engine calls. ChangeScene starts a
 * request or queues it; the unload's completion starts the load, and the load's completion calls
 * _Finish, which takes the next request. _changing stays true for that whole chain, so every path
 * through it must end in _Finish or the queue stalls.
 */
#include "game/System/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "engine/task/AsyncOperation.h"
#include "game/Scene/ContentsScene.h"

namespace BasePlatform::BaseSystem {

using Tavo::Scene::DefsScene;

void SceneManager::ChangeScene(SceneType changeContentsScene, std::function<void(bool)> changeDone) {
    // Changes run one after another: a change asked for while another is in
    // flight would otherwise unload a scene that is already unloading.
    if (_changing) {
        _pending.push_back({changeContentsScene, std::move(changeDone)});
        return;
    }
    _changing = true;
    _ChangeLoadSceneStart(changeContentsScene, std::move(changeDone));
}

void SceneManager::_ChangeSceneStart(SceneType type, std::function<void(bool)> done) {
    _ChangeLoadSceneStart(type, std::move(done));
}

void SceneManager::_ChangeLoadSceneStart(SceneType type, std::function<void(bool)> done) {
    // The first change has neither a recorded nor a loaded scene, so it goes straight to loading.
    if (!_curScene && _loadedSceneName.empty()) {
        _LoadScene(type, std::move(done));
        return;
    }
    // MAX is only a filler: without a current scene the loaded name is set here, and _UnloadScene
    // prefers that name to the type.
    SceneType current = _curScene ? _curScene->type : SceneType::MAX;
    // The unload may finish after this manager is destroyed; the weak reference then ends the
    // chain quietly.
    engine::Ref<SceneManager> self(this);
    _UnloadScene(current, [self, type, done = std::move(done)](bool) mutable {
        if (SceneManager* me = self.Get()) me->_LoadScene(type, std::move(done));
    });
}

void SceneManager::_UnloadScene(SceneType type, std::function<void(bool)> result) {
    // The type decides only when a scene is recorded that this switcher did not load itself.
    std::string name = _loadedSceneName.empty() ? DefsScene::GetSceneName(type) : _loadedSceneName;
    engine::AsyncOperation* op = engine::SceneManagement::UnloadSceneAsync(name);
    if (!op) {
        // Nothing to unload (already gone): go straight on with the load.
        result(true);
        return;
    }
    op->AddCompleted([result = std::move(result)](engine::AsyncOperation*) { result(true); });
}

void SceneManager::_LoadScene(SceneType type, std::function<void(bool)> result) {
    std::string name = DefsScene::GetSceneName(type);
    engine::AsyncOperation* op = engine::SceneManagement::LoadSceneAsync(name, true);
    if (!op) {
        engine::Log::Errorf("Scene {} could not be loaded", name);
        // The queue moves on although nothing loaded; result is not called in this case.
        _Finish();
        return;
    }
    engine::Ref<SceneManager> self(this);
    op->AddCompleted([self, name, result = std::move(result)](engine::AsyncOperation*) {
        SceneManager* me = self.Get();
        if (me) me->_loadedSceneName = name;
        // Runs while _changing is still true, so a ChangeScene call made inside it joins the end
        // of the queue.
        if (result) result(true);
        if (me) me->_Finish();
    });
}

void SceneManager::_Finish() {
    // Cleared before ChangeScene is called below, which would otherwise put the request back in
    // the queue.
    _changing = false;
    if (_pending.empty()) return;
    Request next = std::move(_pending.front());
    _pending.pop_front();
    ChangeScene(next.type, std::move(next.done));
}

void SceneManager::SetCurrentContentsScene(ContentsScene* currentContentsScene) {
    // Type and name are copied, so the record stays valid after the controller is gone. It is
    // replaced before OnSceneStart, which therefore already sees the new scene in CurScene.
    _curScene = std::make_unique<SceneStackData>(currentContentsScene->GetSceneType(),
                                                 currentContentsScene->SceneName());
    engine::Log::Infof("Scene started: {}", _curScene->name);
    currentContentsScene->OnSceneStart();
}

}  // namespace BasePlatform::BaseSystem

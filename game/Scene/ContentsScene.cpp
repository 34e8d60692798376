/*
 * Defines what each scene does when it starts. The loading and lobby scenes pass a completion
 * callback to their EntryPointProcessor chain: loading ends by changing to the lobby, and the
 * lobby ends by opening its title UI and starting the BGM. The game scene starts GamePlayManager
 * directly, with no chain. The empty scene serves as a restart: it tears down pools and Main, then
 * loads scene 0.
 */
#include "game/Scene/ContentsScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "engine/task/Task.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/Scene/EntryPointProcessor.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"

using BasePlatform::BaseSystem::Main;
using BasePlatform::BaseSystem::SceneManager;

std::string ContentsScene::ThemaName() const {
    return Tavo::Scene::DefsScene::GetSceneName(sceneType);
}

void ContentsScene::Fields(engine::FieldVisitor& v) {
    v.Field("sceneType", sceneType);
}

void ContentsScene::_RegistCurrentScene() {
    if (SceneManager::CheckInstance()) SceneManager::Instance()->SetCurrentContentsScene(this);
}

void LoadingScene::Fields(engine::FieldVisitor& v) {
    // The base call keeps sceneType among the visited fields of the derived scene.
    ContentsScene::Fields(v);
    v.Field("_entryProcessor", _entryProcessor);
}

void LoadingScene::OnSceneStart() {
    EntryPointProcessor* chain = _entryProcessor.Get();
    if (!chain) {
        engine::Log::Error("LoadingScene has no start-up chain");
        return;
    }
    chain->Init([] {
        SceneManager::Instance()->ChangeScene(SceneType::Lobby, [](bool) {
            // The bool result is ignored; the lookup decides, and a null lobby leaves the active
            // scene as it was.
            if (engine::Scene* lobby = engine::SceneManagement::GetSceneByName("Lobby")) {
                engine::SceneManagement::SetActiveScene(lobby);
            }
        });
    });
}

void LobbyScene::Fields(engine::FieldVisitor& v) {
    ContentsScene::Fields(v);
    v.Field("_entryProcessor", _entryProcessor);
}

void LobbyScene::OnSceneStart() {
    EntryPointProcessor* chain = _entryProcessor.Get();
    if (!chain) {
        engine::Log::Error("LobbyScene has no start-up chain");
        return;
    }
    chain->Init([] {
        UIManager::Instance()->OpenUI(UIType::TitleUI);
        // UIManager must exist by the time the chain completes, while a missing SoundManager only
        // leaves the lobby without music.
        if (auto* sound = SoundManager::Instance()) sound->PlayBGM();
    });
}

void GameScene::OnSceneStart() {
    GamePlayManager::Instance()->InitGame();
}

void EmptyScene::OnSceneStart() {
    // The task belongs to this controller and not to Main, which it destroys on the way.
    StartTask(_RestartTask());
}

engine::Task EmptyScene::_RestartTask() {
    if (auto* pools = InstancePoolManager::Instance()) pools->DespawnAll();
    // Main goes before the unused assets are freed, so that what only it held can be freed too.
    if (Main* main = Main::Instance()) engine::DestroyImmediate(main->gameObject());
    if (engine::AsyncOperation* op = engine::SceneManagement::FreeUnusedAssetsAsync()) {
        while (!op->isDone()) co_await engine::NextFrame();
    }
    // Garbage collection has no counterpart here.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::SceneManagement::LoadScene(0);
}

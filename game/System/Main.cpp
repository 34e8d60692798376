/*
 * Brings the game up and tears it down again for a restart. Awake prepares input and the random
 * generator, then Start opens the load gate that ResourceManager reads and asks SceneManager for
 * the Loading scene. Restart clears the running game's state before it asks for the Empty scene.
 */
#include "game/System/Main.h"

#include "engine/assets/Assets.h"
#include "engine/core/WeakCallback.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManagement.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/GamePlayManager.h"
#include "game/System/LaunchOptions.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/TimeManager.h"
#include "game/System/UIManager.h"

namespace BasePlatform::BaseSystem {

void Main::Awake() {
    SingletonMB::Awake();
    // The screen sleep time-out and the orientation are phone settings: a desktop
    // window is always portrait and never dims on its own.
    engine::Input::multiTouchEnabled = false;
    // The test is for presence, not value, so a given seed of 0 is used as it stands.
    uint32_t seed = LaunchOptions::seed ? *LaunchOptions::seed
                                        : static_cast<uint32_t>(TimeManager::UtcDateTime().second());
    engine::Random::InitState(seed);
    // Scene changes unload content scenes, and this object has to outlive them.
    engine::SceneManagement::DontDestroyOnLoad(gameObject());
}

void Main::Start() {
    if (auto* resources = ResourceManager::Instance()) resources->RemotePathInit();
    if (engine::Assets::hasWebRequestHook()) {
        // A hook left by an earlier Main: the catalog has been in use already.
        _checkCatalog = true;
        engine::Assets::ClearWebRequestHook();
    }
    // The id is kept so that OnDestroy takes out this hook and not one installed later by another
    // Main.
    _webRequestHookId = engine::Assets::SetWebRequestHook(engine::BindWeak(this, &Main::_OnWebRequest));
    // Must precede the scene change: loads made by the Loading scene are refused while the gate is
    // shut.
    _checkCatalog = true;
    if (auto* scenes = SceneManager::Instance()) scenes->ChangeScene(SceneType::Loading, nullptr);
}

void Main::OnDestroy() {
    engine::Assets::ClearWebRequestHook(_webRequestHookId);
    _webRequestHookId = 0;
    SingletonMB::OnDestroy();
}

void Main::_OnWebRequest(const engine::WebRequestInfo& info) {
    // Only the flag is passed on, by value, because the task reads it a frame later, when info may
    // be gone.
    StartTask(_OpenGateAfterRequest(info.disposeDownloadHandlerOnDispose));
}

engine::Task Main::_OpenGateAfterRequest(bool disposeDownloadHandlerOnDispose) {
    co_await engine::NextFrame();
    if (disposeDownloadHandlerOnDispose) _checkCatalog = true;
}

void Main::Restart() {
    if (_isRestart) return;
    // Set before anything else, so a Restart call made from within the steps below returns at
    // once.
    _isRestart = true;
    engine::Log::Info("Restarting the game");
    // The message goes out first, while events are still registered and the UI and pools are
    // untouched.
    MessageSender::Instance()->ApplicationRestart();
    GamePlayManager::Instance()->EndGame();
    MessageManager::Instance()->RemoveAllEvent();
    if (auto* ui = UIManager::Instance()) ui->CloseDestoryUIAll();
    if (auto* pools = InstancePoolManager::Instance()) pools->DespawnAll();
    TimeManager::Instance()->ResetGameTimeScale();
    SceneManager::Instance()->ChangeScene(SceneType::Empty, nullptr);
}

}  // namespace BasePlatform::BaseSystem

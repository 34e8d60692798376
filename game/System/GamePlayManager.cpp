#include "game/System/GamePlayManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"
#include "engine/task/Task.h"
#include "game/Defs/DefsScene.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"
#include "game/System/TimeManager.h"
#include "game/System/UIManager.h"

namespace {

std::string Describe(engine::Component* c) {
    return fmt::format("{} ({})", c->gameObject() ? c->gameObject()->name : std::string(),
                       BasePlatform::Pattern::ShortTypeName(typeid(*c)));
}

}  // namespace

template <class I>
void GamePlayManager::_AddTo(List<I>& list, engine::Component* listener, const char* interfaceName) {
    I* iface = dynamic_cast<I*>(listener);
    if (!iface) return;
    for (const auto& e : list) {
        if (e.owner.Get() == listener) {
            engine::Log::Errorf("{}({}) 잘못된 리스너가 등록시도 하였습니다", interfaceName, Describe(listener));
            return;
        }
    }
    list.push_back({engine::Ref<engine::Component>(listener), iface});
}

template <class I>
void GamePlayManager::_RemoveFrom(List<I>& list, engine::Component* listener) {
    if (!dynamic_cast<I*>(listener)) return;
    std::erase_if(list, [&](const Entry<I>& e) { return e.owner.Get() == listener || !e.owner.Get(); });
}

void GamePlayManager::_AddListener(engine::Component* listener) {
    if (!listener) return;
    size_t before = _startInitListeners.size();
    _AddTo(_startInitListeners, listener, "IStartInitListener");
    if (_startInitListeners.size() != before) _SortStartInit();
    _AddTo(_endInitListeners, listener, "IEndInitListener");
    _AddTo(_updateListeners, listener, "IUpdateListener");
    _AddTo(_lateUpdateListeners, listener, "ILateUpdateListener");
    _AddTo(_updateSecondListeners, listener, "IUpdateSecondListener");
    _AddTo(_updateMinuteListeners, listener, "IUpdateMinuteListener");
    _AddTo(_pauseListeners, listener, "IApplicationPauseListener");
}

void GamePlayManager::_RemoveListener(engine::Component* listener) {
    if (!listener) return;
    _RemoveFrom(_startInitListeners, listener);
    if (dynamic_cast<IStartInitListener*>(listener)) _SortStartInit();
    _RemoveFrom(_endInitListeners, listener);
    _RemoveFrom(_updateListeners, listener);
    _RemoveFrom(_lateUpdateListeners, listener);
    _RemoveFrom(_updateSecondListeners, listener);
    _RemoveFrom(_updateMinuteListeners, listener);
    _RemoveFrom(_pauseListeners, listener);
}

void GamePlayManager::_SortStartInit() {
    std::sort(_startInitListeners.begin(), _startInitListeners.end(),
              [](const Entry<IStartInitListener>& a, const Entry<IStartInitListener>& b) {
                  return a.listener->Order() < b.listener->Order();
              });
}

namespace {
// Copies the live listeners of a list, so calls may register or unregister freely.
template <class E>
auto LiveCopy(const std::vector<E>& list) {
    std::vector<E> copy;
    copy.reserve(list.size());
    for (const auto& e : list) {
        if (e.owner.Get()) copy.push_back(e);
    }
    return copy;
}
}  // namespace

void GamePlayManager::Init() {
    // Walks a copy: a listener that registers others from inside Initialize does
    // not disturb this walk (the live list would be invalidated).
    for (const auto& e : LiveCopy(_startInitListeners)) {
        if (e.owner.Get()) e.listener->Initialize();
    }
}

void GamePlayManager::EndInitialized() {
    for (const auto& e : LiveCopy(_endInitListeners)) {
        if (e.owner.Get()) e.listener->EndInitialized();
    }
}

void GamePlayManager::Update() {
    float dt = TimeManager::Instance() ? TimeManager::Instance()->GetDeltaTime(false) : 0.0f;
    _accDeltaTime += dt;
    _accMinuteDeltaTime += dt;
    for (const auto& e : LiveCopy(_updateListeners)) {
        if (e.owner.Get()) e.listener->UpdateFrame(dt);
    }
    if (_accDeltaTime >= 1.0f) {
        _accDeltaTime -= 1.0f;
        for (const auto& e : LiveCopy(_updateSecondListeners)) {
            if (e.owner.Get()) e.listener->UpdateSecond();
        }
    }
    if (_accMinuteDeltaTime >= 60.0f) {
        _accMinuteDeltaTime -= 60.0f;
        for (const auto& e : LiveCopy(_updateMinuteListeners)) {
            if (e.owner.Get()) e.listener->UpdateMinute();
        }
    }
}

void GamePlayManager::LateUpdate() {
    float dt = TimeManager::Instance() ? TimeManager::Instance()->GetDeltaTime(false) : 0.0f;
    for (const auto& e : LiveCopy(_lateUpdateListeners)) {
        if (e.owner.Get()) e.listener->LateUpdateFrame(dt);
    }
}

void GamePlayManager::OnApplicationPause(bool pause) {
    for (const auto& e : LiveCopy(_pauseListeners)) {
        if (e.owner.Get()) e.listener->UpdatePause(pause);
    }
    engine::DateTime now = TimeManager::UtcDateTime();
    if (pause) {
        _startPauseTime = now;
        return;
    }
    double elapsed = now.SecondsSince(_startPauseTime);
    // Every return clears the recorded pause, so a stale time can never restart
    // the game on a later return that had no matching pause.
    _startPauseTime = engine::DateTime::MaxValue();
    if (elapsed > DefsValue::MAX_PAUSE_TIME) {
        if (auto* main = BasePlatform::BaseSystem::Main::Instance()) main->Restart();
    }
}

void GamePlayManager::OnApplicationQuit() { _isQuitting = true; }

void GamePlayManager::StartGamePlay(bool isUnloadAsset, std::function<void()> onComplete) {
    if (ModeController::CheckInstance()) ModeController::Instance()->EndMode();
    if (isUnloadAsset) StartTask(_UnloadTask());
    BasePlatform::BaseSystem::SceneManager::Instance()->ChangeScene(
        SceneType::Game, [onComplete = std::move(onComplete)](bool) {
            using scenes = engine::SceneManagement;
            if (engine::Scene* game = scenes::GetSceneByName(Tavo::Scene::DefsScene::GetSceneName(SceneType::Game))) {
                scenes::SetActiveScene(game);
            }
            if (onComplete) onComplete();
        });
}

engine::Task GamePlayManager::_UnloadTask() {
    co_await engine::NextFrame();
    if (auto* ui = UIManager::Instance()) ui->ChangeModeCloseUIAll();
    if (auto* pools = InstancePoolManager::Instance()) pools->RemoveAll();
    if (engine::AsyncOperation* op = engine::SceneManagement::FreeUnusedAssetsAsync()) {
        while (!op->isDone()) co_await engine::NextFrame();
    }
    // Garbage collection has no counterpart here.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    co_await engine::WaitRealSeconds(2.0f);
}

void GamePlayManager::InitGame() {
    _IsIntializedGame = false;
    UIManager::Instance()->InitDefaultUI();
    ModeController* modes = ModeController::Instance();
    modes->LoadMode();
    if (BaseMode* mode = modes->CurMode()) {
        mode->InitMode();
        mode->PlayMode();
    }
}

/*
 * Dispatches game-wide events to registered components and drives the switch into game play. Each
 * listener interface has its own List, whose index maps an instance id to a position in entries;
 * removal only nulls an entry, and _Compact later closes the gaps and renumbers. Every dispatch
 * walks a copy from _LiveCopy and checks the owner again just before the call, so callbacks may
 * register, unregister or destroy listeners. Init sorts its list by Order first; the other lists
 * run in registration order.
 */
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
    // A component that lacks this interface is skipped silently, which lets _AddListener offer
    // each component to all the lists.
    I* iface = dynamic_cast<I*>(listener);
    if (!iface) return;
    // The stored position is that of the entry pushed below, so nothing may change entries in
    // between. A repeated registration is only logged and the first entry keeps its place.
    auto [it, added] = list.index.try_emplace(listener->instanceId(), list.entries.size());
    if (!added) {
        engine::Log::Errorf("{}({}) 잘못된 리스너가 등록시도 하였습니다", interfaceName, Describe(listener));
        return;
    }
    list.entries.push_back({engine::Ref<engine::Component>(listener), iface, listener->instanceId()});
}

template <class I>
void GamePlayManager::_RemoveFrom(List<I>& list, engine::Component* listener) {
    if (!dynamic_cast<I*>(listener)) return;
    auto it = list.index.find(listener->instanceId());
    if (it == list.index.end()) return;
    // Nulling instead of erasing leaves the other entries where they are, so their positions in
    // index stay valid.
    list.entries[it->second].listener = nullptr;
    list.index.erase(it);
    // Compacts once more than half of the entries are empty, for example 4 live out of 9, which
    // spreads the cost over many removals.
    if (list.index.size() * 2 < list.entries.size()) _Compact(list);
}

template <class I>
void GamePlayManager::_Compact(List<I>& list) {
    // Keeps the relative order, so a sorted list stays sorted. Each remaining entry must already
    // have its id in index, where only the position is rewritten.
    std::erase_if(list.entries, [](const Entry<I>& e) { return !e.listener; });
    for (size_t i = 0; i < list.entries.size(); ++i) {
        list.index[list.entries[i].id] = i;
    }
}

void GamePlayManager::_AddListener(engine::Component* listener) {
    if (!listener) return;
    size_t before = _startInitListeners.index.size();
    _AddTo(_startInitListeners, listener, "IStartInitListener");
    // Only a real addition asks for a new sort; a rejected duplicate leaves the size unchanged.
    if (_startInitListeners.index.size() != before) _startInitListeners.needsOrder = true;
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
    _RemoveFrom(_endInitListeners, listener);
    _RemoveFrom(_updateListeners, listener);
    _RemoveFrom(_lateUpdateListeners, listener);
    _RemoveFrom(_updateSecondListeners, listener);
    _RemoveFrom(_updateMinuteListeners, listener);
    _RemoveFrom(_pauseListeners, listener);
}

void GamePlayManager::_SortStartInit() {
    if (!_startInitListeners.needsOrder) return;
    _startInitListeners.needsOrder = false;
    // The comparison below calls Order() through each entry's listener, so entries nulled by
    // _RemoveFrom must be gone first.
    _Compact(_startInitListeners);
    // Stable: listeners of equal Order keep their registration order.
    std::stable_sort(_startInitListeners.entries.begin(), _startInitListeners.entries.end(),
                     [](const Entry<IStartInitListener>& a, const Entry<IStartInitListener>& b) {
                         return a.listener->Order() < b.listener->Order();
                     });
    // Sorting moved the entries, so the positions in index have to be written again before the
    // next removal.
    for (size_t i = 0; i < _startInitListeners.entries.size(); ++i) {
        _startInitListeners.index[_startInitListeners.entries[i].id] = i;
    }
}

// Returns the entries whose owner still exists and clears out the others on the way. Compaction
// waits until the loop has ended, because it would invalidate the iteration.
template <class I>
std::vector<GamePlayManager::Entry<I>> GamePlayManager::_LiveCopy(List<I>& list) {
    std::vector<Entry<I>> copy;
    copy.reserve(list.index.size());
    bool dropped = false;
    for (auto& e : list.entries) {
        if (!e.listener) continue;
        if (e.owner.Get()) {
            copy.push_back(e);
            continue;
        }
        // Its owner died without unregistering: drop it here.
        list.index.erase(e.id);
        e.listener = nullptr;
        dropped = true;
    }
    if (dropped && list.index.size() * 2 < list.entries.size()) _Compact(list);
    return copy;
}

void GamePlayManager::Init() {
    // Walks a copy: a listener that registers others from inside Initialize does
    // not disturb this walk (the live list would be invalidated).
    _SortStartInit();
    for (const auto& e : _LiveCopy(_startInitListeners)) {
        // An earlier callback in this walk may have destroyed this owner after the copy was made.
        // A listener that was only unregistered meanwhile is still called this round.
        if (e.owner.Get()) e.listener->Initialize();
    }
}

void GamePlayManager::EndInitialized() {
    for (const auto& e : _LiveCopy(_endInitListeners)) {
        if (e.owner.Get()) e.listener->EndInitialized();
    }
}

void GamePlayManager::Update() {
    // Without a TimeManager the step is 0: frame listeners still run, but the second and minute
    // counters stand still.
    float dt = TimeManager::Instance() ? TimeManager::Instance()->GetDeltaTime(false) : 0.0f;
    _accDeltaTime += dt;
    _accMinuteDeltaTime += dt;
    for (const auto& e : _LiveCopy(_updateListeners)) {
        if (e.owner.Get()) e.listener->UpdateFrame(dt);
    }
    if (_accDeltaTime >= 1.0f) {
        // Subtracting instead of resetting keeps the remainder, so the ticks do not drift: 1.01
        // leaves 0.01. There is one tick per frame at most; after a 2.5 s step, 1.5 stays for the
        // following frames.
        _accDeltaTime -= 1.0f;
        for (const auto& e : _LiveCopy(_updateSecondListeners)) {
            if (e.owner.Get()) e.listener->UpdateSecond();
        }
    }
    if (_accMinuteDeltaTime >= 60.0f) {
        _accMinuteDeltaTime -= 60.0f;
        for (const auto& e : _LiveCopy(_updateMinuteListeners)) {
            if (e.owner.Get()) e.listener->UpdateMinute();
        }
    }
}

void GamePlayManager::LateUpdate() {
    float dt = TimeManager::Instance() ? TimeManager::Instance()->GetDeltaTime(false) : 0.0f;
    for (const auto& e : _LiveCopy(_lateUpdateListeners)) {
        if (e.owner.Get()) e.listener->LateUpdateFrame(dt);
    }
}

void GamePlayManager::OnApplicationPause(bool pause) {
    // Listeners hear of the return before the pause length is judged, so they are notified even
    // when a restart follows.
    for (const auto& e : _LiveCopy(_pauseListeners)) {
        if (e.owner.Get()) e.listener->UpdatePause(pause);
    }
    engine::DateTime now = TimeManager::UtcDateTime();
    if (pause) {
        _startPauseTime = now;
        return;
    }
    // After an unmatched return the start is the maximum date, which makes this value negative and
    // keeps it below the limit.
    double elapsed = now.SecondsSince(_startPauseTime);
    // Every return clears the recorded pause, so a stale time can never restart
    // the game on a later return that had no matching pause.
    _startPauseTime = engine::DateTime::maxValue();
    if (elapsed > DefsValue::MAX_PAUSE_TIME) {
        if (auto* main = BasePlatform::BaseSystem::Main::Instance()) main->Restart();
    }
}

void GamePlayManager::OnApplicationQuit() {
    // Nothing else happens here; the flag only records that the application is closing.
    _isQuitting = true;
}

void GamePlayManager::StartGamePlay(bool isUnloadAsset, std::function<void()> onComplete) {
    // The running mode is ended before the scene that it plays in is changed.
    if (ModeController::CheckInstance()) ModeController::Instance()->EndMode();
    // Started but not awaited, so the clean-up runs alongside the scene change below.
    if (isUnloadAsset) StartTask(_UnloadTask());
    BasePlatform::BaseSystem::SceneManager::Instance()->ChangeScene(
        SceneType::Game, [onComplete = std::move(onComplete)](bool) {
            using scenes = engine::SceneManagement;
            if (engine::Scene* game =
                    scenes::GetSceneByName(Tavo::Scene::DefsScene::GetSceneName(SceneType::Game))) {
                // Made active before onComplete runs, so that root objects created there land in
                // the game scene.
                scenes::SetActiveScene(game);
            }
            if (onComplete) onComplete();
        });
}

engine::Task GamePlayManager::_UnloadTask() {
    co_await engine::NextFrame();
    // Screens are closed and pools emptied before unused assets are freed, so that what they held
    // can be released too.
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
    // UIManager and ModeController must both exist by now, as neither pointer is tested. The
    // default UI is set up before the mode is loaded and started.
    UIManager::Instance()->InitDefaultUI();
    ModeController* modes = ModeController::Instance();
    modes->LoadMode();
    // Read only after LoadMode, which comes first so that there is a mode to fetch; if there is
    // none, nothing is started.
    if (BaseMode* mode = modes->CurMode()) {
        mode->InitMode();
        mode->PlayMode();
    }
}

/*
 * Runs the change of mode as one coroutine started when the screen opens. It despawns pooled
 * instances and closes screens, waits for unused assets to be freed, then plays two timed gauge
 * fills before starting the mode. A missing gauge or manager skips its own step and the rest goes
 * on.
 */
#include "game/UI/Loading/GameLoadingUI.h"

#include "engine/random/Random.h"
#include "engine/scene/SceneManagement.h"
#include "engine/task/AsyncOperation.h"
#include "game/GamePlay/ModeController.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/UIManager.h"
#include "game/UI/Loading/LoadingGauge.h"

void GameLoadingUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("loadingGauge", loadingGauge);
}

void GameLoadingUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    StartTask(_StartScene());
}

// Asks the gauge again on each frame and returns at once when there is no gauge or no fill is
// running.
engine::Task GameLoadingUI::_WaitGauge() {
    while (loadingGauge && loadingGauge->IsInTimerAction()) co_await engine::NextFrame();
}

engine::Task GameLoadingUI::_StartScene() {
    LoadingGauge* gauge = loadingGauge.Get();
    if (gauge) gauge->UpdateGauge(0);
    // Instances and screens are let go before the freeing below, so that assets only they used can
    // count as unused.
    if (InstancePoolManager* pools = InstancePoolManager::Instance()) pools->DespawnAll();
    if (UIManager* ui = UIManager::Instance()) ui->ChangeModeCloseUIAll();
    if (gauge) gauge->UpdateGauge(2);
    // No operation (no engine to run it) means nothing to wait for: go on.
    if (engine::AsyncOperation* freeing = engine::SceneManagement::FreeUnusedAssetsAsync())
        while (!freeing->isDone()) co_await engine::NextFrame();
    if (gauge) gauge->UpdateGauge(4);
    // Memory is freed as it is released here; there is no collector to wait for.
    const int stop = engine::Random::ForLooks().Range(10, 60);
    if (gauge) gauge->UpdateGaugeInTime(10, stop, 0.4f);
    co_await _WaitGauge();
    // Starts from the same stop the first fill ended on, so the bar does not jump: with a stop of
    // 35 it runs 10 to 35, then 35 to 99, in 0.4 s each.
    if (gauge) gauge->UpdateGaugeInTime(stop, 99, 0.4f);
    co_await _WaitGauge();
    if (gauge) gauge->UpdateGauge(100);
    // Comes last, after both waits, so the mode does not start while the bar is still filling.
    if (ModeController* modes = ModeController::Instance()) modes->StartMode();
}

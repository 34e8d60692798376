/*
 * Hooks a weakly bound, empty handler to the analytics SDK's init-finished notice when the
 * component starts.
 */
#include "game/System/OndrelManager.h"

#include "engine/core/WeakCallback.h"
#include "engine/sdk/AnalyticsSdk.h"

void OndrelManager::Start() {
    engine::AnalyticsSdk::SubscribeInitFinished(engine::BindWeak(this, &OndrelManager::_OnInitFinished));
}

void OndrelManager::_OnInitFinished(bool /*adConsent*/, bool /*trackingConsent*/) {}

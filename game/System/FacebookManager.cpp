/*
 * Initialises the social SDK on start, or only reports activation if it is already up, and ties
 * the time scale to the game's visibility.
 */
#include "game/System/FacebookManager.h"

#include "engine/core/WeakCallback.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/Time.h"

void FacebookManager::Start() {
    if (engine::SocialSdk::isInitialized()) {
        engine::SocialSdk::ActivateApp();
        return;
    }
    engine::SocialSdk::Init(engine::BindWeak(this, &FacebookManager::_Init), &FacebookManager::_OnGameHidden);
}

void FacebookManager::_Init() {
    // Checked again because the callback itself carries no result.
    if (engine::SocialSdk::isInitialized()) engine::SocialSdk::ActivateApp();
}

void FacebookManager::_OnGameHidden(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

/*
 * Completes within one Process call, in fixed order: Init, EndInitialized, Leave.
 */
#include "game/System/StartIntializer.h"

#include "game/System/GamePlayManager.h"

void StartIntializer::Process() {
    GamePlayManager::Instance()->Init();
    GamePlayManager::Instance()->EndInitialized();
    Leave();
}

/*
 * Runs UserDataManager's Init, then leaves the step in the same call.
 */
#include "game/Login/SyncUserData.h"

#include "game/System/UserDataManager.h"

void SyncUserData::Process() {
    UserDataManager::Instance()->Init();
    Leave();
}

/*
 * Swaps the running play mode for a freshly loaded one. ChangeMode only records the kind and opens
 * the loading screen; the swap itself is done by StartMode. The mode is held through _mode, and
 * the later steps look it up there and do nothing when it is empty, so a failed load leaves the
 * game without a mode.
 */
#include "game/GamePlay/ModeController.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Defs/DefsPath.h"
#include "game/System/CommonUtil.h"
#include "game/System/GamePlayManager.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"

using BasePlatform::Util::CommonUtil;

void ModeController::OnEnable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

void ModeController::OnDisable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

void ModeController::_LoadMode() {
    ResourceManager* resources = ResourceManager::Instance();
    const std::string address = std::string(DefsPath::game_play_prefab_path) + "/VelmoorMode.prefab";
    BaseMode* mode = resources ? resources->LoadAssetInstantiate<BaseMode>(address, nullptr) : nullptr;
    if (!mode) engine::Log::Errorf("ModeController: no play mode at {}", address);
    _mode = engine::Ref<BaseMode>(mode);
}

void ModeController::LoadMode() {
    _LoadMode();
    BaseMode* mode = _mode.Get();
    if (!mode) return;
    mode->SyncData();
    CommonUtil::AttachTransform(mode->transform(), transform());
}

void ModeController::StartMode() {
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::GameLoadingUI);
    // Must come before LoadMode: ending a mode parks every pooled object, which would include the
    // actors the new mode spawns in SyncData.
    EndMode();
    LoadMode();
    InitMode();
    PlayMode();
}

void ModeController::EndMode() {
    BaseMode* mode = _mode.Get();
    if (!mode) return;
    mode->EndMode();
    engine::Destroy(mode->gameObject());
    // Destroy takes effect at the frame's end, so the reference is cleared here for CurMode to
    // return null at once.
    _mode = {};
}

void ModeController::ChangeMode() {
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(UIType::GameLoadingUI);
}

void ModeController::ChangeMode(::ModeType modeType) {
    if (modeType == _modeType) return;
    _modeType = modeType;
    ChangeMode();
}

void ModeController::InitMode() {
    if (BaseMode* mode = _mode.Get()) mode->InitMode();
}

void ModeController::PlayMode() {
    if (BaseMode* mode = _mode.Get()) mode->PlayMode();
}

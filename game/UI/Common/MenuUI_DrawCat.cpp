// The automatic cat summon of the draw panel: when the fish reach the next
// cat's price, a short effect travels to the screen centre, the player data
// draws and places the cat there, and the result popup shows it. Closing the
// popup checks again, so enough fish summon cat after cat.
#include <memory>

#include "engine/tween/TransformTweens.h"
#include "game/CSV/CatData.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/System/CameraManager.h"
#include "game/System/CommonUtil.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/User/UserActor.h"
#include "game/User/UserCatData.h"

using BasePlatform::Util::CommonUtil;

namespace {

// Seconds from a cat's placing to starting its pictures at its popup's zoom sizes.
constexpr float kZoomRastersAfter = 0.25f;

// The world point under a screen point, on the map's plane.
engine::Vec3 WorldUnder(engine::Vec3 screen) {
    CameraManager* camera = CameraManager::Instance();
    engine::Vec3 world = camera ? camera->ScreenPointToWorld(screen) : engine::Vec3{};
    world.z = 0.0f;
    return world;
}

}  // namespace

void MenuUI_Draw::_DrawCat() {
    UserDataManager* user = UserDataManager::Instance();
    if (!user || _isDrawCat) return;
    if (user->GetFish() < user->GetCatNeedFish() || !user->CheckDrawCat()) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(UIType::CardGuideUI);
    CommonUtil::SetObjectActive(catDrawBlackBgObj.Get(), true);
    _drawnCat = nullptr;
    _isDrawCat = true;
    CommonUtil::SetObjectActive(catStartEffectObj.Get(), true);
    _spwanPos = DrawSupport::ScreenCentre();

    _catSequence.Kill();
    _catSequence = engine::Tween::NewSequence(this);
    _catSequence.InsertCallback(2.0f, this, [](MenuUI_Draw& d) {
        if (!d.catMoveEffectObj) return;
        CommonUtil::SetObjectActive(d.catMoveEffectObj.Get(), true);
        if (d.catStartEffectObj)
            d.catMoveEffectObj->transform()->SetPosition(d.catStartEffectObj->transform()->position());
        engine::TweenMove(d.catMoveEffectObj->transform(), d._spwanPos, 2.0f)
            .SetEase(engine::Ease::InOutSine);
    });
    _catSequence.InsertCallback(4.0f, this, [](MenuUI_Draw& d) {
        CommonUtil::SetObjectActive(d.catMoveEffectObj.Get(), false);
        CommonUtil::SetObjectActive(d.catEndEffectObj.Get(), true);
        if (d.catEndEffectObj) d.catEndEffectObj->transform()->SetPosition(d._spwanPos);
    });
    _catSequence.InsertCallback(4.2f, this, &MenuUI_Draw::_SummonDrawStep);
    _catSequence.InsertCallback(5.2f, this, &MenuUI_Draw::_SummonEndStep);
}

void MenuUI_Draw::_SummonDrawStep() {
    CommonUtil::SetObjectActive(catDrawBlackBgObj.Get(), false);
    UserDataManager* user = UserDataManager::Instance();
    _drawnCat = user ? user->DrawCat(WorldUnder(_spwanPos)) : nullptr;
    // Its popup zooms onto it a second from now: the map is made ready for that zoom meanwhile (not
    // when the summon starts, as the popup before may still hold the zoomed map then).
    CameraManager* camera = CameraManager::Instance();
    if (!camera || !_drawnCat) return;
    camera->PrepareTargetCamera();
    // The cat itself is drawn ever larger by the zoom: its pictures at those sizes too.
    const Tavo::CSVData::CatData* cat = _drawnCat->CatData();
    ModeController* modes = ModeController::CheckInstance() ? ModeController::Instance() : nullptr;
    BaseMode* mode = modes ? modes->CurMode() : nullptr;
    if (UserActor* actor = mode && cat ? mode->GetUserActor(cat->id) : nullptr)
        StartTask(_StartZoomRasters(engine::Ref<UserActor>(actor)));
}

engine::Task MenuUI_Draw::_StartZoomRasters(engine::Ref<UserActor> actor) {
    // Once the frames that place the cat and pop its icon have drawn them (the zoom starts a second
    // after the placing): its threads leave their work alone.
    co_await engine::WaitSeconds(kZoomRastersAfter);
    CameraManager* camera = CameraManager::Instance();
    if (UserActor* a = actor.Get(); camera && a) camera->StartTargetRasters(*a->gameObject());
}

void MenuUI_Draw::_SummonEndStep() {
    _isDrawCat = false;
    CommonUtil::SetObjectActive(catStartEffectObj.Get(), false);
    CommonUtil::SetObjectActive(catMoveEffectObj.Get(), false);
    CommonUtil::SetObjectActive(catEndEffectObj.Get(), false);
    std::shared_ptr<UserCatData> cat = std::move(_drawnCat);
    _drawnCat = nullptr;
    UIManager* ui = UIManager::Instance();
    // Every drawn cat gets its popup, the last one of the table too: its completion is what checks for
    // the next summon and shows the inventory hint.
    if (!cat || !cat->CatData() || !ui) return;
    engine::Ref<MenuUI_Draw> self(this);
    auto completion = [self] {
        MenuUI_Draw* draw = self.Get();
        UserDataManager* user = UserDataManager::Instance();
        if (user && user->GetDrawCatCount() > 0) user->UpdateTutorial(TutorialType::Inven, true);
        if (draw) draw->_DrawCat();
    };
    ui->OpenUI(UIType::CatDrawResultUI, std::make_shared<UIParamDrawCatData>(cat->CatData(), completion));
}

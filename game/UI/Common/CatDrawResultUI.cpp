#include "game/UI/Common/CatDrawResultUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/localization/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/NumberText.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/System/CameraManager.h"
#include "game/System/CommonUtil.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/User/UserActor.h"

using BasePlatform::Util::CommonUtil;

namespace {
// The shown cat is drawn above every other cat and the map while the popup is up.
constexpr int kFrontOrder = 999999;
constexpr float kRotatingSeconds = 1.667f;
}  // namespace

void CatDrawResultUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("nameText", nameText);
    v.Field("descText", descText);
    v.Field("goldText", goldText);
    v.Field("uiCat", uiCat);
    v.Field("catDrawSound", catDrawSound);
    v.Field("specialObj", specialObj);
}

UserActor* CatDrawResultUI::ShownActor() const {
    return _userActor.Get();
}

void CatDrawResultUI::Init() {
    DrawSupport::LoadSound(catDrawSound);
}

void CatDrawResultUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    // Opened again before it closed (a summon that ended while it was up): the previous cat must not
    // stay drawn above everything with the camera on it.
    if (_showing) _PutBackActor();
    _showing = true;
    _paramData = std::dynamic_pointer_cast<UIParamDrawCatData>(data);
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    if (!cat) return;
    CommonUtil::SetObjectActive(specialObj.Get(), cat->grade == GradeType::Special);
    DefsText::UpdateLocalText(nameText.Get(), DefsText::localCommon, cat->local_name);
    if (descText) {
        const engine::TextArg args[] = {cat->product_gold, cat->product_gold_sec};
        descText->text = engine::FormatText("Produces {0} gold every {1} seconds.", args);
    }
    if (goldText) goldText->text = NumberText::N0(cat->product_gold);
    if (uiCat) uiCat->SetSkin(cat->prefab_path, cat->prefab_name);
    _TakeActor(cat->id);
    DrawSupport::PlaySound(catDrawSound);
    _StartRotating();
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIType::MenuUI);
}

void CatDrawResultUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Taken before it runs: a second close of the same opening runs nothing.
    std::shared_ptr<UIParamDrawCatData> param = std::move(_paramData);
    if (param && param->onComplete) param->onComplete();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::MenuUI);
    _showing = false;
    _PutBackActor();
}

void CatDrawResultUI::_TakeActor(int catId) {
    ModeController* modes = ModeController::Instance();
    BaseMode* mode = modes ? modes->CurMode() : nullptr;
    _userActor = engine::Ref<UserActor>(mode ? mode->GetUserActor(catId) : nullptr);
    UserActor* actor = _userActor.Get();
    if (!actor) return;
    if (actor->spineAnimation) actor->spineAnimation->UpdateOrderInLayer(kFrontOrder);
    if (CameraManager* camera = CameraManager::Instance()) camera->StartTargetCamera(actor->transform());
}

void CatDrawResultUI::_StartRotating() {
    UserActor* actor = _userActor.Get();
    if (!actor) return;
    actor->StopWandering();
    if (actor->spineAnimation) actor->spineAnimation->PlayAnimation(UserAnimationType::Rotating);
    // Linked to the actor, not the popup: the cat goes back to wandering even when the popup closed first.
    auto back = engine::Tween::NewSequence(actor);
    back.AppendInterval(kRotatingSeconds);
    back.AppendCallback(actor, [](UserActor& a) {
        a.StartWandering();
        if (a.spineAnimation) a.spineAnimation->PlayAnimation(UserAnimationType::Idle1);
    });
}

void CatDrawResultUI::_PutBackActor() {
    if (UserActor* actor = _userActor.Get()) {
        const Tavo::CSVData::CatData* cat = actor->CatData();
        if (actor->spineAnimation && cat) actor->spineAnimation->UpdateOrderInLayer(cat->id);
    }
    _userActor = engine::Ref<UserActor>();
    if (CameraManager* camera = CameraManager::Instance()) camera->EndTargetCamera();
}

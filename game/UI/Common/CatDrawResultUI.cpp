#include "game/UI/Common/CatDrawResultUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/localization/TextFormat.h"
#include "engine/ui/Text.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsNames.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/System/CommonUtil.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/MenuUI_DecoGoodsInfo.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/User/UserActor.h"

using BasePlatform::Util::CommonUtil;

void CatDrawResultUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("nameText", nameText);
    v.Field("descText", descText);
    v.Field("goldText", goldText);
    v.Field("catDrawSound", catDrawSound);
    v.Field("specialObj", specialObj);
}

void CatDrawResultUI::Init() {
    DrawSupport::LoadSound(catDrawSound);
}

void CatDrawResultUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    // Opened again before it closed (a summon that ended while it was up): the previous cat must not
    // stay drawn above everything with the camera on it.
    _PutBackActor();
    _paramData = std::dynamic_pointer_cast<UIParamDrawCatData>(data);
    const Tavo::CSVData::CatData* cat = _paramData ? _paramData->catData : nullptr;
    if (!cat) return;
    CommonUtil::SetObjectActive(specialObj.Get(), cat->grade == GradeType::Special);
    DefsText::UpdateLocalText(nameText.Get(), DefsText::localCommon, cat->local_name);
    if (descText) {
        const engine::TextArg args[] = {cat->product_gold, cat->product_gold_sec};
        descText->text = engine::FormatText("Produces {0} gold every {1} seconds.", args);
    }
    if (goldText) goldText->text = MenuUI_DecoGoodsInfo::FormatN0(cat->product_gold);
    _TakeActor(cat->id);
    DrawSupport::PlaySound(catDrawSound);
    if (UIManager* ui = UIManager::Instance()) ui->HideUI(UIType::MenuUI);
}

void CatDrawResultUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Taken before it runs: a second close of the same opening runs nothing.
    std::shared_ptr<UIParamDrawCatData> param = std::move(_paramData);
    if (param && param->onComplete) param->onComplete();
    if (UIManager* ui = UIManager::Instance()) ui->ShowUI(UIType::MenuUI);
    _PutBackActor();
}

void CatDrawResultUI::_TakeActor(int catId) {
    ModeController* modes = ModeController::Instance();
    BaseMode* mode = modes ? modes->CurMode() : nullptr;
    _userActor = engine::Ref<UserActor>(mode ? mode->GetUserActor(catId) : nullptr);
}

void CatDrawResultUI::_PutBackActor() {
    _userActor = engine::Ref<UserActor>();
}

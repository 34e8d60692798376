/*
 * Fills a popup from the guide kind carried by its opening parameter: two static lookups turn the
 * kind into text keys, and the same kind picks the one picture to show. The parameter is kept from
 * opening to closing because its completion runs only on close.
 */
#include "game/UI/Card/CardGuideUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

void CardGuideUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("nameText", nameText);
    v.Field("descText", descText);
    v.Field("guideObjDic", guideObjDic);
}

const char* CardGuideUI::NameKey(GuideType guideType) {
    switch (guideType) {
        case GuideType::NormalDouble:
            return "Local_Guide_Double_Name";
        case GuideType::Atk:
            return "Local_Guide_Steal_Name";
        case GuideType::Def:
            return "Local_Guide_Def_Name";
        default:
            return "";
    }
}

const char* CardGuideUI::DescKey(GuideType guideType) {
    switch (guideType) {
        case GuideType::NormalDouble:
            return "Local_Guide_Double_Desc";
        case GuideType::Atk:
            return "Local_Guide_Steal_Desc";
        case GuideType::Def:
            return "Local_Guide_Def_Desc";
        default:
            return "";
    }
}

void CardGuideUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(data);
    _paramData = std::dynamic_pointer_cast<UIParamCardGuideData>(data);
    _Init();
}

// Base closing runs first, so the completion starts with this popup already closing. The local
// pointer keeps the parameter alive while its callback runs, even if that callback opens this
// popup again and stores a new one.
void CardGuideUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Taken before it runs, so a second close of the same opening runs nothing.
    std::shared_ptr<UIParamCardGuideData> param = std::move(_paramData);
    if (param && param->onComplete) param->onComplete();
}

void CardGuideUI::_Init() {
    // A missing parameter, or one of another type, becomes None and ends up with empty keys.
    const GuideType guide = _paramData ? _paramData->guideType : GuideType::None;
    const char* nameKey = NameKey(guide);
    const char* descKey = DescKey(guide);
    // Cleared first because a kind without a key skips the updates below and would otherwise keep
    // the previous opening's words.
    if (nameText) nameText->text.clear();
    if (descText) descText->text.clear();
    if (*nameKey) DefsText::UpdateLocalText(nameText.Get(), DefsText::localCommon, nameKey);
    if (*descKey) DefsText::UpdateLocalText(descText.Get(), DefsText::localCommon, descKey);
    for (auto& [type, obj] : guideObjDic) CommonUtil::SetObjectActive(obj.Get(), type == guide);
}

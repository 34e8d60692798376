/*
 * Shows three of the player's figures as text labels. The handlers ignore what a message carries
 * and have the matching refresh read the current value again, so a repeated message just writes
 * the same text. Handlers are subscribed from OnEnable to OnDisable, and the two lists have to
 * stay in step.
 */
#include "game/UI/Common/MenuUI_DecoGoodsInfo.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/NumberText.h"
#include "game/Message/MessageManager.h"
#include "game/System/UserDataManager.h"

void MenuUI_DecoGoodsInfo::Fields(engine::FieldVisitor& v) {
    v.Field("catDrawCountText", catDrawCountText);
    v.Field("goldCountText", goldCountText);
    v.Field("defCountText", defCountText);
}

void MenuUI_DecoGoodsInfo::Init() {
    _RefreshCat();
    _RefreshGold();
    _RefreshDef();
}

void MenuUI_DecoGoodsInfo::OnEnable() {
    // Without a bus nothing is subscribed, but the labels are still filled once by Init below.
    if (MessageManager* bus = MessageManager::Instance()) {
        bus->AddMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->AddMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->AddMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, this, &MenuUI_DecoGoodsInfo::_UpdateGold);
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateDef, this, &MenuUI_DecoGoodsInfo::_UpdateDef);
    }
    // Changes made while it was inactive were not heard.
    Init();
}

void MenuUI_DecoGoodsInfo::OnDisable() {
    // Mirrors OnEnable pair for pair, code and handler alike: a subscription added there needs its
    // removal here.
    if (MessageManager* bus = MessageManager::Instance()) {
        bus->RemoveMessageEvent(eMESSAGE_CODE::DrawCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->RemoveMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &MenuUI_DecoGoodsInfo::_UpdateCat);
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, this, &MenuUI_DecoGoodsInfo::_UpdateGold);
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateDef, this, &MenuUI_DecoGoodsInfo::_UpdateDef);
    }
}

void MenuUI_DecoGoodsInfo::_UpdateCat(const IMessage&) {
    _RefreshCat();
}
void MenuUI_DecoGoodsInfo::_UpdateGold(const IMessage&) {
    _RefreshGold();
}
void MenuUI_DecoGoodsInfo::_UpdateDef(const IMessage&) {
    _RefreshDef();
}

void MenuUI_DecoGoodsInfo::_RefreshCat() {
    if (!catDrawCountText) return;
    UserDataManager* user = UserDataManager::Instance();
    Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance();
    // A missing manager counts as 0, so the label reads "0/0" instead of failing. With 12 cats
    // owned and a table maximum of 80 it reads "12/80".
    const int owned = user ? user->GetDrawCatCount() : 0;
    const int all = tables ? tables->GetMaxDrawCatCount() : 0;
    catDrawCountText->text = std::to_string(owned) + "/" + std::to_string(all);
}

void MenuUI_DecoGoodsInfo::_RefreshGold() {
    UserDataManager* user = UserDataManager::Instance();
    // The label and the player data are tested separately: no label means nothing is written, no
    // player data means a formatted 0.
    if (goldCountText) goldCountText->text = NumberText::N0(user ? user->GetGold() : 0);
}

void MenuUI_DecoGoodsInfo::_RefreshDef() {
    UserDataManager* user = UserDataManager::Instance();
    if (defCountText) defCountText->text = NumberText::N0(user ? user->GetDef() : 0);
}

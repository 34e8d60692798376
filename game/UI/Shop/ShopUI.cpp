/*
 * Lists the decorations for sale in one category at a time, cheapest first, with a row of category
 * tabs. _Init rebuilds everything from _decoType: it fetches, sorts, wraps the entries, opens the
 * scroll list and redraws the tabs. It runs on opening, on a change of tab and after a purchase,
 * while a change of gold just updates the slots. The scroll list gets its rows through the
 * callback bound in Init, which reads _decoList and _dataCount.
 */
#include "game/UI/Shop/ShopUI.h"

#include <algorithm>

#include "engine/core/WeakCallback.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/DecoData.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/InfiniteScrollGrid.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Shop/ShopUI_Slot.h"

void ShopUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("verticalInfiniteScroll", verticalInfiniteScroll);
    v.Field("tutorialShopObj", tutorialShopObj);
    v.Field("tutorialShopTouchRt", tutorialShopTouchRt);
    v.Field("categoryOnOffUI", categoryOnOffUI);
}

void ShopUI::Init() {
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get())
        list->Init(engine::BindWeak(this, &ShopUI::_UpdateSlot));
}

void ShopUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    // Each opening starts on the tombs, whatever tab was left; it must be set before _Init, which
    // reads it.
    _decoType = DecoType::Tomb;
    _Init();
    _AddEvent();
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::DecoShop, false);
}

void ShopUI::OnOpenEnd() {
    UIBase::OnOpenEnd();
    // Sent once the opening has ended, when the handler is subscribed and the first row can be
    // looked up.
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::ShopDeco, true);
}

void ShopUI::OnCloseStart() {
    UIBase::OnCloseStart();
    _RemoveEvent();
}

void ShopUI::OnClickBtnCategory(int index) {
    // The index is the DecoType's number. Tapping the current tab returns early, so the list is
    // not rebuilt for nothing.
    if (index == static_cast<int>(_decoType)) return;
    _decoType = static_cast<DecoType>(index);
    _Init();
}

void ShopUI::SortForSale(std::vector<const Tavo::CSVData::DecoData*>& decos) {
    // The stable sort keeps equal prices in the order they came: 300, 100, 300 becomes 100, then
    // the first 300, then the second.
    std::stable_sort(decos.begin(), decos.end(),
                     [](const auto* a, const auto* b) { return a->unlock_need_gold < b->unlock_need_gold; });
}

void ShopUI::_Init() {
    _decoList.clear();
    // A local vector, so sorting it does not reorder the table that other screens read.
    std::vector<const Tavo::CSVData::DecoData*> decos;
    if (Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance())
        decos = tables->GetDecoDataAllFromShop(_decoType);
    SortForSale(decos);
    for (size_t k = 0; k < decos.size(); ++k) _decoList.push_back({static_cast<int>(k), decos[k]});
    // A number of rows, not decorations, stored before Open for the rows that _UpdateSlot fills.
    _dataCount = InfiniteScrollGrid::RowCount(static_cast<int>(_decoList.size()));
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->Open(_dataCount, 0);
    // Tab i stands for the DecoType with value i, so the tabs in the editor must follow the order
    // of the enum.
    for (size_t i = 0; i < categoryOnOffUI.size(); ++i) {
        NormalOnOffUI* tab = categoryOnOffUI[i].Get();
        if (!tab) continue;
        const auto type = static_cast<DecoType>(i);
        std::string_view name = BasePlatform::Util::EnumName(type);
        // A tab whose number has no enum name shows the number itself.
        tab->UpdateUI(type == _decoType, name.empty() ? std::to_string(i) : std::string(name));
    }
}

void ShopUI::_AddEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    // Keep this set equal to the one in _RemoveEvent, which undoes it when closing starts.
    bus->AddMessageEvent(eMESSAGE_CODE::BuyDeco, this, &ShopUI::_OnBuyDeco);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, this, &ShopUI::_OnUpdateGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &ShopUI::_OnUpdateTutorial);
}

void ShopUI::_RemoveEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->RemoveMessageEvent(eMESSAGE_CODE::BuyDeco, this, &ShopUI::_OnBuyDeco);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, this, &ShopUI::_OnUpdateGold);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &ShopUI::_OnUpdateTutorial);
}

void ShopUI::_OnBuyDeco(const IMessage&) {
    // Fetches the list again, as what is on sale may differ after a purchase; _decoType is kept,
    // so the player stays on the same tab.
    _Init();
}

void ShopUI::_OnUpdateGold(const IMessage&) {
    // Gold changes neither the entries nor their order, so the cells are updated without a
    // rebuild.
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
}

void ShopUI::_OnUpdateTutorial(const IMessage& message) {
    const auto& tutorial = static_cast<const ::UpdateTutorial&>(message);
    // Other tutorial steps arrive through the same message and must not touch this hint.
    if (tutorial.tutorialType != TutorialType::ShopDeco) return;
    if (!tutorial.isOpen) {
        UIHint::SetActive(tutorialShopObj, false);
        return;
    }
    UIHint::SetActive(tutorialShopObj, true);
    if (auto* row = UIHint::FirstViewRow<ShopUI_SlotList>(verticalInfiniteScroll.Get()))
        if (engine::RectTransform* cell = row->GetSlotRectTransform(0))
            UIHint::PointAt(tutorialShopTouchRt.Get(), cell);
}

void ShopUI::_UpdateSlot(int targetIndex, InfiniteScrollSlot* slot) {
    auto* row = dynamic_cast<ShopUI_SlotList*>(slot);
    // Rows past the end are given no entries, so a reused row does not go on showing old
    // decorations.
    if (targetIndex >= _dataCount) {
        if (row) row->Init({});
        return;
    }
    if (row) row->Init(InfiniteScrollGrid::EntriesOfRow(_decoList, targetIndex));
}

/*
 * Feeds a recycling list from the collection table. Opening copies the table's row pointers, tells
 * the list how many there are, and the list calls back with an index and a reusable row to fill.
 * While the screen is open, a reward message makes the laid-out rows redraw their state without
 * reloading the table.
 */
#include "game/UI/Collection/CatCollectionUI.h"

#include "engine/core/WeakCallback.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Message/MessageManager.h"
#include "game/UI/Collection/CatCollectionUI_Slot.h"

void CatCollectionUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("verticalInfiniteScroll", verticalInfiniteScroll);
}

void CatCollectionUI::Init() {
    // Bound weakly, so the list does not call into a destroyed screen.
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get())
        list->Init(engine::BindWeak(this, &CatCollectionUI::_UpdateSlot));
}

void CatCollectionUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _Init();
    if (MessageManager* bus = MessageManager::Instance())
        bus->AddMessageEvent(eMESSAGE_CODE::GetCatCollectionReward, this,
                             &CatCollectionUI::_OnGetCatCollectionReward);
}

void CatCollectionUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Takes the same code, object and method as the subscription in OnOpenStart; the pair keeps a
    // reopened screen from being notified twice.
    if (MessageManager* bus = MessageManager::Instance())
        bus->RemoveMessageEvent(eMESSAGE_CODE::GetCatCollectionReward, this,
                                &CatCollectionUI::_OnGetCatCollectionReward);
}

void CatCollectionUI::_Init() {
    _catCollectionDatas.clear();
    if (Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance())
        _catCollectionDatas = tables->GetCatCollectionDataAll();
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get())
        list->Open(static_cast<int>(_catCollectionDatas.size()), 0);
}

void CatCollectionUI::_OnGetCatCollectionReward(const IMessage&) {
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
}

void CatCollectionUI::_UpdateSlot(int targetIndex, InfiniteScrollSlot* slot) {
    auto* row = dynamic_cast<CatCollectionUI_Slot*>(slot);
    // Rows of another type and indices outside the loaded data are left untouched, which also
    // covers an empty table.
    if (!row || targetIndex < 0 || targetIndex >= static_cast<int>(_catCollectionDatas.size())) return;
    row->Init(_catCollectionDatas[static_cast<size_t>(targetIndex)]);
}

/*
 * Shows the whole cat table as a scrolling grid and keeps a placed/limit label next to it. Opening
 * sorts the table, wraps each cat with its position in _catList and opens the scroll list with a
 * row count. The list then has its rows filled through the callback bound in Init, which reads
 * _catList and _dataCount, so both must be ready before the list opens. Message handlers live from
 * the start of opening to the start of closing and refresh the cells, the label and the tutorial
 * hint.
 */
#include "game/UI/Inven/InventoryUI.h"

#include <algorithm>

#include "engine/core/WeakCallback.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CatData.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/InfiniteScrollGrid.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Inven/InventoryUI_Slot.h"

void InventoryUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("verticalInfiniteScroll", verticalInfiniteScroll);
    v.Field("catDecoCountText", catDecoCountText);
    v.Field("tutorialInvenObj", tutorialInvenObj);
    v.Field("tutorialInvenTouchRt", tutorialInvenTouchRt);
}

void InventoryUI::Init() {
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get())
        list->Init(engine::BindWeak(this, &InventoryUI::_UpdateSlot));
}

void InventoryUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    _Init();
    _AddEvent();
    if (UserDataManager* user = UserDataManager::Instance()) user->UpdateTutorial(TutorialType::Inven, false);
}

void InventoryUI::OnOpenEnd() {
    UIBase::OnOpenEnd();
    // The hint waits for the end of the opening; by then _OnUpdateTutorial is subscribed and the
    // list has been opened, so there can be a row to point at.
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::InvenCat, true);
}

void InventoryUI::OnCloseStart() {
    UIBase::OnCloseStart();
    _RemoveEvent();
}

int InventoryUI::SortCat(const Tavo::CSVData::CatData* x, const Tavo::CSVData::CatData* y) {
    UserDataManager* user = UserDataManager::Instance();
    // Without user data both cats count as not owned, and grade and id alone decide.
    const bool ownX = user && user->CheckHaveCat(x->id);
    const bool ownY = user && user->CheckHaveCat(y->id);
    // An owned cat of the lowest grade still comes before a cat of the highest grade that is not
    // owned.
    if (ownX != ownY) return ownX ? -1 : 1;
    if (x->grade != y->grade) return x->grade > y->grade ? -1 : 1;
    if (x->id != y->id) return x->id < y->id ? -1 : 1;
    return 0;
}

void InventoryUI::_Init() {
    _catList.clear();
    if (Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance()) {
        // In place: later readers of the cat table see this order.
        std::vector<const Tavo::CSVData::CatData*>& cats = tables->GetCatDatas();
        // "Less than 0" turns the three-way result into the strict ordering the sort needs; using
        // "at most 0" would break it for equal cats.
        std::stable_sort(cats.begin(), cats.end(),
                         [](const auto* a, const auto* b) { return SortCat(a, b) < 0; });
        // Stores the pointer as const CatData*, the exact type InventoryUI_SlotList::Init casts
        // back to; another type would show as an empty cell. The cats stay owned by the table.
        for (size_t k = 0; k < cats.size(); ++k) _catList.push_back({static_cast<int>(k), cats[k]});
    }
    // Counts rows, not cats, because _UpdateSlot is asked by row index. It is set before Open so
    // that a row filled during that call already sees the new count.
    _dataCount = InfiniteScrollGrid::RowCount(static_cast<int>(_catList.size()));
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->Open(_dataCount, 0);
    UIHint::SetActive(tutorialInvenObj, false);
    _UpdateCatCount();
}

void InventoryUI::_AddEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    // Each registration needs its twin in _RemoveEvent with the same code and method; add or
    // remove them in pairs.
    bus->AddMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &InventoryUI::_OnAddDecoCat);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &InventoryUI::_OnRemoveDecoCat);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &InventoryUI::_OnUpdateTutorial);
    bus->AddMessageEvent(eMESSAGE_CODE::DrawCat, this, &InventoryUI::_OnUpdateCat);
}

void InventoryUI::_RemoveEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddDecoCat, this, &InventoryUI::_OnAddDecoCat);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveDecoCat, this, &InventoryUI::_OnRemoveDecoCat);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &InventoryUI::_OnUpdateTutorial);
    bus->RemoveMessageEvent(eMESSAGE_CODE::DrawCat, this, &InventoryUI::_OnUpdateCat);
}

void InventoryUI::_OnAddDecoCat(const IMessage&) {
    // Placing a cat changes its mark but not its rank, since SortCat ignores placement, so
    // updating the slots is enough and no new sort is needed.
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
    _UpdateCatCount();
}

void InventoryUI::_OnRemoveDecoCat(const IMessage&) {
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
    _UpdateCatCount();
}

void InventoryUI::_OnUpdateCat(const IMessage&) {
    _UpdateCatCount();
}

void InventoryUI::_UpdateCatCount() {
    engine::Text* label = catDecoCountText.Get();
    if (!label) return;
    // A missing manager counts as 0, so the label still gets a valid text; 3 placed cats with a
    // limit of 20 read "3/20".
    const int placed = UserDataManager::Instance() ? UserDataManager::Instance()->GetDecoCatCount() : 0;
    const int limit = Tavo::CSVData::CSVDataManager::Instance()
                          ? Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas().deco_cat_max_count
                          : 0;
    label->text = std::to_string(placed) + "/" + std::to_string(limit);
}

void InventoryUI::_OnUpdateTutorial(const IMessage& message) {
    // The cast is unchecked and relies on this handler being registered for the UpdateTutorial
    // code alone.
    const auto& tutorial = static_cast<const ::UpdateTutorial&>(message);
    if (tutorial.tutorialType != TutorialType::InvenCat) return;
    UIHint::SetActive(tutorialInvenObj, tutorial.isOpen);
    // If no row is found, the hint object is shown but stays where it was.
    if (tutorial.isOpen)
        if (auto* row = UIHint::FirstViewRow<InventoryUI_SlotList>(verticalInfiniteScroll.Get()))
            UIHint::PointAt(tutorialInvenTouchRt.Get(), row->GetSlotRectTransform(0));
}

void InventoryUI::_UpdateSlot(int targetIndex, InfiniteScrollSlot* slot) {
    auto* row = dynamic_cast<InventoryUI_SlotList*>(slot);
    if (!row) return;
    // A row index past the end gets an empty entry list, which clears the cat from each of its
    // cells, so a reused row keeps nothing from before.
    if (targetIndex >= _dataCount) {
        row->Init({});
        return;
    }
    // The row reads these entries during the call and keeps just the cat pointers, so refilling
    // _catList later leaves no dangling entries in it.
    row->Init(InfiniteScrollGrid::EntriesOfRow(_catList, targetIndex));
}

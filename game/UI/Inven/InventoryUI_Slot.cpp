/*
 * Draws one row of the cat grid and opens a cat's detail on a tap. The row's Init unpacks a cat
 * from each entry, hands it to the cell at the same position and records the filled cells in
 * _activeSlotList. A cell keeps only the cat pointer and asks UserDataManager afresh for ownership
 * and placement, so UpdateSlot can refresh the placed mark without a refill.
 */
#include "game/UI/Inven/InventoryUI_Slot.h"

#include <any>

#include "engine/ui/Image.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsNames.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Common/UIParam.h"

void InventoryUI_Slot::Fields(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("lockOnOffUI", lockOnOffUI);
    v.Field("bg", bg);
    v.Field("icon", icon);
    v.Field("decoObj", decoObj);
    v.Field("selectObj", selectObj);
}

// Any grade other than Normal gets the special frame, so a grade added later needs no change here
// to have one.
const char* InventoryUI_Slot::GradeFrame(GradeType grade) {
    return grade == GradeType::Normal ? "inven_box" : "inven_box_special";
}

void InventoryUI_Slot::Init(const Tavo::CSVData::CatData* catData) {
    _catData = catData;
    if (!catData) {
        Init();
        return;
    }
    UserDataManager* user = UserDataManager::Instance();
    // Without user data the cat counts as not owned and gets the Lock look.
    const bool owned = user && user->CheckHaveCat(catData->id);
    if (NormalLockOnOffUI* look = lockOnOffUI.Get())
        look->UpdateUI(owned ? OnOffLockStateType::On : OnOffLockStateType::Lock, "");
    DefsSprite::UpdateSprite(icon.Get(), catData->icon_path, catData->icon_name);
    DefsSprite::UpdateSprite(bg.Get(), DefsSprite::inven_shop_atlas, GradeFrame(catData->grade));
    // Relies on _catData being set above; the placed mark is worked out from that member.
    UpdateSlot();
    UIHint::SetActive(selectObj, false);
}

void InventoryUI_Slot::Init() {
    _catData = nullptr;
    if (NormalLockOnOffUI* look = lockOnOffUI.Get()) look->UpdateOnOffUI(OnOffLockStateType::Off);
}

void InventoryUI_Slot::UpdateSlot() {
    UserDataManager* user = UserDataManager::Instance();
    UIHint::SetActive(decoObj, _catData && user && user->CheckDecoCat(_catData->id));
}

void InventoryUI_Slot::SelectSlot(bool isSelect) {
    UIHint::SetActive(selectObj, isSelect);
}

void InventoryUI_Slot::OnClickBtnSlot() {
    UserDataManager* user = UserDataManager::Instance();
    // Ownership is asked again at the tap instead of being taken from the look drawn earlier, so a
    // cat gained since the last fill opens even if its cell still looks locked.
    if (!_catData || !user || !user->CheckHaveCat(_catData->id) || !UIManager::Instance()) return;
    UIManager::Instance()->OpenUI(UIType::CatDetailUI, std::make_shared<UIParamCatDetailData>(
                                                           CatDetailInfoType::Inven, _catData, nullptr));
}

void InventoryUI_SlotList::Fields(engine::FieldVisitor& v) {
    InfiniteScrollSlot::Fields(v);
    v.Field("slots", slots);
}

void InventoryUI_SlotList::Init(const std::vector<const InfiniteScrollUIData*>& entries) {
    // The row is refilled as it scrolls, so the previous fill's cells are dropped first; otherwise
    // they would be refreshed twice and shift the indexes.
    _activeSlotList.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        InventoryUI_Slot* cell = slots[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        // cat stays null for a position past the last entry and for data that holds no cat
        // pointer; both end as an empty cell. With 3 entries and 5 cells, cells 3 and 4 are
        // emptied.
        const Tavo::CSVData::CatData* cat = nullptr;
        if (i < entries.size())
            if (auto* p = std::any_cast<const Tavo::CSVData::CatData*>(&entries[i]->data)) cat = *p;
        if (!cat) {
            cell->Init();
            continue;
        }
        cell->Init(cat);
        _activeSlotList.push_back(cell);
    }
}

void InventoryUI_SlotList::UpdateSlot() {
    for (InventoryUI_Slot* cell : _activeSlotList) cell->UpdateSlot();
}

engine::RectTransform* InventoryUI_SlotList::GetSlotRectTransform(int index) const {
    // Checks the sign before the size, so with three cats in the row 0 to 2 give a rectangle while
    // -1 and 3 give null.
    if (index < 0 || index >= static_cast<int>(_activeSlotList.size())) return nullptr;
    return _activeSlotList[static_cast<size_t>(index)]->rectTransform.Get();
}

/*
 * Draws one row of the decoration grid and passes taps on it to callbacks. The row's Init puts a
 * cell into one of three states: a decoration, the release cell when its entry holds no
 * decoration, or empty when there is no entry for it. A tap is later decided by the pointer and
 * callbacks stored at that time, so the three cell Init forms set all of them. Decoration cells
 * alone enter _activeSlotList, which serves the later mark refreshes and the lookup by index.
 */
#include "game/UI/Inven/DecoInventoryUI_Slot.h"

#include <any>

#include "game/CSV/DecoData.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"

void DecoInventoryUI_Slot::Fields(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("normalLockOnOffUI", normalLockOnOffUI);
    v.Field("applyDecoObj", applyDecoObj);
    v.Field("selectObj", selectObj);
}

// decoData is read at once and must not be null; the row sends a null decoration to the release
// form instead. UpdateSlot comes after _decoData is set because it works from that member.
void DecoInventoryUI_Slot::Init(const Tavo::CSVData::DecoData* decoData, SlotAction onSelect) {
    _decoData = decoData;
    _onSelect = std::move(onSelect);
    _onRelease = nullptr;
    if (NormalLockOnOffUI* look = normalLockOnOffUI.Get())
        look->UpdateUI(OnOffLockStateType::On, decoData->icon_path, decoData->icon_name, "");
    UIHint::SetActive(selectObj, false);
    UpdateSlot();
}

void DecoInventoryUI_Slot::Init(SlotAction onRelease) {
    _decoData = nullptr;
    _onSelect = nullptr;
    _onRelease = std::move(onRelease);
    if (NormalLockOnOffUI* look = normalLockOnOffUI.Get()) look->UpdateOnOffUI(OnOffLockStateType::Lock);
    _ClearMarks();
}

void DecoInventoryUI_Slot::Init() {
    _decoData = nullptr;
    _onSelect = nullptr;
    _onRelease = nullptr;
    if (NormalLockOnOffUI* look = normalLockOnOffUI.Get()) look->UpdateOnOffUI(OnOffLockStateType::Off);
    _ClearMarks();
}

void DecoInventoryUI_Slot::_ClearMarks() {
    // A recycled cell would otherwise wear the marks of the decoration it held before.
    UIHint::SetActive(applyDecoObj, false);
    UIHint::SetActive(selectObj, false);
}

void DecoInventoryUI_Slot::UpdateSlot() {
    UserDataManager* user = UserDataManager::Instance();
    // With no decoration or no user data the condition is false, so the mark is hidden rather than
    // left as it was.
    UIHint::SetActive(applyDecoObj,
                      _decoData && user && user->CheckApplayDeco(_decoData->deco_type, _decoData->id));
}

void DecoInventoryUI_Slot::UpdateSelect(bool isSelect) {
    UIHint::SetActive(selectObj, isSelect);
}

void DecoInventoryUI_Slot::OnClickBtnSlot() {
    // The decoration is tested first, so the release callback can run only on a cell without one.
    // An empty cell has neither and falls through.
    if (_decoData) {
        if (_onSelect) _onSelect(this);
    } else if (_onRelease) {
        _onRelease(this);
    }
}

void DecoInventoryUI_SlotList::Fields(engine::FieldVisitor& v) {
    InfiniteScrollSlot::Fields(v);
    v.Field("slots", slots);
}

void DecoInventoryUI_SlotList::Init(const std::vector<const InfiniteScrollUIData*>& entries,
                                    const DecoInventoryUI_Slot::SlotAction& onSelect,
                                    const DecoInventoryUI_Slot::SlotAction& onRelease) {
    _activeSlotList.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        DecoInventoryUI_Slot* cell = slots[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        // Cells and entries are paired by position, so a missing cell still uses up its entry:
        // with slots[1] null, entries[1] is not drawn and slots[2] shows entries[2].
        if (i >= entries.size()) {
            cell->Init();
            continue;
        }
        const Tavo::CSVData::DecoData* deco = nullptr;
        // The pointer form of any_cast gives null instead of throwing when data is empty or of
        // another type, and the type must match exactly, const included. Either case leaves deco
        // null and makes a release cell.
        if (auto* p = std::any_cast<const Tavo::CSVData::DecoData*>(&entries[i]->data)) deco = *p;
        if (!deco) {
            cell->Init(onRelease);
            continue;
        }
        cell->Init(deco, onSelect);
        _activeSlotList.push_back(cell);
    }
}

void DecoInventoryUI_SlotList::UpdateSlot() {
    for (DecoInventoryUI_Slot* cell : _activeSlotList) cell->UpdateSlot();
}

// The index counts decoration cells, not positions in slots: when the release cell is slots[0],
// index 0 gives the rectangle of slots[1].
engine::RectTransform* DecoInventoryUI_SlotList::GetSlotRectTransform(int index) const {
    if (index < 0 || index >= static_cast<int>(_activeSlotList.size())) return nullptr;
    return _activeSlotList[static_cast<size_t>(index)]->rectTransform.Get();
}

/*
 * Draws one row of the shop grid and opens a decoration's detail on a tap. The row's Init gives
 * each cell the decoration at its position or empties it, and keeps the filled cells in
 * _activeSlotList. Ownership is drawn only by a cell's Init, while UpdateSlot redoes just the
 * price, so a change of gold needs a light refresh and a purchase needs a refill.
 */
#include "game/UI/Shop/ShopUI_Slot.h"

#include <any>

#include "engine/ui/Text.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/NumberText.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Common/UIParam.h"

void ShopUI_Slot::Fields(engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
    v.Field("lockOnOffUI", lockOnOffUI);
    v.Field("goldText", goldText);
    v.Field("completeObj", completeObj);
    v.Field("shortObj", shortObj);
}

void ShopUI_Slot::Init(const Tavo::CSVData::DecoData* decoData) {
    _decoData = decoData;
    if (!decoData) {
        Init();
        return;
    }
    // The sprite stays null when there is no ResourceManager, and the look is still updated with
    // it.
    std::shared_ptr<engine::Sprite> sprite;
    if (ResourceManager* resources = ResourceManager::Instance())
        sprite = resources->LoadSpriteFromAtlas(decoData->icon_path, decoData->icon_name);
    const bool owned =
        UserDataManager::Instance() && UserDataManager::Instance()->CheckHaveDeco(decoData->id);
    if (NormalLockOnOffUI* look = lockOnOffUI.Get())
        look->UpdateUI(owned ? OnOffLockStateType::Lock : OnOffLockStateType::On, sprite, "");
    UIHint::SetActive(completeObj, owned);
    // Reads the price through _decoData, so it has to follow the assignment at the top.
    _UpdateNeedGold();
}

void ShopUI_Slot::Init() {
    _decoData = nullptr;
    UIHint::SetActive(completeObj, false);
    if (NormalLockOnOffUI* look = lockOnOffUI.Get()) look->UpdateOnOffUI(OnOffLockStateType::Off);
}

void ShopUI_Slot::OnClickBtnSlot() {
    // Ownership is not tested, so an owned decoration opens its detail too even though its cell
    // looks locked.
    if (!_decoData || !UIManager::Instance()) return;
    UIManager::Instance()->OpenUI(UIType::ShopDetailUI, std::make_shared<UIParamShopDecoData>(_decoData));
}

void ShopUI_Slot::_UpdateNeedGold() {
    engine::Text* label = goldText.Get();
    // Returning here also leaves the short-of-gold mark untouched, as the mark is set further
    // down.
    if (!label || !_decoData) return;
    // Without user data the price counts as not affordable and is drawn red with the mark shown.
    const bool affordable =
        UserDataManager::Instance() && UserDataManager::Instance()->CheckGold(_decoData->unlock_need_gold);
    label->color = affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1};
    UIHint::SetActive(shortObj, !affordable);  // not by colour alone
    label->text = NumberText::N0(_decoData->unlock_need_gold);
}

void ShopUI_SlotList::Fields(engine::FieldVisitor& v) {
    InfiniteScrollSlot::Fields(v);
    v.Field("slots", slots);
}

void ShopUI_SlotList::Init(const std::vector<const InfiniteScrollUIData*>& entries) {
    _activeSlotList.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        ShopUI_Slot* cell = slots[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        // Stays null when there is no entry for this position or its data is not exactly a const
        // DecoData pointer, as any_cast on a pointer gives null instead of throwing. Both cases
        // empty the cell.
        const Tavo::CSVData::DecoData* deco = nullptr;
        if (i < entries.size()) {
            if (auto* p = std::any_cast<const Tavo::CSVData::DecoData*>(&entries[i]->data)) deco = *p;
        }
        if (!deco) {
            cell->Init();
            continue;
        }
        cell->Init(deco);
        // Added only after being filled, so the list holds no null and no empty cell, and the two
        // methods below can use its members without a test.
        _activeSlotList.push_back(cell);
    }
}

void ShopUI_SlotList::UpdateSlot() {
    for (ShopUI_Slot* cell : _activeSlotList) cell->UpdateSlot();
}

engine::RectTransform* ShopUI_SlotList::GetSlotRectTransform(int index) const {
    // The index is that of a filled cell; a null or empty cell before it is not counted. With two
    // filled cells, 0 and 1 are valid and 2 gives null.
    if (index < 0 || index >= static_cast<int>(_activeSlotList.size())) return nullptr;
    return _activeSlotList[static_cast<size_t>(index)]->rectTransform.Get();
}

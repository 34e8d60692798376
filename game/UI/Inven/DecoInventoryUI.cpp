/*
 * Shows the owned decorations of one kind as a recycled grid and lets the player preview, apply or
 * release one. _Init rebuilds everything for the current _decoType: it copies the owned list into
 * _decoList and opens the scroll list, whose rows are filled through _UpdateSlot. Cell taps come
 * back through the callbacks given there and set _selectedDeco, which the buff line, the preview
 * and the apply button all follow. Applying and releasing go to UserDataManager, and the ApplyDeco
 * and ReleaseDeco messages then refresh the marks on the laid-out rows.
 */
#include "game/UI/Inven/DecoInventoryUI.h"

#include "engine/core/WeakCallback.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/DefsValue.h"
#include "game/Defs/NumberText.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UserMessage.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/InfiniteScrollGrid.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/ToastMessage/ToastMessage.h"

void DecoInventoryUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("verticalInfiniteScroll", verticalInfiniteScroll);
    v.Field("buffObj", buffObj);
    v.Field("buffIcon", buffIcon);
    v.Field("buffValueText", buffValueText);
    v.Field("applyButtonObj", applyButtonObj);
    v.Field("categoryOnOffUI", categoryOnOffUI);
    v.Field("tombIcon", tombIcon);
    v.Field("bgIcon", bgIcon);
    v.Field("objectIcon", objectIcon);
    v.Field("closeButtonObj", closeButtonObj);
    v.Field("tutorialInvenObj", tutorialInvenObj);
    v.Field("tutorialInvenTouchRt", tutorialInvenTouchRt);
    v.Field("tutorialWearObj", tutorialWearObj);
    v.Field("tutorialWearTouchRt", tutorialWearTouchRt);
    v.Field("tutorialDecoInvenCloseObj", tutorialDecoInvenCloseObj);
    v.Field("tutorialDecoInvenCloseTouchRt", tutorialDecoInvenCloseTouchRt);
}

void DecoInventoryUI::Init() {
    // The row callback is handed over here, ahead of the list->Open call in _Init, because opening
    // needs it to fill rows. It is bound weakly, so the list does not keep this screen alive.
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get())
        list->Init(engine::BindWeak(this, &DecoInventoryUI::_UpdateSlot));
}

void DecoInventoryUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    // Set before _Init, which loads the list, tabs and previews for whatever _decoType holds, so a
    // tab left from the last opening does not return.
    _decoType = DecoType::Tomb;
    _Init();
    _AddEvent();
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::DecoInven, false);
}

void DecoInventoryUI::OnOpenEnd() {
    UIBase::OnOpenEnd();
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::InvenDeco, true);
}

void DecoInventoryUI::OnCloseStart() {
    UIBase::OnCloseStart();
    // Done while still subscribed, so that an UpdateTutorial message raised by this call can reach
    // _OnUpdateTutorial and hide the close hint.
    if (UserDataManager* user = UserDataManager::Instance())
        user->UpdateTutorial(TutorialType::InvenDecoClose, false);
    _RemoveEvent();
}

void DecoInventoryUI::OnClickBtnCategory(int index) {
    // The index is the numeric value of a DecoType. Tapping the tab already shown returns here and
    // so keeps the selection, which _Init would drop.
    if (index == static_cast<int>(_decoType)) return;
    _decoType = static_cast<DecoType>(index);
    _Init();
}

std::string DecoInventoryUI::GetBuffIcon(BuffType buffType) {
    switch (buffType) {
        case BuffType::Mul_Fish_Get:
            return "fish_up";
        case BuffType::Attempt_Max_Count_Up:
            return "card_up";
        case BuffType::Mul_Fever_Fish:
            return "fever_up";
        case BuffType::Mul_Steal_Fish:
            return "steal_up";
        default:
            return {};
    }
}

// Values other than the attempt count are stored in hundredths of a percent: 1500 × 0.01 gives 15,
// shown with a percent sign. The attempt count is shown as it is, so 3 gives "+3".
std::string DecoInventoryUI::BuffValueText(BuffType buffType, int value) {
    if (buffType == BuffType::Attempt_Max_Count_Up) return "+" + std::to_string(value);
    return NumberText::General(static_cast<float>(value) * 0.01f) + "%";
}

void DecoInventoryUI::_Init() {
    // The selection belongs to the previous list, so it is dropped first; _UpdateBuff further down
    // then hides the buff line because _selectedDeco is null.
    _currentSlot = {};
    _selectedDeco = nullptr;
    _decoList.clear();
    std::vector<UserDecoData> owned;
    if (UserDataManager* user = UserDataManager::Instance()) owned = user->GetDecoList(_decoType);
    // An entry with empty data stands for the release cell. It has to be pushed first, since the
    // other entries take their index from the list's size: with 7 owned objects the release cell
    // is 0 and the objects are 1 to 7, 8 entries in two rows of five.
    if (_decoType == DecoType::Object) _decoList.push_back({0, std::any{}});
    for (const UserDecoData& deco : owned)
        _decoList.push_back({static_cast<int>(_decoList.size()), deco.DecoData()});
    // Counts rows, not decorations. Both _dataCount and _decoList must be final before Open,
    // because _UpdateSlot reads them while filling rows.
    _dataCount = InfiniteScrollGrid::RowCount(static_cast<int>(_decoList.size()));
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->Open(_dataCount, 0);
    for (size_t i = 0; i < categoryOnOffUI.size(); ++i) {
        NormalOnOffUI* tab = categoryOnOffUI[i].Get();
        if (!tab) continue;
        // A tab's place in categoryOnOffUI is its DecoType value, so the order set in the editor
        // must follow the enum. A value without a name is labelled with its number.
        const auto type = static_cast<DecoType>(i);
        std::string_view name = BasePlatform::Util::EnumName(type);
        tab->UpdateUI(type == _decoType, name.empty() ? std::to_string(i) : std::string(name));
    }
    _UpdateBuff();
    UIHint::SetActive(applyButtonObj, false);
    _HidePreviews();
}

void DecoInventoryUI::_HidePreviews() {
    for (engine::Image* image : {tombIcon.Get(), bgIcon.Get(), objectIcon.Get()})
        if (image) image->gameObject()->SetActive(false);
}

void DecoInventoryUI::_AddEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->AddMessageEvent(eMESSAGE_CODE::ApplyDeco, this, &DecoInventoryUI::_OnApplyDeco);
    bus->AddMessageEvent(eMESSAGE_CODE::ReleaseDeco, this, &DecoInventoryUI::_OnReleaseDeco);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &DecoInventoryUI::_OnUpdateTutorial);
}

void DecoInventoryUI::_RemoveEvent() {
    MessageManager* bus = MessageManager::Instance();
    if (!bus) return;
    bus->RemoveMessageEvent(eMESSAGE_CODE::ApplyDeco, this, &DecoInventoryUI::_OnApplyDeco);
    bus->RemoveMessageEvent(eMESSAGE_CODE::ReleaseDeco, this, &DecoInventoryUI::_OnReleaseDeco);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateTutorial, this, &DecoInventoryUI::_OnUpdateTutorial);
}

void DecoInventoryUI::_OnApplyDeco(const IMessage&) {
    // Only the applied marks on the rows change, so UpdateSlotAll is enough; the list is not
    // reopened and the selection stays.
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
    UserDataManager* user = UserDataManager::Instance();
    if (_selectedDeco && user)
        UIHint::SetActive(applyButtonObj,
                          user->CheckApplayDecoAble(_selectedDeco->deco_type, _selectedDeco->id));
}

void DecoInventoryUI::_OnReleaseDeco(const IMessage&) {
    if (VerticalInfiniteScroll* list = verticalInfiniteScroll.Get()) list->UpdateSlotAll();
}

void DecoInventoryUI::_OnSelectSlot(DecoInventoryUI_Slot* slot) {
    // Cells without a decoration are ignored, so _selectedDeco is non-null from its assignment
    // below to the end.
    if (!slot || !slot->DecoData()) return;
    // The old mark is cleared before the new one is set, so tapping the selected cell again ends
    // with its mark on.
    if (DecoInventoryUI_Slot* previous = _currentSlot.Get()) previous->UpdateSelect(false);
    _currentSlot = engine::Ref<DecoInventoryUI_Slot>(slot);
    _selectedDeco = slot->DecoData();
    slot->UpdateSelect(true);
    _UpdateBuff();
    UserDataManager* user = UserDataManager::Instance();
    UIHint::SetActive(applyButtonObj,
                      user && user->CheckApplayDecoAble(_selectedDeco->deco_type, _selectedDeco->id));
    engine::Image* preview = nullptr;
    // The image is picked by the open tab. The other two stay hidden, because _Init hid all three
    // when the tab was opened, so at most one preview shows.
    switch (_decoType) {
        case DecoType::Tomb:
            preview = tombIcon.Get();
            break;
        case DecoType::Theme:
            preview = bgIcon.Get();
            break;
        case DecoType::Object:
            preview = objectIcon.Get();
            break;
        default:
            break;
    }
    if (preview) {
        preview->gameObject()->SetActive(true);
        DefsSprite::UpdateSprite(preview, _selectedDeco->icon_path, _selectedDeco->icon_name);
    }
    // Only a selection on the Tomb tab moves the tutorial on, from picking a decoration to the
    // apply button.
    if (_decoType == DecoType::Tomb && user) {
        user->UpdateTutorial(TutorialType::InvenDeco, false);
        user->UpdateTutorial(TutorialType::InvenWear, true);
    }
}

void DecoInventoryUI::_OnReleaseSlot(DecoInventoryUI_Slot*) {
    // The screen's own selection is cleared first; the release itself names only the kind, since
    // the release cell carries no decoration id.
    if (DecoInventoryUI_Slot* previous = _currentSlot.Get()) previous->UpdateSelect(false);
    _currentSlot = {};
    _selectedDeco = nullptr;
    UIHint::SetActive(buffObj, false);
    _HidePreviews();
    UIHint::SetActive(applyButtonObj, false);
    if (UserDataManager* user = UserDataManager::Instance()) user->ReleaseDeco(_decoType);
}

void DecoInventoryUI::_UpdateBuff() {
    if (!_selectedDeco || _selectedDeco->buff_type == BuffType::None) {
        UIHint::SetActive(buffObj, false);
        return;
    }
    UIHint::SetActive(buffObj, true);
    DefsSprite::UpdateSprite(buffIcon.Get(), DefsSprite::main2_atlas, GetBuffIcon(_selectedDeco->buff_type));
    if (engine::Text* label = buffValueText.Get())
        label->text = BuffValueText(_selectedDeco->buff_type, _selectedDeco->value);
}

void DecoInventoryUI::OnClickBtnApplyDeco() {
    UserDataManager* user = UserDataManager::Instance();
    if (!_selectedDeco || !user) return;
    const Tavo::CSVData::DecoData* deco = _selectedDeco;
    // Applying has priority; only a decoration that cannot be applied falls through to the release
    // below, where the two default ids are refused before ReleaseDeco is reached.
    if (user->CheckApplayDecoAble(deco->deco_type, deco->id)) {
        user->ApplyDeco(deco->deco_type, deco->id);
        user->UpdateTutorial(TutorialType::InvenWear, false);
        user->UpdateTutorial(TutorialType::InvenDecoClose, true);
        return;
    }
    if (deco->id == DefsValue::defaultTombDecoId || deco->id == DefsValue::defaultThemeDecoId) {
        ToastMessage::Show("The default decorations cannot be removed.");
        return;
    }
    user->ReleaseDeco(deco->deco_type, deco->id);
}

void DecoInventoryUI::_OnUpdateTutorial(const IMessage& message) {
    const auto& tutorial = static_cast<const ::UpdateTutorial&>(message);
    switch (tutorial.tutorialType) {
        case TutorialType::InvenDeco:
            UIHint::SetActive(tutorialInvenObj, tutorial.isOpen);
            if (tutorial.isOpen)
                if (auto* row = UIHint::FirstViewRow<DecoInventoryUI_SlotList>(verticalInfiniteScroll.Get()))
                    UIHint::PointAt(tutorialInvenTouchRt.Get(), row->GetSlotRectTransform(1));
            break;
        case TutorialType::InvenWear:
            UIHint::SetActive(tutorialWearObj, tutorial.isOpen);
            if (tutorial.isOpen && applyButtonObj.Get())
                UIHint::PointAt(tutorialWearTouchRt.Get(), applyButtonObj->transform());
            break;
        case TutorialType::InvenDecoClose:
            UIHint::SetActive(tutorialDecoInvenCloseObj, tutorial.isOpen);
            if (tutorial.isOpen && closeButtonObj.Get())
                UIHint::PointAt(tutorialDecoInvenCloseTouchRt.Get(), closeButtonObj->transform());
            break;
        default:
            break;
    }
}

void DecoInventoryUI::_UpdateSlot(int targetIndex, InfiniteScrollSlot* slot) {
    auto* row = dynamic_cast<DecoInventoryUI_SlotList*>(slot);
    if (!row) return;
    // The list may ask for a row past the data; its cells are all set empty, so nothing from
    // earlier use of the recycled row stays tappable.
    if (targetIndex >= _dataCount) {
        row->Init({}, nullptr, nullptr);
        return;
    }
    row->Init(
        InfiniteScrollGrid::EntriesOfRow(_decoList, targetIndex),
        [self = engine::Ref<DecoInventoryUI>(this)](DecoInventoryUI_Slot* cell) {
            if (DecoInventoryUI* screen = self.Get()) screen->_OnSelectSlot(cell);
        },
        [self = engine::Ref<DecoInventoryUI>(this)](DecoInventoryUI_Slot* cell) {
            if (DecoInventoryUI* screen = self.Get()) screen->_OnReleaseSlot(cell);
        });
}

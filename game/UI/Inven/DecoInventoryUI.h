#pragma once
// The decoration inventory: the owned decorations of one kind, five to a row,
// with a tab per kind. Selecting one previews it with its buff and offers to
// apply it; the Object tab begins with a release cell that takes the applied
// object off the map. It leads the tutorial's first use of a decoration.
//
// The selection is kept as the chosen decoration, not only as its cell: a list
// row that is refilled shows another decoration, and applying must still act
// on the one the player chose.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Defs/TableEnums.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/NormalOnOffUI.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"
#include "game/UI/Inven/DecoInventoryUI_Slot.h"

class IMessage;
namespace engine {
class Image;
class Text;
}  // namespace engine

class DecoInventoryUI : public UIBase {
  public:
    // ---- Editor fields ----
    engine::Ref<VerticalInfiniteScroll> verticalInfiniteScroll;
    engine::Ref<engine::GameObject> buffObj;
    engine::Ref<engine::Image> buffIcon;
    engine::Ref<engine::Text> buffValueText;
    engine::Ref<engine::GameObject> applyButtonObj;
    std::vector<engine::Ref<NormalOnOffUI>> categoryOnOffUI;
    engine::Ref<engine::Image> tombIcon;
    engine::Ref<engine::Image> bgIcon;
    engine::Ref<engine::Image> objectIcon;
    engine::Ref<engine::GameObject> closeButtonObj;
    engine::Ref<engine::GameObject> tutorialInvenObj;
    engine::Ref<engine::RectTransform> tutorialInvenTouchRt;
    engine::Ref<engine::GameObject> tutorialWearObj;
    engine::Ref<engine::RectTransform> tutorialWearTouchRt;
    engine::Ref<engine::GameObject> tutorialDecoInvenCloseObj;
    engine::Ref<engine::RectTransform> tutorialDecoInvenCloseTouchRt;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override;
    void Remove() override {}
    // Opens on the Tomb tab with nothing selected, subscribes, counts DecoInven.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Shows the InvenDeco hint.
    void OnOpenEnd() override;
    // Counts InvenDecoClose, then unsubscribes.
    void OnCloseStart() override;
    // Applies the selected decoration, or releases it when it is the applied one
    // (the defaults cannot be released: a toast says so).
    void OnClickBtnApplyDeco();
    void OnClickBtnCategory(int index);
    // Closes the inventory (the close button).
    void OnClickBtnClose() { Close(); }

    // The buff's sprite name in "Main2", or "" for a value without one.
    static std::string GetBuffIcon(BuffType buffType);
    // The buff line's amount: "+{0}" for extra energy, else "{0}%".
    static std::string BuffValueText(BuffType buffType, int value);

    // ---- Inspection ----
    DecoType ShownType() const { return _decoType; }
    const std::vector<InfiniteScrollUIData>& Entries() const { return _decoList; }
    const Tavo::CSVData::DecoData* Selected() const { return _selectedDeco; }

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _OnApplyDeco(const IMessage& message);
    void _OnReleaseDeco(const IMessage& message);
    void _OnUpdateTutorial(const IMessage& message);
    void _OnSelectSlot(DecoInventoryUI_Slot* slot);
    void _OnReleaseSlot(DecoInventoryUI_Slot* slot);
    void _UpdateBuff();
    void _HidePreviews();
    void _UpdateSlot(int targetIndex, InfiniteScrollSlot* slot);

    int _dataCount = 0;
    std::vector<InfiniteScrollUIData> _decoList;
    DecoType _decoType = DecoType::Tomb;
    engine::Ref<DecoInventoryUI_Slot> _currentSlot;
    const Tavo::CSVData::DecoData* _selectedDeco = nullptr;
};

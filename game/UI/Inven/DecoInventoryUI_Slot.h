#pragma once
// A cell of the decoration inventory's grid and the grid's row. A cell shows an
// owned decoration with its applied and selection marks; the Object tab's first
// cell is the release cell, which stands for no object. Empty cells ignore taps.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollSlot.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/NormalLockOnOffUI.h"

namespace Tavo::CSVData {
class DecoData;
}

class DecoInventoryUI_Slot : public engine::Behaviour {
  public:
    using SlotAction = std::function<void(DecoInventoryUI_Slot*)>;

    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<NormalLockOnOffUI> normalLockOnOffUI;
    engine::Ref<engine::GameObject> applyDecoObj;
    engine::Ref<engine::GameObject> selectObj;
    void Fields(engine::FieldVisitor& v) override;

    const Tavo::CSVData::DecoData* DecoData() const { return _decoData; }
    // A decoration cell: the On look with its picture, not selected, its applied mark.
    void Init(const Tavo::CSVData::DecoData* decoData, SlotAction onSelect);
    // The release cell: the Lock look, no applied or selection mark.
    void Init(SlotAction onRelease);
    // An empty cell: the Off look, no mark.
    void Init();
    // The applied mark: shown exactly for the applied decoration of its kind.
    void UpdateSlot();
    void UpdateSelect(bool isSelect);
    // A decoration selects, the release cell releases, an empty cell does nothing.
    void OnClickBtnSlot();

  private:
    void _ClearMarks();

    const Tavo::CSVData::DecoData* _decoData = nullptr;
    SlotAction _onSelect;
    SlotAction _onRelease;
};

class DecoInventoryUI_SlotList : public InfiniteScrollSlot {
  public:
    std::vector<engine::Ref<DecoInventoryUI_Slot>> slots;
    void Fields(engine::FieldVisitor& v) override;

    // Fills the cells from up to five entries (data none is the release cell); the rest empty.
    void Init(const std::vector<const InfiniteScrollUIData*>& entries,
              const DecoInventoryUI_Slot::SlotAction& onSelect,
              const DecoInventoryUI_Slot::SlotAction& onRelease);
    void UpdateSlot() override;
    // The rectangle of the index-th decoration cell (the release cell not counted), or null.
    engine::RectTransform* GetSlotRectTransform(int index) const;

  private:
    std::vector<DecoInventoryUI_Slot*> _activeSlotList;
};

#pragma once
// A cell of the cat inventory's grid and the grid's row. A cell shows a cat of
// the table with its grade frame: owned cats look On and open the detail,
// cats not owned look locked and ignore taps; placed cats carry a mark.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollSlot.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/NormalLockOnOffUI.h"

namespace engine {
class Image;
}
namespace Tavo::CSVData {
class CatData;
}

class InventoryUI_Slot : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<NormalLockOnOffUI> lockOnOffUI;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> decoObj;
    engine::Ref<engine::GameObject> selectObj;
    void Fields(engine::FieldVisitor& v) override;

    const Tavo::CSVData::CatData* CatData() const { return _catData; }
    // Shows the cat: On when owned else Lock, its picture and grade frame, its placed mark.
    void Init(const Tavo::CSVData::CatData* catData);
    // An empty cell: the Off look.
    void Init();
    // The placed mark.
    void UpdateSlot();
    void SelectSlot(bool isSelect);
    // An owned cat opens its detail with placing; others do nothing.
    void OnClickBtnSlot();

    // The frame sprite of "InvenShop" for a grade: "inven_box" for Normal, else "inven_box_special".
    static const char* GradeFrame(GradeType grade);

  private:
    const Tavo::CSVData::CatData* _catData = nullptr;
};

class InventoryUI_SlotList : public InfiniteScrollSlot {
  public:
    std::vector<engine::Ref<InventoryUI_Slot>> slots;
    void Fields(engine::FieldVisitor& v) override;

    void Init(const std::vector<const InfiniteScrollUIData*>& entries);
    void UpdateSlot() override;
    engine::RectTransform* GetSlotRectTransform(int index) const;

  private:
    std::vector<InventoryUI_Slot*> _activeSlotList;
};

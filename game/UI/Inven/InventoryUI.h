#pragma once
// The cat inventory: every cat of the table, owned ones first, five to a row,
// with the number of placed cats against the limit. An owned cat opens its
// detail, where it is placed on the map or taken off. It leads the tutorial's
// visit to the inventory.
#include <vector>

#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"

class IMessage;
namespace engine {
class Text;
}
namespace Tavo::CSVData {
class CatData;
}

class InventoryUI : public UIBase {
  public:
    // ---- Editor fields ----
    engine::Ref<VerticalInfiniteScroll> verticalInfiniteScroll;
    engine::Ref<engine::Text> catDecoCountText;
    engine::Ref<engine::GameObject> tutorialInvenObj;
    engine::Ref<engine::RectTransform> tutorialInvenTouchRt;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override;
    void Remove() override {}
    // Fills, subscribes, counts Inven.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Shows the InvenCat hint.
    void OnOpenEnd() override;
    void OnCloseStart() override;
    // Closes the inventory (the close button).
    void OnClickBtnClose() { Close(); }

    // The list's order: owned before not owned, then the higher grade, then the lower id
    // (-1, 0 or 1).
    static int SortCat(const Tavo::CSVData::CatData* x, const Tavo::CSVData::CatData* y);

    // ---- Inspection ----
    const std::vector<InfiniteScrollUIData>& Entries() const { return _catList; }

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _OnAddDecoCat(const IMessage& message);
    void _OnRemoveDecoCat(const IMessage& message);
    void _OnUpdateCat(const IMessage& message);
    void _OnUpdateTutorial(const IMessage& message);
    void _UpdateCatCount();
    void _UpdateSlot(int targetIndex, InfiniteScrollSlot* slot);

    int _dataCount = 0;
    std::vector<InfiniteScrollUIData> _catList;
};

#pragma once
// The decoration shop: the decorations of one kind that are for sale, cheapest
// first, five to a row, with a tab per kind. A cell opens the detail, which buys.
// While open it follows purchases (the grid is rebuilt), gold (the prices are
// recoloured) and the tutorial's hint on the first tomb.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Defs/TableEnums.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/NormalOnOffUI.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"

class IMessage;
class InfiniteScrollSlot;
namespace Tavo::CSVData {
class DecoData;
}

class ShopUI : public UIBase {
  public:
    // ---- Editor fields ----
    engine::Ref<VerticalInfiniteScroll> verticalInfiniteScroll;
    engine::Ref<engine::GameObject> tutorialShopObj;
    engine::Ref<engine::RectTransform> tutorialShopTouchRt;
    std::vector<engine::Ref<NormalOnOffUI>> categoryOnOffUI;  // tab i stands for DecoType i
    void Fields(engine::FieldVisitor& v) override;

    // Binds the row filler.
    void Init() override;
    void Remove() override {}
    // Opens on the Tomb tab, fills, subscribes, counts DecoShop.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Shows the ShopDeco hint.
    void OnOpenEnd() override;
    void OnCloseStart() override;
    // Another kind's tab refills from the top; the tab shown does nothing.
    void OnClickBtnCategory(int index);

    // Orders the decorations for sale by price, cheapest first; decorations of one
    // price keep their order, so the tutorial's pointer lands on the same cell at
    // every opening.
    static void SortForSale(std::vector<const Tavo::CSVData::DecoData*>& decos);

    // ---- Inspection ----
    DecoType ShownType() const { return _decoType; }
    const std::vector<InfiniteScrollUIData>& Entries() const { return _decoList; }
    int DataCount() const { return _dataCount; }

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _OnBuyDeco(const IMessage& message);
    void _OnUpdateGold(const IMessage& message);
    void _OnUpdateTutorial(const IMessage& message);
    void _UpdateSlot(int targetIndex, InfiniteScrollSlot* slot);

    int _dataCount = 0;
    std::vector<InfiniteScrollUIData> _decoList;
    DecoType _decoType = DecoType::Tomb;
};

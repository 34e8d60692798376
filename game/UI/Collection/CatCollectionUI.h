#pragma once
// The collection screen: every cat collection, one to a row, with its cats, its
// progress and its reward. Claiming pays once; a cat opens its detail for
// information. The rows refresh when a reward is taken.
#include <vector>

#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"

class IMessage;
namespace Tavo::CSVData {
class CatCollectionData;
}

class CatCollectionUI : public UIBase {
  public:
    // ---- Editor field ----
    engine::Ref<VerticalInfiniteScroll> verticalInfiniteScroll;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override;
    void Remove() override {}
    // Reads the collection table, lays the list out from the top, subscribes.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    void OnCloseStart() override;
    // Closes the screen (the close button).
    void OnClickBtnClose() { Close(); }

  private:
    void _Init();
    void _OnGetCatCollectionReward(const IMessage& message);
    void _UpdateSlot(int targetIndex, InfiniteScrollSlot* slot);

    std::vector<const Tavo::CSVData::CatCollectionData*> _catCollectionDatas;
};

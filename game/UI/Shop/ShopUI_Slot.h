#pragma once
// A cell of the shop's grid and the grid's row. A cell shows one decoration for
// sale: its picture, its price (white when the player can pay it; red, with the
// short-of-gold mark beside it, when not) and, once owned, a locked look with the
// owned mark; it opens the detail.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollSlot.h"
#include "game/UI/Common/InfiniteScrollUIData.h"
#include "game/UI/Common/NormalLockOnOffUI.h"

namespace engine {
class Text;
}
namespace Tavo::CSVData {
class DecoData;
}

class ShopUI_Slot : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<NormalLockOnOffUI> lockOnOffUI;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::GameObject> completeObj;
    engine::Ref<engine::GameObject> shortObj;  // shown while the gold held is below the price
    void Fields(engine::FieldVisitor& v) override;

    const Tavo::CSVData::DecoData* DecoData() const { return _decoData; }
    // Shows the decoration: picture, Lock with the owned mark when owned else On, then the price.
    void Init(const Tavo::CSVData::DecoData* decoData);
    // An empty cell: no decoration, no owned mark, the Off look.
    void Init();
    // Recolours the price (and shows or hides the short-of-gold mark) for the gold held now.
    void UpdateSlot() { _UpdateNeedGold(); }
    // Opens the detail of the decoration (owned or not); an empty cell does nothing.
    void OnClickBtnSlot();

  private:
    void _UpdateNeedGold();

    const Tavo::CSVData::DecoData* _decoData = nullptr;
};

class ShopUI_SlotList : public InfiniteScrollSlot {
  public:
    // Editor field: the cells, left to right.
    std::vector<engine::Ref<ShopUI_Slot>> slots;
    void Fields(engine::FieldVisitor& v) override;

    // Fills the cells from up to five entries; the rest empty.
    void Init(const std::vector<const InfiniteScrollUIData*>& entries);
    void UpdateSlot() override;
    // The rectangle of the index-th filled cell, or null.
    engine::RectTransform* GetSlotRectTransform(int index) const;

  private:
    std::vector<ShopUI_Slot*> _activeSlotList;
};

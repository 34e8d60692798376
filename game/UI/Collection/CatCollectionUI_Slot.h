#pragma once
// A row of the collection screen and its cat cells. A row shows one collection:
// its cats (owned ones lit, with their grade frames), the progress, the reward
// with its claim button, and the complete mark once the reward is taken.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollSlot.h"
#include "game/UI/Common/NormalOnOffUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Tavo::CSVData {
class CatData;
class CatCollectionData;
}  // namespace Tavo::CSVData

class CatCollectionUI_CatSlot : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<NormalOnOffUI> onOffUI;
    std::vector<engine::Ref<engine::Image>> grades;
    void Fields(engine::FieldVisitor& v) override;

    const Tavo::CSVData::CatData* CatData() const { return _catData; }
    // On when owned, with the cat's picture; the frames by grade.
    void Init(const Tavo::CSVData::CatData* catData);
    // Opens the cat's detail for information, owned or not.
    void OnClickBtnSlot();

  private:
    const Tavo::CSVData::CatData* _catData = nullptr;
};

class CatCollectionUI_Slot : public InfiniteScrollSlot {
  public:
    // ---- Editor fields ----
    engine::Ref<NormalOnOffUI> onOffUI;
    engine::Ref<NormalOnOffUI> rewardOnOffUI;
    engine::Ref<engine::GameObject> completeObj;
    std::vector<engine::Ref<engine::Text>> progressTexts;
    std::vector<engine::Ref<CatCollectionUI_CatSlot>> catSlots;
    // The pictures of what a reward pays, by RewardType value: Gold (0), Fish (1), DrawCount (2); the one
    // of the collection's reward is shown, the others hidden (none for a reward that pays nothing).
    std::vector<engine::Ref<engine::GameObject>> rewardIconObjs;
    void Fields(engine::FieldVisitor& v) override;

    const Tavo::CSVData::CatCollectionData* CollectionData() const { return _catCollectionData; }
    // Shows the collection: one cell per cat (the rest hidden), then the state.
    void Init(const Tavo::CSVData::CatCollectionData* catCollectionData);
    // The state: not yet, claimable or taken.
    void UpdateSlot() override;
    // Claims the reward (the player data pays only while it can be claimed).
    void OnClickBtnGetReward();

  private:
    const Tavo::CSVData::CatCollectionData* _catCollectionData = nullptr;
};

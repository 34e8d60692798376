/*
 * Fills the rows of the collection screen and the cat cells inside them. A row's Init sets what
 * depends on the collection alone, the cells and the reward picture, and then calls UpdateSlot for
 * what depends on the player; UpdateSlot can also run by itself to refresh a row already filled.
 * Rows and cells keep plain pointers to table data they do not own, so the tables must outlive
 * them. Taps go out to the UI manager or the player data, and nothing is redrawn in the tap
 * handlers.
 */
#include "game/UI/Collection/CatCollectionUI_Slot.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CatCollectionData.h"
#include "game/CSV/CatData.h"
#include "game/Defs/DefsNames.h"
#include "game/Defs/NumberText.h"
#include "game/System/ResourceManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/UIHint.h"
#include "game/UI/Common/UIParam.h"
#include "game/UI/Inven/InventoryUI_Slot.h"

void CatCollectionUI_CatSlot::Fields(engine::FieldVisitor& v) {
    v.Field("onOffUI", onOffUI);
    v.Field("grades", grades);
}

void CatCollectionUI_CatSlot::Init(const Tavo::CSVData::CatData* catData) {
    // Stored before the null test, so a cell given no cat also forgets its former one and a tap on
    // it opens nothing.
    _catData = catData;
    if (!catData) return;
    UserDataManager* user = UserDataManager::Instance();
    std::shared_ptr<engine::Sprite> sprite;
    if (ResourceManager* resources = ResourceManager::Instance())
        sprite = resources->LoadSpriteFromAtlas(catData->icon_path, catData->icon_name);
    // Without player data the cat is shown as not owned; without a resource manager the look
    // receives a null sprite.
    if (NormalOnOffUI* look = onOffUI.Get())
        look->UpdateUI(user && user->CheckHaveCat(catData->id), sprite, "");
    // Every image in the list gets the same grade frame, whether the cat is owned or not.
    for (const auto& frame : grades)
        DefsSprite::UpdateSprite(frame.Get(), DefsSprite::inven_shop_atlas,
                                 InventoryUI_Slot::GradeFrame(catData->grade));
}

void CatCollectionUI_CatSlot::OnClickBtnSlot() {
    if (!_catData || !UIManager::Instance()) return;
    UIManager::Instance()->OpenUI(UIType::CatDetailUI, std::make_shared<UIParamCatDetailData>(
                                                           CatDetailInfoType::Detail, _catData, nullptr));
}

void CatCollectionUI_Slot::Fields(engine::FieldVisitor& v) {
    InfiniteScrollSlot::Fields(v);
    v.Field("onOffUI", onOffUI);
    v.Field("rewardOnOffUI", rewardOnOffUI);
    v.Field("completeObj", completeObj);
    v.Field("progressTexts", progressTexts);
    v.Field("catSlots", catSlots);
    v.Field("rewardIconObjs", rewardIconObjs);
}

void CatCollectionUI_Slot::Init(const Tavo::CSVData::CatCollectionData* catCollectionData) {
    _catCollectionData = catCollectionData;
    // Gives the reference below an empty list to bind to, so a null collection takes the same path
    // and hides every cell.
    const std::vector<int> noCats;
    const std::vector<int>& cats = catCollectionData ? catCollectionData->CatList() : noCats;
    Tavo::CSVData::CSVDataManager* tables = Tavo::CSVData::CSVDataManager::Instance();
    for (size_t i = 0; i < catSlots.size(); ++i) {
        CatCollectionUI_CatSlot* cell = catSlots[i].Get();
        if (!cell) continue;
        // With 5 cells and 3 cats, cells 0 to 2 are shown and filled while 3 and 4 are hidden.
        // Hiding matters when a row is filled again with a shorter collection.
        const bool used = i < cats.size();
        cell->gameObject()->SetActive(used);
        if (used && tables) cell->Init(tables->GetCatData(cats[i]));
    }
    // The reward type is used as an index, so the order of rewardIconObjs must follow its values.
    // Type 1 shows the second picture alone; -1 matches no index and hides them all.
    const int paid = catCollectionData ? static_cast<int>(catCollectionData->reward_type) : -1;
    for (size_t i = 0; i < rewardIconObjs.size(); ++i)
        UIHint::SetActive(rewardIconObjs[i], static_cast<int>(i) == paid);
    UpdateSlot();
}

// Without a collection or player data the row is left as it stands. Completion is tested first, so
// a taken reward is never checked for being claimable.
void CatCollectionUI_Slot::UpdateSlot() {
    UserDataManager* user = UserDataManager::Instance();
    if (!_catCollectionData || !user) return;
    const int id = _catCollectionData->id;
    const bool complete = user->CheckCatCollectionComplete(id);
    if (complete) {
        if (NormalOnOffUI* look = onOffUI.Get()) look->UpdateOnOffUI(false);
        if (NormalOnOffUI* reward = rewardOnOffUI.Get()) reward->gameObject()->SetActive(false);
    } else {
        // One flag drives both the reward button and the row, so the two light up together.
        const bool claimable = user->CheckCatCollectionRewardAble(id);
        if (NormalOnOffUI* reward = rewardOnOffUI.Get())
            reward->UpdateUI(claimable, NumberText::N0(_catCollectionData->reward_amount));
        if (NormalOnOffUI* look = onOffUI.Get()) look->UpdateUI(claimable, "");
    }
    UIHint::SetActive(completeObj, complete);
    // A completed row gets an empty text, which also clears the progress it showed before the
    // claim.
    const std::string progress = complete ? std::string() : user->GetCatCollectionProgressText(id);
    for (const auto& label : progressTexts)
        if (engine::Text* text = label.Get()) text->text = progress;
}

// Only asks the player data to pay; the row shows the new state at its next UpdateSlot.
void CatCollectionUI_Slot::OnClickBtnGetReward() {
    if (!_catCollectionData || !UserDataManager::Instance()) return;
    UserDataManager::Instance()->GetCatCollectionReward(_catCollectionData->id);
}

#pragma once
// The main screen of play, open for the whole game: the card-draw panel, the
// goods counters, the countdown to the next energy charge, the tutorial hints
// and comic, the collection alarm, the fever look, the four buttons to the
// shop, inventories and collection, and the end targets of the reward fly-in.
// While the drawn-cat popup is open it is hidden but stays open; when it shows
// again its numbers are refreshed, since nothing was heard meanwhile.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Defs/DefsCustomDics.h"
#include "game/System/Listeners.h"
#include "game/UI/Common/MenuUI_DecoGoodsInfo.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/World/RewardAnimationUI.h"

namespace engine {
class Text;
}

class MenuUI : public UIBase, public IUpdateSecondListener, public IRewardAnimationEndTargets {
  public:
    MenuUI() { openType = UIOpenType::MultiPopup; }

    // ---- Editor fields ----
    engine::Ref<MenuUI_Draw> draw;
    engine::Ref<engine::GameObject> tutorialInvenObj;
    engine::Ref<engine::GameObject> tutorialDrawObj;
    engine::Ref<engine::GameObject> tutorialDecoShopObj;
    engine::Ref<engine::GameObject> tutorialDecoInvenObj;
    engine::Ref<MenuUI_DecoGoodsInfo> decoGoodsInfo;
    engine::Ref<engine::GameObject> drawCountRemainTimeObj;
    engine::Ref<engine::Text> drawCountRemainTimeText;
    engine::Ref<engine::GameObject> collectionAlarmObj;
    std::vector<engine::Ref<engine::GameObject>> feverObjs;
    std::vector<engine::Ref<engine::GameObject>> feverHideObjs;
    DefsCustomDics::RewardAnimationTargettDictionary rewardEndTagetDic;
    void Fields(engine::FieldVisitor& v) override;

    // The fly-in's end targets (the fish gauge, the shield counter), copied by RewardAnimationUI.
    const DefsCustomDics::RewardAnimationTargettDictionary& RewardEndTargets() const override {
        return rewardEndTagetDic;
    }

    // Registers for the per-second tick (when GamePlayManager is there).
    void Init() override;
    void Remove() override;
    // Base opening, the displays, the subscriptions, then the comic or the draw hint while due.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Base closing, then the subscriptions removed.
    void OnCloseStart() override;
    // Back from hidden: the displays refreshed, then shown.
    float Show() override;
    // The energy countdown, once a second of game time.
    void UpdateSecond() override;

    // The four screen buttons: each opens its screen, or closes it when it is up.
    void OnClickBtnInventoryUI() { _Toggle(UIType::InventoryUI); }
    void OnClickBtnShopUI() { _Toggle(UIType::ShopUI); }
    void OnClickBtnCatCollectionUI() { _Toggle(UIType::CatCollectionUI); }
    void OnClickBtnDecoInvenUI() { _Toggle(UIType::DecoInventoryUI); }

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _UpdateDrawChargeTime();
    // Shows the toast that progress cannot be saved, once for each spell of failing saves.
    void _TellSaveFailing();
    void _UpdateCollectionAlarm();
    static void _Toggle(UIType uiType);

    void _OnUpdateFeverMode(const IMessage& message);
    void _OnUpdateTutorial(const IMessage& message);
    void _OnUpdateCatCollection(const IMessage& message);
};

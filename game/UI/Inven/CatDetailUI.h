#pragma once
// The cat detail popup: a cat's name, its own skeleton in its skin (idling) and
// its gold production. Opened from the inventory it places the cat on the map or
// takes it off; opened from the collection it only informs (the confirm button
// alone).
//
// Only an opening from the inventory takes part in the inventory's tutorial: an
// information-only detail neither counts the inventory's steps nor closes it.
#include "engine/core/Ref.h"
#include "game/UI/Common/UIBase.h"

class IMessage;
class SpineUIAnimation;
class UIParamCatDetailData;
namespace engine {
class Text;
}  // namespace engine

class CatDetailUI : public UIBase {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<SpineUIAnimation> uiCat;  // the cat's skeleton, dressed in the cat's skin at each opening
    engine::Ref<engine::GameObject> confirmButtonObj;
    engine::Ref<engine::GameObject> applyButtonObj;
    engine::Ref<engine::GameObject> releaseButtonObj;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::RectTransform> tutorialTouchRt;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // From the inventory: counts InvenCat and shows the CatDetail hint on the confirm button.
    void OnOpenEnd() override;
    // Runs the opener's onComplete, then unsubscribes.
    void OnCloseStart() override;
    // Places the cat, unless the map holds the most cats allowed (a toast says so).
    void OnClickBtnApply();
    // Takes the cat off the map.
    void OnClickBtnRelease();
    // Closes; while CatDetail is due (from the inventory) closes the inventory too and counts it.
    void OnClickBtnClose();

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _UpdateButtons();
    void _OnDecoCatChanged(const IMessage& message);
    void _OnUpdateTutorial(const IMessage& message);
    bool _FromInventory() const;

    std::shared_ptr<UIParamCatDetailData> _paramData;
};

#pragma once
// The shop's detail popup: a decoration's name, picture and effect, and the buy
// button (on when the player can pay, off when not, hidden once owned). Buying
// closes the popup; during the tutorial it closes the shop as well and points
// the player at the decoration inventory.
//
// A purchase happens at most once per opening: a second tap while the popup
// plays its close motion neither buys again nor shows the missing-gold toast.
#include "engine/core/Ref.h"
#include "game/UI/Common/NormalOnOffUI.h"
#include "game/UI/Common/UIBase.h"

class IMessage;
class UIParamShopDecoData;
namespace engine {
class Image;
class Text;
}  // namespace engine

class ShopDetailUI : public UIBase {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Image> icon;
    engine::Ref<NormalOnOffUI> buyOnOffUI;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<engine::RectTransform> tutorialTouchRt;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // Takes the decoration, fills the popup and subscribes to the tutorial hints.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Counts ShopDeco, then shows the ShopDetail hint on the buy button.
    void OnOpenEnd() override;
    void OnCloseStart() override;
    // The purchase (see the file comment).
    void OnClickBtnBuy();

    // The effect sentence of a tomb's buff, or "" for a buff without one.
    static std::string TombBuffText(BuffType buffType, int value);

  private:
    void _Init();
    void _OnUpdateTutorial(const IMessage& message);

    std::shared_ptr<UIParamShopDecoData> _paramData;
    bool _bought = false;
};

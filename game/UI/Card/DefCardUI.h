#pragma once
// The shield popup: one shield icon flies to the HUD's shield counter and adds
// a shield when it lands there; then the popup closes itself. Its own pulse
// plays meanwhile. Closing it early does not stop the shield.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class DefCardUI : public UIBase {
  public:
    DefCardUI() { openType = UIOpenType::MultiPopup; }

    // ---- Editor fields ----
    engine::Ref<engine::GameObject> backEffectObj;
    engine::Ref<engine::GameObject> frontEffectObj;
    engine::Ref<engine::RectTransform> tweenRt;
    engine::Ref<engine::Image> defIcon;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // Base opening, then the shield's fly-in and the pulse.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    void OnCloseStart() override;

  private:
    void _Init(std::shared_ptr<UIParamDefCardData> param);

    engine::Sequence _sequence;
};

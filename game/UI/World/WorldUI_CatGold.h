#pragma once
// The gold pop-up over a cat that has just paid out: the cat's product_gold with
// group separators, fades in (0.3 s), stands (1 s), rises 20 units while fading
// out (0.3 s), then removes itself. A new request while it shows changes nothing.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/UI/World/WorldUI_FollowTarget.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class WorldUI_CatGold : public WorldUI_FollowTarget {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::CanvasGroup> canvasGroup;  // fades the pop-up
    engine::Ref<engine::RectTransform> tweenRt;    // the part that rises
    engine::Ref<engine::Text> goldText;            // the amount
    void Fields(engine::FieldVisitor& v) override;

    // Needs a WorldUI_CatData (others are logged and ignored).
    void SetBaseData(const WorldUI_BaseData& slotBaseData) override;
    // Stops the pop-up's timing at once, then hides.
    void Remove() override;
    // Kills the running pop-up and forgets the click action and the target.
    void ResetData() override;
    void ReleaseTarget() override;

  private:
    void _StartAnimation();

    engine::Sequence _sequence;
};

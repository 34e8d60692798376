#pragma once
// A slider over an object that runs down from full to empty in 2 s (or the
// seconds an update gives), then removes itself.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/UI/World/WorldUI_FollowTarget.h"

namespace engine {
class CanvasGroup;
class Slider;
}  // namespace engine

class WorldUI_SunGauge : public WorldUI_FollowTarget {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> tweenRt;
    engine::Ref<engine::Slider> slider;
    void Fields(engine::FieldVisitor& v) override;

    void SetBaseData(const WorldUI_BaseData& slotBaseData) override;
    // Stops the slider at once, then hides.
    void Remove() override;
    void ResetData() override;
    // The first parameter is the seconds to run down (a number); else logged and ignored.
    void UpdateIcon(const Parameters& parameters) override;
    void ReleaseTarget() override;

  private:
    void _StartGauge(float duration);

    engine::Sequence _sequence;
};

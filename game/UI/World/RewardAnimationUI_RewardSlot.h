#pragma once
// A reward icon of the fly-in: a sprite that spreads out around its start
// (Circle, Top, Bottom; None stays), then flies to its end target and fades, or
// fades where it spread. Its grant fires when its fade ends; returning the icon
// early (or taking it again) fires a grant still owed and stops the flight.
#include <functional>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/UIObjectPoolBase.h"
#include "game/UI/World/RewardGrantLedger.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class RewardAnimationUI_RewardSlot : public UIObjectPoolBase {
  public:
    using Despawn = std::function<void(IPoolObject*)>;

    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> icon;
    void Fields(engine::FieldVisitor& v) override;

    // Starts the icon's flight from startPosition (canvas world space); endTarget may be null.
    void Init(const std::string& iconPath, const std::string& iconName, engine::Vec3 startPosition,
              engine::Transform* endTarget, RewardAniRangeType rangeType, int range, RewardGrantPtr grant,
              Despawn onDespwan);
    // The flight is running (tests, tools).
    bool IsFlying() const { return _sequence.IsActive(); }

  protected:
    // Fires a grant still owed, stops the flight, then parks.
    void _ReturnObject() override;

  private:
    void _StartAnimation(engine::Vec3 startPosition, engine::Transform* endTarget,
                         RewardAniRangeType rangeType, int range);
    void _Grant();
    void _Despawn();

    engine::Sequence _sequence;
    RewardGrantPtr _grant;
    Despawn _onDespwan;
};

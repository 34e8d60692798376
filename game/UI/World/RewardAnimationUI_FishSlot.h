#pragma once
// A fish icon of the fly-in: a fish (normal, or gold with its sparkle for a
// Special grade) placed at a random spot around its start and tilted, that
// dances, drops to the home map's floor line, then flies to its end target and
// fades, or fades on the floor. Its grant fires when its fade ends; returning it
// early (or taking it again) fires a grant still owed and stops the flight.
#include <functional>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/UIObjectPoolBase.h"
#include "game/UI/World/RewardGrantLedger.h"

namespace engine {
class Graphic;
class GameObject;
}  // namespace engine
class SpineUIAnimation;

class RewardAnimationUI_FishSlot : public UIObjectPoolBase {
  public:
    using Despawn = std::function<void(IPoolObject*)>;

    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> tweenRt;        // unused
    engine::Ref<SpineUIAnimation> fish;                // the normal fish look
    engine::Ref<SpineUIAnimation> goldFish;            // the gold fish look
    engine::Ref<engine::GameObject> specialEffectObj;  // shown with the gold look only
    void Fields(engine::FieldVisitor& v) override;

    // Starts the icon: floorTarget is the map's floor point (null: the fish falls
    // to its start height); endTarget may be null.
    void Init(engine::Transform* floorTarget, GradeType gradeType, engine::Vec3 startPosition,
              engine::Transform* endTarget, int range, RewardGrantPtr grant, Despawn onDespwan);
    bool IsFlying() const { return _sequence.IsActive(); }
    GradeType Grade() const { return _gradeType; }

  protected:
    void _ReturnObject() override;

  private:
    SpineUIAnimation* _GetFish() const;
    // What the fade works on: the visible fish's skeleton, else the first graphic of its look; or null.
    engine::Graphic* _GetFishGraphic() const;
    void _StartAnimation(engine::Transform* floorTarget, engine::Vec3 startPosition,
                         engine::Transform* endTarget, int range);
    void _Grant();
    void _Despawn();

    engine::Sequence _sequence;
    RewardGrantPtr _grant;
    Despawn _onDespwan;
    GradeType _gradeType = GradeType::Normal;
};

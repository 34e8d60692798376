#pragma once
// The gold-production gauge over a placed cat: fills from the share of the
// period already gone to full over the seconds left (linear, scaled game time),
// then waits full over its cat until the cat's payout restarts it with the next
// period's seconds left (the play mode takes it away when the cat leaves). A
// total of 0 or less (no payout comes), or no cat to follow, shows a full gauge
// that removes itself at its first update.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/UI/World/WorldUI_FollowTarget.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class WorldUI_CatGauge : public WorldUI_FollowTarget {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::CanvasGroup> canvasGroup;  // for the template's animations
    engine::Ref<engine::RectTransform> tweenRt;    // for the template's animations
    engine::Ref<engine::Image> fill;               // the filling bar
    void Fields(engine::FieldVisitor& v) override;

    // Needs a WorldUI_CatGagueData (others are logged and ignored).
    void SetBaseData(const WorldUI_BaseData& slotBaseData) override;
    // Stops the fill at once (its end must not remove a later gauge), then hides.
    void Remove() override;
    // Kills the running fill and forgets the click action and the target: a removed
    // gauge never removes a later one.
    void ResetData() override;
    // The first parameter is the new seconds left (a float, double or int); empty:
    // nothing; anything else is logged and ignored.
    void UpdateIcon(const Parameters& parameters) override;
    void ReleaseTarget() override;

    // The fill is running (tests, tools).
    bool IsFilling() const { return _sequence.IsActive(); }
    float TotalDuration() const { return _totalDuration; }

  private:
    void _StartGauge(float duration);
    void _OnFull();

    engine::Sequence _sequence;
    float _totalDuration = 0.0f;
};

#pragma once
// A fill bar with an optional percent label that can also run from one
// percentage to another over a time (a timed task, once per frame, on scaled
// game time). The shown value is truncated toward zero, never rounded up, and
// capped at 100 (there is no lower bound). One timed fill at a time: each
// UpdateGauge or UpdateGaugeInTime stops the running one first.
//
// A fill ends when it has shown its end value, when a new value is set, or when
// the gauge's object goes inactive (its task cannot run then): IsInTimerAction is
// false from that moment, so nothing waits for a fill that will never finish.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingGauge : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Image> loadingGauge;  // the bar; fill amount 0..1
    engine::Ref<engine::Text> loadingText;    // "{0}%"; may be absent
    void Fields(engine::FieldVisitor& v) override;

    // A timed fill is running (its task exists: deactivation ends it, and this with it).
    bool IsInTimerAction() const { return _coroutine.IsRunning(); }
    // Stops a running fill, then shows percent.
    void UpdateGauge(int percent);
    // UpdateGauge of curValue / maxValue × 100, truncated toward zero. A maximum of 0
    // (or less) shows 0 when nothing is done (curValue ≤ 0) and 100 otherwise.
    void UpdateGauge(float maxValue, float curValue);
    // Shows percentStart (stopping a running fill), then, only while the gauge is
    // active in the hierarchy, runs from percentStart to percentEnd over totalTime seconds.
    void UpdateGaugeInTime(int percentStart, int percentEnd, float totalTime);

    // The value a timed fill shows after `passed` seconds (the fraction 0 / 0 counts as 0).
    static int TimedPercent(int percentStart, int percentEnd, float totalTime, float passed);
    // A float percentage as the int the gauge shows: truncated, clamped into int's range, NaN as 0.
    static int ToPercent(double value);

  protected:
    // Caps percent at 100, sets the bar's fill to percent / 100 and the label to "{0}%".
    void _UpdateData(int percent);
    engine::Task _TimerCoroutine(int percentStart, int percentEnd, float totalTime);

  private:
    engine::TaskHandle _coroutine;
};

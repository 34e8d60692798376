/*
 * Shows a percentage on a bar and a label, either at once or as a timed run. Both ways end in
 * _UpdateData, and setting a value stops the running task first, so two fills never write in turn.
 */
#include "game/UI/Loading/LoadingGauge.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/System/TimeManager.h"

void LoadingGauge::Fields(engine::FieldVisitor& v) {
    v.Field("loadingGauge", loadingGauge);
    v.Field("loadingText", loadingText);
}

void LoadingGauge::UpdateGauge(int percent) {
    StopTask(_coroutine);
    _UpdateData(percent);
}

void LoadingGauge::UpdateGauge(float maxValue, float curValue) {
    if (maxValue <= 0.0f) {
        UpdateGauge(curValue > 0.0f ? 100 : 0);
        return;
    }
    // Computed in double and cut, not rounded: 3 of 8 is 37.5 and shows 37.
    UpdateGauge(ToPercent(static_cast<double>(curValue) / maxValue * 100.0));
}

void LoadingGauge::UpdateGaugeInTime(int percentStart, int percentEnd, float totalTime) {
    UpdateGauge(percentStart);
    // An inactive gauge stays at percentStart and starts no task.
    if (!gameObject()->activeInHierarchy()) return;
    _coroutine = StartTask(_TimerCoroutine(percentStart, percentEnd, totalTime));
}

int LoadingGauge::TimedPercent(int percentStart, int percentEnd, float totalTime, float passed) {
    const float span = static_cast<float>(percentEnd - percentStart);
    const float scaled = passed * span;
    // From 10 to 60 in 0.4 s, after 0.1 s: 0.1 × 50 / 0.4 = 12.5, cut to 12, so 22 is shown.
    return percentStart + ToPercent(scaled / totalTime);
}

int LoadingGauge::ToPercent(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Casting a value outside int's range is undefined in C++, so both ends are caught before the
    // cast.
    if (value <= lo) return std::numeric_limits<int>::min();
    if (value >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(value);  // toward zero
}

engine::Task LoadingGauge::_TimerCoroutine(int percentStart, int percentEnd, float totalTime) {
    float passed = 0.0f;
    // A total time of 0 still makes one pass, showing percentStart.
    while (passed <= totalTime) {
        _UpdateData(TimedPercent(percentStart, percentEnd, totalTime, passed));
        passed += TimeManager::CheckInstance() ? TimeManager::Instance()->GetDeltaTime(false)
                                               : engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last pass usually falls short of the end, so the end value is set here.
    UpdateGauge(percentEnd);
}

void LoadingGauge::_UpdateData(int percent) {
    if (percent > 100) percent = 100;
    if (engine::Image* bar = loadingGauge.Get()) bar->fillAmount = static_cast<float>(percent) / 100.0f;
    if (engine::Text* label = loadingText.Get()) label->text = fmt::format("{}%", percent);
}

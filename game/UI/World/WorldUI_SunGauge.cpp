/*
 * Runs a slider down over a followed object and has the slot removed when it is empty. SetBaseData
 * lets the follower base take the request, then starts a countdown; UpdateIcon starts a fresh one
 * with its own seconds. Both use _StartGauge, which kills the running _sequence before building
 * the next, so one countdown at most can reach _RemoveSlot.
 */
#include "game/UI/World/WorldUI_SunGauge.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/UI/World/WorldIconParameter.h"

void WorldUI_SunGauge::Fields(engine::FieldVisitor& v) {
    WorldUI_FollowTarget::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("tweenRt", tweenRt);
    v.Field("slider", slider);
}

void WorldUI_SunGauge::SetBaseData(const WorldUI_BaseData& slotBaseData) {
    WorldUI_FollowTarget::SetBaseData(slotBaseData);
    _StartGauge(2.0f);
}

void WorldUI_SunGauge::_StartGauge(float duration) {
    _sequence.Kill(false);
    float seconds = std::max(duration, 0.0f);
    engine::Slider* bar = slider.Get();
    _sequence = engine::Tween::NewSequence(this);
    if (bar != nullptr) {
        // Each start begins from full: an update of 5 at half way jumps back to 1 and takes 5
        // seconds to reach 0.
        bar->SetValue(1.0f);
        _sequence.Append(engine::Tween::To(
                             bar, [](engine::Slider& s) { return s.value(); },
                             [](engine::Slider& s, float v) { s.SetValue(v); }, 0.0f, seconds)
                             .SetEase(engine::Ease::Linear));
    } else {
        _sequence.AppendInterval(seconds);
    }
    _sequence.AppendCallback(this, [](WorldUI_SunGauge& slot) { slot._RemoveSlot(); });
}

void WorldUI_SunGauge::UpdateIcon(const Parameters& parameters) {
    if (parameters.empty()) return;
    std::optional<float> seconds = WorldIconParameter::AsFloat(parameters.front());
    if (!seconds) {
        engine::Log::Errorf("World icon {}: a slider update's first value is not a number; ignored",
                            gameObject()->name);
        return;
    }
    _StartGauge(*seconds);
}

void WorldUI_SunGauge::Remove() {
    _sequence.Kill(false);
    WorldUI_FollowTarget::Remove();
}

void WorldUI_SunGauge::ResetData() {
    // The base clears _target but not _initialTarget, so a countdown left running could still
    // remove slots on the old object.
    _sequence.Kill(false);
    WorldUI_FollowTarget::ResetData();
}

void WorldUI_SunGauge::ReleaseTarget() {
    _target.Reset();
    _bPlay = false;
}

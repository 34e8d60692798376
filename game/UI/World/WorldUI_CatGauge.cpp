#include "game/UI/World/WorldUI_CatGauge.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/UI/World/WorldIconParameter.h"

void WorldUI_CatGauge::Fields(engine::FieldVisitor& v) {
    WorldUI_FollowTarget::Fields(v);
    v.Field("canvasGroup", canvasGroup);
    v.Field("tweenRt", tweenRt);
    v.Field("fill", fill);
}

void WorldUI_CatGauge::SetBaseData(const WorldUI_BaseData& slotBaseData) {
    const auto* gaugeData = dynamic_cast<const WorldUI_CatGagueData*>(&slotBaseData);
    if (gaugeData == nullptr) {
        engine::Log::Errorf("World icon {}: a gauge needs a gauge request", gameObject()->name);
        return;
    }
    // A gauge taken over from its hide fade shows fully again.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
    WorldUI_FollowTarget::SetBaseData(slotBaseData);
    // Stored before _StartGauge, which divides by it; later updates bring only the seconds left
    // and reuse this total.
    _totalDuration = gaugeData->totalDuration;
    _StartGauge(gaugeData->duration);
}

void WorldUI_CatGauge::_StartGauge(float duration) {
    _sequence.Kill(false);
    // A period of 0 (or less) has nothing to fill, and no time left means done:
    // both show full and remove themselves at the first update.
    float left = std::max(duration, 0.0f);
    float start = _totalDuration > 0.0f ? 1.0f - left / _totalDuration : 1.0f;
    if (_totalDuration <= 0.0f) left = 0.0f;
    engine::Image* image = fill.Get();
    if (image != nullptr) image->fillAmount = start;
    _sequence = engine::Tween::NewSequence(this);
    if (image != nullptr) {
        _sequence.Append(engine::Tween::ToField(image, &engine::Image::fillAmount, 1.0f, left)
                             .SetEase(engine::Ease::Linear));
    } else {
        _sequence.AppendInterval(left);
    }
    _sequence.AppendCallback(this, [](WorldUI_CatGauge& slot) { slot._OnFull(); });
}

void WorldUI_CatGauge::_OnFull() {
    // The cat's payout comes at the next once-a-second tick and restarts the gauge for the new period:
    // waiting full until then keeps the cat's gauge on screen in every frame. Without a period (no
    // payout ever comes) or a cat to stand over, the gauge takes itself away.
    if (_totalDuration > 0.0f && Target() != nullptr) return;
    _RemoveSlot();
}

void WorldUI_CatGauge::UpdateIcon(const Parameters& parameters) {
    if (parameters.empty()) return;
    std::optional<float> left = WorldIconParameter::AsFloat(parameters.front());
    if (!left) {
        engine::Log::Errorf("World icon {}: a gauge update's first value is not a number; ignored",
                            gameObject()->name);
        return;
    }
    _StartGauge(*left);
}

void WorldUI_CatGauge::Remove() {
    _sequence.Kill(false);
    WorldUI_FollowTarget::Remove();
}

void WorldUI_CatGauge::ResetData() {
    _sequence.Kill(false);
    WorldUI_FollowTarget::ResetData();
}

void WorldUI_CatGauge::ReleaseTarget() {
    // The fill goes on after this: its closing _RemoveSlot uses _initialTarget, which stays set.
    _target.Reset();
    _bPlay = false;
}

/*
 * Runs a sweep clock: Play restarts it, Update advances it, and progress turns it into a position
 * for drawing.
 */
#include "engine/ui/Shine.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void Shine::Fields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("width", width);
    v.Field("duration", duration);
    v.Field("interval", interval);
    v.Field("loop", loop);
    v.Field("playOnEnable", playOnEnable);
}

void Shine::Play() {
    _playing = true;
    _elapsed = 0.0f;
}

void Shine::Stop() {
    _playing = false;
}

float Shine::progress() const {
    // The negated test also rejects a NaN duration.
    if (!_playing || !(duration > 0.0f) || _elapsed >= duration) return -1.0f;
    return std::clamp(_elapsed / duration, 0.0f, 1.0f);
}

void Shine::OnEnable() {
    if (playOnEnable) Play();
}

void Shine::Update() {
    if (!_playing) return;
    _elapsed += Time::deltaTime();
    if (_elapsed < duration) return;
    const float period = std::max(interval, duration);
    if (!loop) {
        _playing = false;
    } else if (_elapsed >= period) {
        // Subtracting the period keeps the surplus time, so loops do not drift: with a period of
        // 2, an elapsed 2.01 continues at 0.01.
        _elapsed -= period;
    }
}

}  // namespace engine

/*
 * Works out the volume, start delay and pitch of one play; random values are drawn anew on each
 * call, so two calls can differ.
 */
#include "game/Sound/AudioLayer.h"

#include "engine/random/Random.h"

namespace Tavo::Sound {

float AudioLayer::CurVolume() const {
    return _IsRandVolume() ? engine::Random::ForSound().Range(minRandVolume, maxRandVolume) : volume;
}

float AudioLayer::CurDelay() const {
    return _IsRandDelay() ? engine::Random::ForSound().Range(minTriggerDelay, maxTriggerDelay) : triggerDelay;
}

float AudioLayer::CurPitch() const {
    // Pitch 1 with randomPitch 0.2 gives 1 to 1.2, never lower.
    return _IsRandPitch() ? pitch + engine::Random::ForSound().Range(0.0f, randomPitch) : pitch;
}

}  // namespace Tavo::Sound

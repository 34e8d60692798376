#pragma once
// The inner loops of the mixer: reading a clip at a fractional position with
// linear interpolation (pitch and rate conversion in one step) and adding it,
// scaled by ramped left and right gains, into a stereo bus; then the buses
// into their parents and the master to the output. Internal to the audio
// layer; callers hold the mixer's lock.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SmoothedValue.h"

namespace engine::audio_detail {

// The reading state of one sounding clip: a voice, or a release tail copied from one.
struct Playback {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip frames
    double step = 1.0;      // clip frames per output frame: pitch × clip rate / mixer rate
    bool loop = false;
    SmoothedValue gainLeft;
    SmoothedValue gainRight;
    int group = 0;  // index of the bus it plays into
};

// Adds `frames` frames of p into bus (interleaved stereo, 2 × frames floats) and
// advances p. A looping playback wraps to the start of the clip. Returns true
// when a non-looping playback has run past its last frame; the frames after the
// end are left untouched. p.clip must be set; frames ≥ 0.
bool MixPlayback(Playback& p, float* bus, int frames);

// Adds a child group's bus into its parent's (both interleaved stereo), frame
// k scaled by gains[k].
void AddBusInto(float* parent, const float* bus, const float* gains, int frames);

// Writes the master bus to the output: frame k scaled by gains[k], then
// through the soft limiter.
void LimitBusInto(float* out, const float* bus, const float* gains, int frames);

}  // namespace engine::audio_detail

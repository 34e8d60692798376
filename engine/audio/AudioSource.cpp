/*
 * Turns calls on one voice into changes of its record in the mixer core, under the mutex that
 * rendering also takes. Plain settings are checked and stored for the next rendered chunk to read,
 * while play controls and seeking go to the core, which handles fades and state. The mutex is not
 * recursive, so a method here must not call another while it holds the lock.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerCore.h"

namespace engine {

namespace {
// Kept above zero so that a voice still moves through its clip; with a step of 0 a non-looping one
// would not reach its end.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 4.0f;
constexpr int kMaxPriority = 256;
}  // namespace

AudioSource::AudioSource(std::shared_ptr<audio_detail::MixerCore> core, audio_detail::Voice* voice)
    : _core(std::move(core)), _voice(voice) {}

// The guard unlocks at the end of this body, before the _core member is released, so the mutex
// still exists even when this source holds the last reference to the core.
AudioSource::~AudioSource() {
    std::lock_guard lock(_core->mutex);
    _core->RemoveVoice(_voice);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(_core->mutex);
    // Setting the same clip again neither interrupts the sound nor clears a start time given by
    // SetTime.
    if (clip == _voice->settings.clip) return;
    if (_voice->playing) _core->Stop(*_voice);
    _voice->settings.clip = std::move(clip);
    // Stop has already cleared this for a playing voice; an idle one needs it here.
    _voice->pendingTime = 0.0;
}

std::shared_ptr<const AudioClip> AudioSource::clip() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.clip;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would hand NaN back, because its comparisons are all false, so NaN is turned away
    // first.
    if (std::isnan(volume)) return;
    std::lock_guard lock(_core->mutex);
    _voice->settings.volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::volume() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.volume;
}

void AudioSource::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    std::lock_guard lock(_core->mutex);
    _voice->settings.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

float AudioSource::pitch() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.pitch;
}

void AudioSource::SetLoop(bool loop) {
    std::lock_guard lock(_core->mutex);
    _voice->settings.loop = loop;
}

bool AudioSource::loop() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.loop;
}

void AudioSource::SetPanStereo(float pan) {
    if (std::isnan(pan)) return;
    std::lock_guard lock(_core->mutex);
    _voice->settings.panStereo = std::clamp(pan, -1.0f, 1.0f);
}

float AudioSource::panStereo() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.panStereo;
}

void AudioSource::SetSpatialBlend(float blend) {
    if (std::isnan(blend)) return;
    std::lock_guard lock(_core->mutex);
    _voice->settings.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

float AudioSource::spatialBlend() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.spatialBlend;
}

void AudioSource::SetPosition(AudioPosition position) {
    // One bad coordinate drops the whole position. An infinite x would turn the pan's dx /
    // distance into NaN.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    std::lock_guard lock(_core->mutex);
    _voice->settings.position = position;
}

AudioPosition AudioSource::position() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.position;
}

void AudioSource::SetMinDistance(float distance) {
    if (std::isnan(distance)) return;
    std::lock_guard lock(_core->mutex);
    audio_detail::VoiceSettings& s = _voice->settings;
    s.minDistance = std::max(0.0f, distance);
    // Pushes the far end out when needed: with max 500, a min of 600 moves max to 600.01.
    s.maxDistance = std::max(s.maxDistance, s.minDistance + 0.01f);
}

float AudioSource::minDistance() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.minDistance;
}

void AudioSource::SetMaxDistance(float distance) {
    if (std::isnan(distance)) return;
    std::lock_guard lock(_core->mutex);
    audio_detail::VoiceSettings& s = _voice->settings;
    // Here the min distance wins: with min 1, asking for 0.5 stores 1.01.
    s.maxDistance = std::max(distance, s.minDistance + 0.01f);
}

float AudioSource::maxDistance() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.maxDistance;
}

void AudioSource::SetPriority(int priority) {
    std::lock_guard lock(_core->mutex);
    _voice->settings.priority = std::clamp(priority, 0, kMaxPriority);
}

int AudioSource::priority() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.priority;
}

void AudioSource::SetOutputGroup(AudioMixerGroup group) {
    std::lock_guard lock(_core->mutex);
    _voice->settings.group = group;
}

AudioMixerGroup AudioSource::outputGroup() const {
    std::lock_guard lock(_core->mutex);
    return _voice->settings.group;
}

void AudioSource::SetTime(float seconds) {
    std::lock_guard lock(_core->mutex);
    _core->Seek(*_voice, seconds);
}

float AudioSource::time() const {
    std::lock_guard lock(_core->mutex);
    const audio_detail::Voice& v = *_voice;
    if (!v.playing) return static_cast<float>(v.pendingTime);
    // The position counts clip frames, so it is divided by the clip's own rate, not the mixer's,
    // whatever the pitch: frame 22050 of a 44100 Hz clip is 0.5 s.
    return static_cast<float>(v.playback.position / v.playback.clip->frequency());
}

void AudioSource::Play() {
    std::lock_guard lock(_core->mutex);
    _core->Start(*_voice, 0.0);
}

void AudioSource::PlayDelayed(float delay) {
    std::lock_guard lock(_core->mutex);
    _core->Start(*_voice, delay);
}

void AudioSource::Stop() {
    std::lock_guard lock(_core->mutex);
    _core->Stop(*_voice);
}

void AudioSource::Pause() {
    std::lock_guard lock(_core->mutex);
    _core->Pause(*_voice);
}

void AudioSource::UnPause() {
    std::lock_guard lock(_core->mutex);
    _core->UnPause(*_voice);
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(_core->mutex);
    return _voice->playing && !_voice->paused;
}

bool AudioSource::isPaused() const {
    std::lock_guard lock(_core->mutex);
    return _voice->playing && _voice->paused;
}

}  // namespace engine

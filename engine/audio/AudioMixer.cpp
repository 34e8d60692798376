/*
 * The mixer's public face: most calls lock the shared core, then read or change its state. Sources
 * are given the same core, so it can outlive this object. Groups are handed out as an index plus
 * the core's id, and a parameter name maps to a group index, through which SetFloat and GetFloat
 * reach the volume.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMath.h"
#include "engine/audio/MixerCore.h"

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : _core(std::make_shared<audio_detail::MixerCore>(sampleRate)) {
    std::lock_guard lock(_core->mutex);
    // Master has to be added first, because master() hands out index 0 without a lookup.
    const int master = _core->AddGroup("Master", -1);
    const int bgm = _core->AddGroup("BGM", master);
    const int sfx = _core->AddGroup("SFX", master);
    _core->parameters.emplace("MasterVolume", master);
    _core->parameters.emplace("BGMVolume", bgm);
    _core->parameters.emplace("SFXVolume", sfx);
}

AudioMixer::~AudioMixer() = default;

int AudioMixer::sampleRate() const {
    return _core->sampleRate;
}

int AudioMixer::releaseFrames() const {
    return _core->releaseFrames;
}

std::shared_ptr<AudioSource> AudioMixer::CreateSource() {
    std::lock_guard lock(_core->mutex);
    // Each voice is its own allocation owned by the core, so the raw pointer given to the source
    // stays valid when the vector grows.
    _core->voices.push_back(std::make_unique<audio_detail::Voice>());
    return std::shared_ptr<AudioSource>(new AudioSource(_core, _core->voices.back().get()));
}

AudioMixerGroup AudioMixer::master() const {
    return AudioMixerGroup(0, _core->id);
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view name) const {
    std::lock_guard lock(_core->mutex);
    for (size_t i = 0; i < _core->groups.size(); ++i) {
        if (_core->groups[i].name == name) return AudioMixerGroup(static_cast<int>(i), _core->id);
    }
    return {};
}

std::string AudioMixer::GroupName(AudioMixerGroup group) const {
    std::lock_guard lock(_core->mutex);
    // The check must precede the lookup: an index from another mixer could lie outside this vector
    // or name a different group.
    if (!_core->IsOwnGroup(group)) return {};
    return _core->groups[static_cast<size_t>(group._index)].name;
}

AudioMixerGroup AudioMixer::AddGroup(std::string name, AudioMixerGroup parent) {
    std::lock_guard lock(_core->mutex);
    const int index = _core->AddGroup(std::move(name), _core->GroupIndex(parent));
    return AudioMixerGroup(index, _core->id);
}

bool AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup group) {
    std::lock_guard lock(_core->mutex);
    if (!_core->IsOwnGroup(group)) return false;
    // emplace leaves an existing name with its old group and reports false. Several names may
    // share one group; a value set through one is then read back through the others.
    return _core->parameters.emplace(std::move(parameter), group._index).second;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
    // NaN has to be caught here, as clamp would let it through. Infinities pass and are clamped to
    // the ends of the range.
    if (std::isnan(dB)) return false;
    std::lock_guard lock(_core->mutex);
    auto it = _core->parameters.find(name);
    if (it == _core->parameters.end()) return false;
    audio_detail::Group& g = _core->groups[static_cast<size_t>(it->second)];
    // Keeps the clamped level for GetFloat: 30 is stored as 20 dB, which gives a gain of 10.
    g.volumeDb = std::clamp(dB, AudioMath::kSilenceDb, AudioMath::kMaxDb);
    // Before the first frame is heard a level is simply set (the saved volumes
    // at start-up); afterwards it glides, so it never steps.
    const float gain = AudioMath::DecibelToGain(g.volumeDb);
    if (_core->framesRendered == 0) {
        g.gain.Reset(gain);
    } else {
        g.gain.SetTarget(gain, _core->releaseFrames);
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    std::lock_guard lock(_core->mutex);
    auto it = _core->parameters.find(name);
    if (it == _core->parameters.end()) return false;
    // This is the level last set, not the one heard: during a glide the gain may still be on its
    // way there.
    value = _core->groups[static_cast<size_t>(it->second)].volumeDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    return SetFloat(name, 0.0f);
}

void AudioMixer::SetListenerPosition(AudioPosition position) {
    // One bad coordinate rejects the whole position, and the listener stays where it was.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    std::lock_guard lock(_core->mutex);
    _core->listener = position;
}

AudioPosition AudioMixer::listenerPosition() const {
    std::lock_guard lock(_core->mutex);
    return _core->listener;
}

void AudioMixer::SetOutputPaused(bool paused) {
    std::lock_guard lock(_core->mutex);
    // The flag changes at once while the gain takes releaseFrames to follow, 480 frames at 48000
    // Hz. That is why isOutputPaused already reports true during the fade.
    _core->outputPaused = paused;
    _core->outputGain.SetTarget(paused ? 0.0f : 1.0f, _core->releaseFrames);
}

bool AudioMixer::isOutputPaused() const {
    std::lock_guard lock(_core->mutex);
    return _core->outputPaused;
}

int64_t AudioMixer::timeSamples() const {
    std::lock_guard lock(_core->mutex);
    return _core->framesRendered;
}

double AudioMixer::time() const {
    std::lock_guard lock(_core->mutex);
    // Divides as double, so fractions survive: 72000 frames at 48000 Hz are 1.5 seconds.
    return static_cast<double>(_core->framesRendered) / _core->sampleRate;
}

int AudioMixer::sourceCount() const {
    std::lock_guard lock(_core->mutex);
    return static_cast<int>(_core->voices.size());
}

void AudioMixer::Render(float* out, int frames) {
    if (out == nullptr || frames <= 0) return;
    // No lock is taken here, since the core's Render does that itself, once per call.
    _core->Render(out, frames);
}

}  // namespace engine

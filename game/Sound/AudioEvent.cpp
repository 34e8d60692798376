/*
 * Turns a play request into a voice: a layer is picked, the voice limit is checked, then
 * SoundManager is asked to play it. Awake must run first, because it gives the instance its own
 * layers and builds the cumulative weight table that the picks read. The layer pointers are the
 * link to the manager: its stop, pause and resume calls find this event's voices by them, and
 * their playingSamples counts feed the limit.
 */
#include "game/Sound/AudioEvent.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/Sound/AudioSample.h"
#include "game/System/SoundManager.h"

namespace Tavo::Sound {

void AudioEvent::Fields(engine::FieldVisitor& v) {
    v.Field("layers", layers);
    v.Field("mixerGroup", mixerGroup);
    v.Field("maxPlaybackCount", maxPlaybackCount);
    v.Field("priority", priority);
    v.Field("is3D", is3D);
    v.Field("maxDistance", maxDistance);
    v.Field("style", style);
    v.Field("randomNoRepeat", randomNoRepeat);
}

void AudioEvent::Awake() {
    // A clone copies the template's layer pointers; the instance needs layers of
    // its own, since their identity and counts belong to the voices it plays.
    for (auto& layer : layers) {
        // Null entries stay in place, so indexes still match the weight table and the last played
        // index.
        if (!layer) continue;
        layer = std::make_shared<AudioLayer>(*layer);
        // The copy brings along the template's count, which would use up this instance's limit.
        layer->playingSamples = 0;
    }
    _CalcRandomWeight(-1);
}

// Each entry is the running total up to that layer. Weights 1, 0, 3 give 1, 1, 4; leaving out
// index 2 gives 1, 1, 1. A layer that doesn't count repeats the previous total, so it is never the
// first entry above a draw.
void AudioEvent::_CalcRandomWeight(int exceptIndex) {
    _randomWeights.clear();
    _tatalRandomWeight = 0;
    if (layers.size() < 2) return;
    _randomWeights.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const bool counted = layers[i] && static_cast<int>(i) != exceptIndex && layers[i]->random > 0;
        if (counted) _tatalRandomWeight += layers[i]->random;
        _randomWeights[i] = _tatalRandomWeight;
    }
}

AudioLayerPtr AudioEvent::_PickRandom(int exceptIndex) const {
    const int count = static_cast<int>(layers.size());
    const bool except = exceptIndex >= 0 && exceptIndex < count;
    const int candidates = except ? count - 1 : count;
    if (candidates <= 0) return nullptr;
    // Draws from one slot fewer, then steps over the gap: with four layers and index 1 left out,
    // draws 0, 1, 2 become 0, 2, 3.
    int index = engine::Random::ForSound().Range(0, candidates);
    if (except && index >= exceptIndex) ++index;
    return layers[static_cast<size_t>(index)];
}

AudioLayerPtr AudioEvent::_PickRandomWeight() const {
    // The size check also covers a single layer, for which no table is built.
    if (_randomWeights.size() != layers.size() || !(_tatalRandomWeight > 0)) return nullptr;
    return _LayerAtWeight(engine::Random::ForSound().Range(0.0f, _tatalRandomWeight));
}

AudioLayerPtr AudioEvent::_LayerAtWeight(float r) const {
    int lastPositive = -1;
    float previous = 0;
    for (size_t i = 0; i < _randomWeights.size() && i < layers.size(); ++i) {
        // The comparison must be strict: with entries 1, 1, 4 a draw of exactly 1 goes to the
        // third layer, and the second, of weight 0, stays out.
        if (_randomWeights[i] > r) return layers[i];
        if (_randomWeights[i] > previous) lastPositive = static_cast<int>(i);
        previous = _randomWeights[i];
    }
    // r drawn equal to the total: no entry lies strictly above it, and the draw
    // would pick nothing. It belongs to the last layer that has a weight.
    return lastPositive >= 0 ? layers[static_cast<size_t>(lastPositive)] : nullptr;
}

AudioLayerPtr AudioEvent::_PickLayer() {
    if (layers.empty()) {
        engine::Log::Errorf("[Sound] {} has no layers: nothing plays", gameObject()->name);
        return nullptr;
    }
    // Returned before the no-repeat rule, which would leave a lone layer with no candidate.
    if (layers.size() == 1) return layers[0];
    const int exceptIndex = randomNoRepeat ? _lastPlayedLayerIndex : -1;
    if (exceptIndex < 0) {
        if (_tatalRandomWeight != 0) return _PickRandomWeight();
        return _PickRandom(-1);
    }
    // No repeat: the same picks over the other layers. The creation-time table
    // is restored afterwards, so later plain picks see the weights unchanged.
    if (_tatalRandomWeight == 0) return _PickRandom(exceptIndex);
    _CalcRandomWeight(exceptIndex);
    // The total can drop to 0 here when the left-out layer held the only positive weight: with 5,
    // 0, 0 after playing the first, the other two are picked uniformly.
    AudioLayerPtr picked = _tatalRandomWeight > 0 ? _PickRandomWeight() : _PickRandom(exceptIndex);
    _CalcRandomWeight(-1);
    return picked;
}

AudioSample* AudioEvent::Play(engine::Transform* target) {
    AudioLayerPtr selected = _PickLayer();
    return selected ? _PlayLayer(selected, target) : nullptr;
}

AudioSample* AudioEvent::Play(engine::Vec3 position) {
    AudioLayerPtr selected = _PickLayer();
    return selected ? _PlayLayer(selected, position) : nullptr;
}

bool AudioEvent::_MakeRoom() {
    int playing = 0;
    for (const auto& layer : layers) {
        if (layer) playing += layer->playingSamples;
    }
    // The limit spans the whole event: with a maximum of 2, one voice on each of two layers
    // already fills it.
    if (playing < maxPlaybackCount) return true;
    SoundManager* manager = SoundManager::Instance();
    switch (style) {
        case PlaybackStyle::StealLowest:
            // No layers are passed here, unlike in the oldest-voice case, so the choice isn't
            // narrowed to this event.
            if (manager) manager->StopLowestPrioritySample();
            return true;
        case PlaybackStyle::StealOldest:
            if (manager) manager->StopOldestSample(layers);
            return true;
        case PlaybackStyle::PreventNew:
            return false;
    }
    return false;
}

AudioSample* AudioEvent::_PlayLayer(const AudioLayerPtr& selected, engine::Transform* target) {
    return _MakeRoom() ? _PlaySample(selected, target) : nullptr;
}

AudioSample* AudioEvent::_PlayLayer(const AudioLayerPtr& selected, engine::Vec3 position) {
    return _MakeRoom() ? _PlaySample(selected, position) : nullptr;
}

void AudioEvent::_MarkStarted(const AudioLayerPtr& selected) {
    _isPlaying = true;
    auto it = std::find(layers.begin(), layers.end(), selected);
    _lastPlayedLayerIndex = static_cast<int>(it - layers.begin());
}

AudioSample* AudioEvent::_PlaySample(const AudioLayerPtr& selected, engine::Transform* target) {
    SoundManager* manager = SoundManager::Instance();
    if (!selected->clip || !manager) return nullptr;
    // Marked only past the checks above, so a layer without a clip leaves the flag and the
    // no-repeat index as they were.
    _MarkStarted(selected);
    engine::Transform* followed = (is3D && engine::IsAlive(target)) ? target : nullptr;
    return manager->PlaySample(selected, priority, mixerGroup, followed, maxDistance);
}

AudioSample* AudioEvent::_PlaySample(const AudioLayerPtr& selected, engine::Vec3 position) {
    SoundManager* manager = SoundManager::Instance();
    if (!selected->clip || !manager) return nullptr;
    _MarkStarted(selected);
    return manager->PlaySample(selected, priority, mixerGroup, position, maxDistance);
}

void AudioEvent::Stop() {
    _isPlaying = false;
    if (SoundManager* manager = SoundManager::Instance()) manager->StopSamples(layers);
}

void AudioEvent::Pause() {
    _isPlaying = false;
    if (SoundManager* manager = SoundManager::Instance()) manager->PauseSamples(layers);
}

void AudioEvent::UnPause() {
    _isPlaying = true;
    if (SoundManager* manager = SoundManager::Instance()) manager->UnPauseSamples(layers);
}

}  // namespace Tavo::Sound

/*
 * Lends voices from a pool and tracks them until they come back. A play takes a voice from the
 * free list, files it under its layer (or in the clip list when there is no layer), activates it
 * and starts it; DespawnSample later unfiles it and puts it back. Events sit on top: a template
 * maps to one container, made on first use, through which it is played and stopped. Stopping walks
 * copies of the voice lists, because a stopped voice may return to the pool during the walk.
 */
#include "game/System/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "game/Sound/BGMController.h"
#include "game/Sound/VolumeController.h"

namespace {
// Only a real change of the flag reaches the engine.
void SetObjectActive(engine::GameObject* go, bool active) {
    if (go && go->activeSelf() != active) go->SetActive(active);
}
}  // namespace

void SoundManager::Fields(engine::FieldVisitor& v) {
    v.Field("bgmController", bgmController);
    v.Field("volumeController", volumeController);
    v.Field("eventPivot", eventPivot);
    v.Field("samplePivot", samplePivot);
    v.Field("baseSample", baseSample);
    v.Field("startSampleCount", startSampleCount);
}

void SoundManager::Awake() {
    SingletonMB<SoundManager>::Awake();
    for (int i = 0; i < startSampleCount; ++i) {
        // _CreateSample does not touch the free list, so the new voice is added here; a count of 0
        // or less makes none.
        if (AudioSample* sample = _CreateSample()) _samples.emplace_back(sample);
    }
}

void SoundManager::Start() {
    if (VolumeController* volume = volumeController.Get()) volume->Init();
}

// Clones baseSample, or builds a bare object with an AudioSample when no template is set. The
// result is inactive and in neither the free list nor a playing list: the caller has to file it.
SoundManager::AudioSample* SoundManager::_CreateSample() {
    engine::Transform* parent = samplePivot.Get() ? samplePivot.Get() : transform();
    AudioSample* sample = nullptr;
    if (AudioSample* source = baseSample.Get()) {
        sample = engine::Instantiate(source, parent, false);
    } else {
        sample = engine::GameObject::Create("AudioSample", parent)->AddComponent<AudioSample>();
    }
    if (!sample) return nullptr;
    // The index rises only for voices really made, so it doubles as the created count: after 50
    // voices the last name is AudioSample49.
    sample->gameObject()->name = "AudioSample" + std::to_string(_sampleIndex++);
    SetObjectActive(sample->gameObject(), false);
    sample->SetOwner(this);
    sample->Init();
    _allSamples.emplace_back(sample);
    return sample;
}

// The voice leaves the free list here, so the caller must list it as playing. Null comes back only
// when the list runs out and creation fails.
SoundManager::AudioSample* SoundManager::_SpawnSameple() {
    while (!_samples.empty()) {
        AudioSample* sample = _samples.front().Get();
        _samples.erase(_samples.begin());
        if (sample) return sample;  // a voice destroyed from outside is skipped
    }
    return _CreateSample();
}

// The pointer goes stale once an entry is added to or removed from _playingSamples, so use it
// before any such change.
SoundManager::LayerVoices* SoundManager::_Find(const AudioLayerPtr& layer) {
    for (auto& entry : _playingSamples) {
        if (entry.layer == layer) return &entry;
    }
    return nullptr;
}

const SoundManager::LayerVoices* SoundManager::_Find(const AudioLayerPtr& layer) const {
    for (const auto& entry : _playingSamples) {
        if (entry.layer == layer) return &entry;
    }
    return nullptr;
}

// Gets the voice before touching the layer list, so a failed creation leaves no empty layer entry
// behind.
SoundManager::AudioSample* SoundManager::_Take(const AudioLayerPtr& layer) {
    AudioSample* sample = _SpawnSameple();
    if (!sample) return nullptr;
    LayerVoices* entry = _Find(layer);
    if (!entry) entry = &_playingSamples.emplace_back(LayerVoices{layer, {}});
    entry->samples.emplace_back(sample);
    SetObjectActive(sample->gameObject(), true);
    return sample;
}

// A null layer returns null before a voice is taken from the pool. Otherwise the voice is listed
// and active by the time Play runs.
SoundManager::AudioSample* SoundManager::PlaySample(const AudioLayerPtr& layer, int priority,
                                                    MixerGroupType group, engine::Transform* target,
                                                    float maxDIstance) {
    AudioSample* sample = layer ? _Take(layer) : nullptr;
    if (sample) sample->Play(layer, priority, group, maxDIstance, target);
    return sample;
}

SoundManager::AudioSample* SoundManager::PlaySample(const AudioLayerPtr& layer, int priority,
                                                    MixerGroupType group, engine::Vec3 position,
                                                    float maxDistance) {
    AudioSample* sample = layer ? _Take(layer) : nullptr;
    if (sample) sample->Play(layer, priority, group, position, maxDistance);
    return sample;
}

// There is no layer to file under, so the voice goes to the clip list, which layer stops, pauses
// and the priority search do not look at.
void SoundManager::PlayClip(std::shared_ptr<const engine::AudioClip> clip, float vol) {
    AudioSample* sample = _SpawnSameple();
    if (!sample) return;
    SetObjectActive(sample->gameObject(), true);
    _playingClipSamples.emplace_back(sample);
    sample->Play(std::move(clip), vol);
}

// Undoes _Take or PlayClip. A voice whose layer is null or no longer listed, as after
// StopAllSamples, takes the clip branch, where a missing entry changes nothing, and still reaches
// the free list.
void SoundManager::DespawnSample(const AudioLayerPtr& layer, AudioSample* sample) {
    if (!sample) return;
    SetObjectActive(sample->gameObject(), false);
    const engine::Ref<AudioSample> ref(sample);
    auto matches = [&](const engine::Ref<AudioSample>& r) { return r == ref || !r; };
    if (LayerVoices* entry = layer ? _Find(layer) : nullptr) {
        std::erase_if(entry->samples, matches);
        if (entry->samples.empty()) {
            // A layer stays listed only while it has voices; entry is invalid after this erase.
            std::erase_if(_playingSamples, [&](const LayerVoices& e) { return e.layer == layer; });
        }
    } else {
        std::erase_if(_playingClipSamples, matches);
    }
    // Despawning twice must not list the voice twice, or two later plays would be given the same
    // one.
    if (std::find(_samples.begin(), _samples.end(), ref) == _samples.end()) _samples.push_back(ref);
}

std::vector<engine::Ref<SoundManager::AudioSample>> SoundManager::_Snapshot(
    const AudioLayerPtr& layer) const {
    const LayerVoices* entry = _Find(layer);
    return entry ? entry->samples : std::vector<engine::Ref<AudioSample>>{};
}

void SoundManager::StopSamples(const std::vector<AudioLayerPtr>& layers) {
    for (const auto& layer : layers) {
        for (const auto& ref : _Snapshot(layer)) {
            if (AudioSample* s = ref.Get()) s->Stop();
        }
    }
}

void SoundManager::PauseSamples(const std::vector<AudioLayerPtr>& layers) {
    for (const auto& layer : layers) {
        for (const auto& ref : _Snapshot(layer)) {
            if (AudioSample* s = ref.Get()) s->Pause();
        }
    }
}

void SoundManager::UnPauseSamples(const std::vector<AudioLayerPtr>& layers) {
    for (const auto& layer : layers) {
        for (const auto& ref : _Snapshot(layer)) {
            if (AudioSample* s = ref.Get()) s->UnPause();
        }
    }
}

// Lists are oldest first, so the front of each layer is its only candidate. With fronts started at
// 4.0, 2.5 and 2.5 the second is chosen, as an equal time does not replace it.
void SoundManager::StopOldestSample(const std::vector<AudioLayerPtr>& layers) {
    AudioSample* oldest = nullptr;
    for (const auto& layer : layers) {
        const LayerVoices* entry = _Find(layer);
        if (!entry || entry->samples.empty()) continue;
        AudioSample* candidate = entry->samples.front().Get();
        if (!candidate) continue;
        if (!oldest || candidate->playStartTime < oldest->playStartTime) oldest = candidate;
    }
    if (oldest) oldest->Despawn();
}

void SoundManager::StopLowestPrioritySample() {
    std::vector<AudioSample*> all;
    for (const auto& entry : _playingSamples) {
        for (const auto& ref : entry.samples) {
            if (AudioSample* s = ref.Get()) all.push_back(s);
        }
    }
    if (all.empty()) return;
    // A voice without a source counts as 128. The stable sort keeps list order among equals: with
    // priorities 128, 10 and 10 the second voice is despawned.
    auto priority = [](AudioSample* s) { return s->Source() ? s->Source()->priority() : 128; };
    std::stable_sort(all.begin(), all.end(),
                     [&](AudioSample* a, AudioSample* b) { return priority(a) < priority(b); });
    all.front()->Despawn();
}

void SoundManager::UpdateVolumeRatio(const AudioLayerPtr& layer, float ratio) {
    for (const auto& ref : _Snapshot(layer)) {
        if (AudioSample* s = ref.Get()) s->UpdateVolumeRatio(ratio);
    }
}

void SoundManager::UpdatePanner(const AudioLayerPtr& layer, float pan) {
    for (const auto& ref : _Snapshot(layer)) {
        if (AudioSample* s = ref.Get()) s->UpdatePanner(pan);
    }
}

SoundManager::AudioSample* SoundManager::GetTargetSample(const AudioLayerPtr& layer) const {
    const LayerVoices* entry = _Find(layer);
    return entry && !entry->samples.empty() ? entry->samples.front().Get() : nullptr;
}

size_t SoundManager::PlayingSampleCount(const AudioLayerPtr& layer) const {
    const LayerVoices* entry = _Find(layer);
    return entry ? entry->samples.size() : 0;
}

std::shared_ptr<EventContainer> SoundManager::FindEvent(AudioEvent* prefab) const {
    // Without this check a null prefab would match a container whose template has been destroyed.
    if (!prefab) return nullptr;
    for (const auto& container : _globalEvents) {
        if (container->audioPrefab.Get() == prefab) return container;
    }
    return nullptr;
}

std::shared_ptr<EventContainer> SoundManager::LoadEvent(AudioEvent* prefab) {
    if (!prefab) return nullptr;
    if (auto container = FindEvent(prefab)) return container;
    return _globalEvents.emplace_back(std::make_shared<EventContainer>(prefab, eventPivot.Get()));
}

std::shared_ptr<EventContainer> SoundManager::PlayEvent(AudioEvent* prefab, engine::Transform* target) {
    auto container = LoadEvent(prefab);
    if (container) container->Play(target);
    return container;
}

std::shared_ptr<EventContainer> SoundManager::PlayEvent(AudioEvent* prefab, engine::Vec3 position) {
    auto container = LoadEvent(prefab);
    if (container) container->Play(position);
    return container;
}

void SoundManager::StopEvent(AudioEvent* prefab, engine::Transform* target) {
    auto container = FindEvent(prefab);
    if (!container) return;
    // A target that has been destroyed reads as none, like one never set.
    engine::Transform* last = container->target.Get();
    // An event last played for A ignores a stop for B, and also a stop for null while A is alive.
    if (last == target || last == nullptr) container->Stop();
}

// A null target matches a container whose target was never set or has been destroyed.
bool SoundManager::IsPlayingEvent(AudioEvent* prefab, engine::Transform* target) const {
    auto container = FindEvent(prefab);
    if (!container || container->target.Get() != target) return false;
    AudioEvent* instance = container->AudioInstance();
    return instance && instance->IsPlaying();
}

void SoundManager::PlayBGM() {
    if (BGMController* bgm = bgmController.Get()) bgm->PlayBGM();
}

void SoundManager::StopAllSamples() {
    std::vector<engine::Ref<AudioSample>> voices;
    for (const auto& entry : _playingSamples)
        voices.insert(voices.end(), entry.samples.begin(), entry.samples.end());
    voices.insert(voices.end(), _playingClipSamples.begin(), _playingClipSamples.end());
    for (const auto& ref : voices) {
        if (AudioSample* s = ref.Get()) s->Stop();
    }
    // Voices still fading are now in no list; when they despawn, DespawnSample finds no entry and
    // just puts them on the free list.
    _playingSamples.clear();
    _playingClipSamples.clear();
}

// Walks the lists themselves, not copies, so Pause must not despawn a voice.
void SoundManager::PauseAllSamples() {
    for (const auto& entry : _playingSamples) {
        for (const auto& ref : entry.samples) {
            if (AudioSample* s = ref.Get()) s->Pause();
        }
    }
}

void SoundManager::ReleaseAudioEvents() {
    StopAllSamples();
    // The stopped voices would go on fading with layers of instances about to be
    // destroyed; they are cut here and go back to the pool first.
    for (const auto& ref : _allSamples) {
        // The full list is needed because fading voices have left the playing lists, and Despawn
        // does not change it. Voices without a current layer are passed over.
        AudioSample* s = ref.Get();
        if (s && s->gameObject()->activeSelf() && s->CurPlayedLayer()) s->Despawn();
    }
    for (const auto& container : _globalEvents) {
        if (AudioEvent* instance = container->AudioInstance()) engine::Destroy(instance->gameObject());
    }
    // A container still held elsewhere stays alive, but the next LoadEvent makes a new one.
    _globalEvents.clear();
}

#pragma once
// The one entry to sound for the game. Placed once in the boot scene, it owns
// the pool of voices (AudioSample), the lists of voices playing per layer, and
// one EventContainer per sound event template loaded. The game hands it an
// event's object template: LoadEvent when a component sets up (so the instance
// exists before the first play), PlayEvent to play it, StopEvent to stop it,
// and PlayBGM to start the music.
//
// Pool: startSampleCount voices are made at creation (named AudioSample0, 1, ...)
// so ordinary play creates no objects; an empty free list makes a new voice; the
// pool never shrinks. Despawned voices go to the end of the free list (used
// oldest-returned first).
// Layer lists are walked in the order their layers first started playing.
// Main thread only. Returned voices are valid this frame; keep Refs, not pointers.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/Sound/AudioEvent.h"
#include "game/Sound/AudioLayer.h"
#include "game/Sound/AudioSample.h"
#include "game/System/EventContainer.h"
#include "game/System/Singleton.h"

class BGMController;
class VolumeController;

class SoundManager : public BasePlatform::Pattern::SingletonMB<SoundManager> {
  public:
    using AudioEvent = Tavo::Sound::AudioEvent;
    using AudioLayerPtr = Tavo::Sound::AudioLayerPtr;
    using AudioSample = Tavo::Sound::AudioSample;

    engine::Ref<BGMController> bgmController;
    engine::Ref<VolumeController> volumeController;  // its Init runs at the manager's start
    engine::Ref<engine::Transform> eventPivot;       // parent of every event instance
    engine::Ref<engine::Transform> samplePivot;      // parent of every voice
    engine::Ref<AudioSample> baseSample;             // the voice template the pool clones
    int startSampleCount = 50;

    // ---- For the game ----

    // The template's container, created first when there is none; null for a null template.
    std::shared_ptr<EventContainer> LoadEvent(AudioEvent* prefab);
    // Plays the template for target (null: no position) and returns its container; null for a null template.
    std::shared_ptr<EventContainer> PlayEvent(AudioEvent* prefab, engine::Transform* target);
    // Plays the template at a fixed point in space.
    std::shared_ptr<EventContainer> PlayEvent(AudioEvent* prefab, engine::Vec3 position);
    // Stops every voice of the template's event when its container's target is target or none.
    void StopEvent(AudioEvent* prefab, engine::Transform* target);
    // True when the container exists, last played for target, and its instance is playing.
    bool IsPlayingEvent(AudioEvent* prefab, engine::Transform* target) const;
    // The same calls for a template held in an editor field.
    std::shared_ptr<EventContainer> LoadEvent(const engine::Ref<AudioEvent>& prefab) {
        return LoadEvent(prefab.Get());
    }
    std::shared_ptr<EventContainer> PlayEvent(const engine::Ref<AudioEvent>& prefab,
                                              engine::Transform* target) {
        return PlayEvent(prefab.Get(), target);
    }
    void StopEvent(const engine::Ref<AudioEvent>& prefab, engine::Transform* target) {
        StopEvent(prefab.Get(), target);
    }
    // Starts the default music through the music controller.
    void PlayBGM();
    // Plays a bare clip without position on a pooled voice.
    void PlayClip(std::shared_ptr<const engine::AudioClip> clip, float vol);
    // Stops every playing voice with its fade-out, then empties the lists at once.
    void StopAllSamples();
    // Pauses every voice playing a layer.
    void PauseAllSamples();
    // Stops everything, despawns the voices of the events at once, then destroys every event instance.
    void ReleaseAudioEvents();

    // ---- For the sound library ----

    // Takes a voice, lists it under layer, activates it and plays the layer for target.
    AudioSample* PlaySample(const AudioLayerPtr& layer, int priority, MixerGroupType group,
                            engine::Transform* target, float maxDIstance);
    // The same, playing in space at position.
    AudioSample* PlaySample(const AudioLayerPtr& layer, int priority, MixerGroupType group,
                            engine::Vec3 position, float maxDistance);
    // Takes a despawned voice back: deactivates it, unlists it and appends it to the free list.
    void DespawnSample(const AudioLayerPtr& layer, AudioSample* sample);
    // Stop() on every voice of the given layers (over snapshots).
    void StopSamples(const std::vector<AudioLayerPtr>& layers);
    void PauseSamples(const std::vector<AudioLayerPtr>& layers);
    void UnPauseSamples(const std::vector<AudioLayerPtr>& layers);
    // Despawns the longest-playing voice of these layers at once (ties: the earlier layer).
    void StopOldestSample(const std::vector<AudioLayerPtr>& layers);
    // Despawns the playing layer voice with the smallest priority number, of any event.
    void StopLowestPrioritySample();
    void UpdateVolumeRatio(const AudioLayerPtr& layer, float ratio);
    void UpdatePanner(const AudioLayerPtr& layer, float pan);
    // The oldest voice playing layer, or null.
    AudioSample* GetTargetSample(const AudioLayerPtr& layer) const;

    // ---- Inspection (tests, tools) ----

    size_t FreeSampleCount() const { return _samples.size(); }
    // Every voice the pool has made.
    size_t CreatedSampleCount() const { return static_cast<size_t>(_sampleIndex); }
    // Voices listed under layer (0 when the layer is not in the map).
    size_t PlayingSampleCount(const AudioLayerPtr& layer) const;
    // Layers in the map.
    size_t PlayingLayerCount() const { return _playingSamples.size(); }
    size_t PlayingClipCount() const { return _playingClipSamples.size(); }
    size_t EventCount() const { return _globalEvents.size(); }
    // The template's container, or null when it was never loaded.
    std::shared_ptr<EventContainer> FindEvent(AudioEvent* prefab) const;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Registers the singleton, then pre-creates startSampleCount voices.
    void Awake() override;
    // Restores the saved volumes.
    void Start() override;

  private:
    struct LayerVoices {
        AudioLayerPtr layer;
        std::vector<engine::Ref<AudioSample>> samples;  // oldest first
    };

    AudioSample* _CreateSample();
    AudioSample* _SpawnSameple();
    AudioSample* _Take(const AudioLayerPtr& layer);
    LayerVoices* _Find(const AudioLayerPtr& layer);
    const LayerVoices* _Find(const AudioLayerPtr& layer) const;
    std::vector<engine::Ref<AudioSample>> _Snapshot(const AudioLayerPtr& layer) const;

    std::vector<engine::Ref<AudioSample>> _samples;  // the free list
    std::vector<LayerVoices> _playingSamples;        // in the order layers first played
    std::vector<engine::Ref<AudioSample>> _playingClipSamples;
    std::vector<engine::Ref<AudioSample>> _allSamples;  // every voice made, for the release
    std::vector<std::shared_ptr<EventContainer>> _globalEvents;
    int _sampleIndex = 0;
};

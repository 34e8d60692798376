#pragma once
// A sound event: an object template carrying one AudioEvent with its layers.
// Each play picks one layer (the only one, a uniform pick or a pick by weight),
// keeps to the event's limit of voices playing at once by its policy, and asks
// SoundManager for a pooled voice. The game never plays an AudioEvent itself:
// it hands the template to SoundManager, which plays its one instance.
//
// Picks: with two or more layers the weighted pick is used when the weights add
// up to more than 0, else the uniform pick. With randomNoRepeat the layer
// started last is left out of the pick (with exactly two layers every play
// after the first takes the other one). A weighted draw equal to the total takes
// the last candidate with a positive weight.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/Sound/AudioLayer.h"

namespace Tavo::Sound {

class AudioSample;

class AudioEvent : public engine::Behaviour {
  public:
    enum class PlaybackStyle { StealOldest = 0, StealLowest = 1, PreventNew = 2 };

    std::vector<AudioLayerPtr> layers;  // the variants, in editor order
    MixerGroupType mixerGroup = MixerGroupType::None;
    int maxPlaybackCount = 1;  // voices of this event (all layers) at once
    int priority = 128;        // handed to each voice's source
    bool is3D = false;         // plays in space when a target is given
    float maxDistance = 50;    // for 3D voices
    PlaybackStyle style = PlaybackStyle::StealOldest;
    bool randomNoRepeat = false;  // do not repeat the layer started last

    // Picks a layer and plays it for target (may be null: no position; a 2D event
    // ignores it). Returns the voice, valid this frame, or null when nothing started.
    virtual AudioSample* Play(engine::Transform* target);
    // The same pick; the voice plays in space at position, whatever is3D says.
    virtual AudioSample* Play(engine::Vec3 position);
    // Play with no target: the voice plays without position.
    void ForcePlay2D() { Play(static_cast<engine::Transform*>(nullptr)); }
    // Clears the playing flag and fades out and despawns every voice of every layer.
    virtual void Stop();
    // Clears the playing flag and pauses every voice of the event.
    virtual void Pause();
    // Sets the playing flag and resumes every voice of the event.
    virtual void UnPause();
    // Set when a voice starts; cleared only by Stop and Pause (voices ending on their own leave it).
    bool IsPlaying() const { return _isPlaying; }
    bool is3DSound() const { return is3D; }

    // Index in layers of the layer started last; −1 before the first.
    int LastPlayedLayerIndex() const { return _lastPlayedLayerIndex; }
    // The sum of the layers' weights (0 with fewer than two layers).
    float TotalRandomWeight() const { return _tatalRandomWeight; }

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Gives this instance its own copies of the layers and builds the weight table.
    void Awake() override;

    // Builds the cumulative weight table over the layers, leaving exceptIndex out (−1: none).
    void _CalcRandomWeight(int exceptIndex);
    // The uniform pick over the layers other than exceptIndex (−1: none); null when there are none.
    AudioLayerPtr _PickRandom(int exceptIndex) const;
    // The weighted pick over the table; null when no layer has a positive weight.
    AudioLayerPtr _PickRandomWeight() const;
    // The layer of a weighted draw r in [0, total]: the first whose cumulative entry exceeds r;
    // r equal to the total gives the last layer with a positive weight.
    AudioLayerPtr _LayerAtWeight(float r) const;
    // Chooses the layer of one play; null (with a log line for an empty event) when none.
    AudioLayerPtr _PickLayer();
    // The limit check by style, then _PlaySample; null when nothing started.
    virtual AudioSample* _PlayLayer(const AudioLayerPtr& selected, engine::Transform* target);
    AudioSample* _PlayLayer(const AudioLayerPtr& selected, engine::Vec3 position);
    // False when the limit is reached and the policy keeps the new voice from starting.
    bool _MakeRoom();
    // Starts the voice through the manager; null for a layer without a clip.
    AudioSample* _PlaySample(const AudioLayerPtr& selected, engine::Transform* target);
    AudioSample* _PlaySample(const AudioLayerPtr& selected, engine::Vec3 position);
    // Sets the playing flag and the last index for a layer about to start.
    void _MarkStarted(const AudioLayerPtr& selected);

    std::vector<float> _randomWeights;  // cumulative, one per layer; empty when not built
    float _tatalRandomWeight = 0;
    int _lastPlayedLayerIndex = -1;
    bool _isPlaying = false;
};

}  // namespace Tavo::Sound

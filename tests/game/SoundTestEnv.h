#pragma once
// A fresh engine with the sound manager set up as in the boot scene, on the
// offline output: every frame renders its 1/60 s (800 stereo frames at 48 kHz)
// after the frame, and everything rendered is kept, so tests read both the
// voices' state and what was heard. Block k is what frame k rendered.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/Sound/AudioEvent.h"
#include "game/Sound/AudioLayer.h"
#include "game/Sound/AudioSample.h"
#include "game/Sound/BGMController.h"
#include "game/Sound/VolumeController.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SoundManager.h"
#include "game/System/TimeManager.h"

namespace soundtest {

using Tavo::Sound::AudioEvent;
using Tavo::Sound::AudioLayer;
using Tavo::Sound::AudioLayerPtr;
using Tavo::Sound::AudioSample;

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 60;  // output frames per engine frame

// A mono clip whose every sample is value.
inline std::shared_ptr<const engine::AudioClip> Constant(float seconds, float value = 0.5f) {
    const int frames = static_cast<int>(std::lround(seconds * kRate));
    return engine::AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(frames), value), 1,
                                     kRate);
}

inline AudioLayerPtr Layer(std::shared_ptr<const engine::AudioClip> clip, float weight = 0) {
    auto layer = std::make_shared<AudioLayer>();
    layer->clip = std::move(clip);
    layer->random = weight;
    return layer;
}

}  // namespace soundtest

class SoundTestEnv : public GameTestEnv {
  protected:
    using AudioEvent = Tavo::Sound::AudioEvent;
    using AudioSample = Tavo::Sound::AudioSample;

  protected:
    virtual int StartSamples() const { return 8; }

    void SetUp() override {
        GameTestEnv::SetUp();
        engine::Random::InitState(1234);
        audio = std::make_unique<engine::AudioSystem>(
            engine::AudioSystem::Options{.output = engine::AudioSystem::Output::Offline});
        audio->offline()->SetRecording(true);
        Make<GamePlayManager>("GamePlayManager");
        Make<TimeManager>("TimeManager");
        engine::GameObject* root = engine::GameObject::Create("SoundManager");
        root->SetActive(false);  // fields first, as the editor would have them
        manager = root->AddComponent<SoundManager>();
        bgm = root->AddComponent<BGMController>();
        volume = root->AddComponent<VolumeController>();
        manager->bgmController = bgm;
        manager->volumeController = volume;
        manager->eventPivot = engine::GameObject::Create("EventPivot", root->transform())->transform();
        manager->samplePivot = engine::GameObject::Create("SamplePivot", root->transform())->transform();
        manager->startSampleCount = StartSamples();
        root->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        GameTestEnv::TearDown();
        audio.reset();
    }

    // A sound event template with these layers, routed to SFX.
    AudioEvent* Event(std::vector<soundtest::AudioLayerPtr> layers, int maxPlaybackCount = 8,
                      AudioEvent::PlaybackStyle style = AudioEvent::PlaybackStyle::StealOldest) {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Event" + std::to_string(++_events));
        auto* event = go->AddComponent<AudioEvent>();
        event->layers = std::move(layers);
        event->mixerGroup = MixerGroupType::SFX;
        event->maxPlaybackCount = maxPlaybackCount;
        event->style = style;
        return event;
    }
    // The instance of a template (loaded when needed).
    AudioEvent* Instance(AudioEvent* prefab) { return manager->LoadEvent(prefab)->AudioInstance(); }
    // Plays a template without position and returns the voice it started.
    AudioSample* Play(AudioEvent* prefab) {
        return manager->PlayEvent(prefab, static_cast<engine::Transform*>(nullptr))->Sampler();
    }

    int Frame() const { return engine::Time::frameCount(); }
    // The left channel of what frame k rendered.
    std::vector<float> Block(int frame) const {
        const auto& rec = audio->offline()->recorded();
        std::vector<float> out;
        const size_t first = static_cast<size_t>(frame - 1) * soundtest::kBlock;
        for (size_t i = first; i < first + soundtest::kBlock && 2 * i < rec.size(); ++i)
            out.push_back(rec[2 * i]);
        return out;
    }
    // Mean absolute level of the left channel over the block of frame k.
    float Level(int frame) const {
        const std::vector<float> b = Block(frame);
        double sum = 0;
        for (float v : b) sum += std::fabs(v);
        return b.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(b.size()));
    }
    // Left-channel sample at an absolute output frame.
    float SampleAt(size_t outputFrame) const {
        const auto& rec = audio->offline()->recorded();
        return 2 * outputFrame < rec.size() ? rec[2 * outputFrame] : 0.0f;
    }
    // Whether the voice is back on the free list (inactive).
    static bool IsFree(const AudioSample* s) { return s && !s->gameObject()->activeSelf(); }

    std::unique_ptr<engine::AudioSystem> audio;
    SoundManager* manager = nullptr;
    BGMController* bgm = nullptr;
    VolumeController* volume = nullptr;

  private:
    int _events = 0;
};

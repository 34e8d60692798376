/*
 * Registers a builder for each sound's template with the asset catalog, and runs none of them
 * itself. RegisterSoundContent describes an effect as an EffectSpec, Register keeps a copy of it
 * inside a callback, and BuildEvent later turns that copy into an object with an AudioEvent and
 * its layers. Clips are therefore loaded when a template is built, not at registration.
 */
#include "content/sound/SoundContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/Sound/AudioEvent.h"
#include "game/Sound/AudioSample.h"

namespace Content::Sound {

namespace {

using Tavo::Sound::AudioEvent;
using Tavo::Sound::AudioLayer;

// The settings of one effect, as an editor would have set them on its template.
struct EffectSpec {
    // Bare names such as "Touch", which ClipAddress completes. Each name becomes one layer, so an
    // empty list would give an event without layers.
    std::vector<std::string> clips;
    int maxPlaybackCount = 2;
    AudioEvent::PlaybackStyle style = AudioEvent::PlaybackStyle::StealOldest;
    float volume = 1;
    float randomPitch = 0;
    bool randomVolume = false;
    bool noRepeat = false;
    MixerGroupType group = MixerGroupType::SFX;
    bool loop = false;
    float fadeOutTime = 0;
};

engine::GameObject* BuildEvent(std::string_view address, const EffectSpec& spec) {
    // The object is named after the file: ".../Prefabs/Touch.prefab" gives "Touch". Without a
    // slash, rfind gives npos and adding 1 wraps to 0, so the whole address is kept; without a dot
    // nothing is cut off.
    std::string name(address.substr(address.rfind('/') + 1));
    name = name.substr(0, name.find('.'));
    engine::GameObject* go = engine::GameObject::CreateTemplate(name);
    auto* event = go->AddComponent<AudioEvent>();
    event->mixerGroup = spec.group;
    event->maxPlaybackCount = spec.maxPlaybackCount;
    event->style = spec.style;
    event->randomNoRepeat = spec.noRepeat;
    for (const std::string& clip : spec.clips) {
        auto layer = std::make_shared<AudioLayer>();
        layer->clip = engine::Assets::Load<engine::AudioClip>(ClipAddress(clip));
        layer->volume = spec.volume;
        layer->randVolume = spec.randomVolume;
        // The range runs from 80% of the volume up to the volume itself, so the fish chimes at 0.7
        // get 0.56 to 0.7. It is filled in for every event; randVolume carries the choice.
        layer->minRandVolume = spec.volume * 0.8f;
        layer->maxRandVolume = spec.volume;
        layer->randomPitch = spec.randomPitch;
        layer->random = 1;
        layer->loop = spec.loop;
        layer->fadeOutTime = spec.fadeOutTime;
        event->layers.push_back(std::move(layer));
    }
    return go;
}

void Register(std::string_view address, const EffectSpec& spec) {
    // The spec must be captured by value, since the caller's temporary is gone when the builder
    // runs. The address is copied only as a view, so its characters must live as long as the
    // registration; the constants passed below do.
    engine::Assets::RegisterTemplate(std::string(address),
                                     [address, spec] { return BuildEvent(address, spec); });
}

}  // namespace

std::string ClipAddress(std::string_view name) {
    // Every clip ships as Ogg Vorbis (content/CMakeLists.txt lists each file).
    return "Assets/01BuiltInAssets/Sound/Clips/" + std::string(name) + ".ogg";
}

void RegisterSoundContent() {
    using Style = AudioEvent::PlaybackStyle;
    // Fields left out keep the EffectSpec defaults.
    Register(kTouch, {.clips = {"Touch"}, .maxPlaybackCount = 4, .volume = 0.8f, .randomPitch = 0.08f});
    Register(kButtonDown, {.clips = {"ButtonDown"}, .volume = 0.8f});
    Register(kButtonClick, {.clips = {"ButtonClick"}, .volume = 0.9f});
    Register(kCardDraw, {.clips = {"CardDraw"}, .volume = 0.9f});
    Register(kCardFlip, {.clips = {"CardFlip"}, .maxPlaybackCount = 3, .volume = 0.8f, .randomPitch = 0.06f});
    // Fish land in quick bursts: three chimes taken in turn, never the same twice running.
    Register(kFishGain, {.clips = {"FishGain1", "FishGain2", "FishGain3"},
                         .maxPlaybackCount = 6,
                         .volume = 0.7f,
                         .randomVolume = true,
                         .noRepeat = true});
    Register(kGauge, {.clips = {"Gauge"}, .maxPlaybackCount = 1, .volume = 0.7f});
    Register(kCatSummon, {.clips = {"CatSummon"}, .maxPlaybackCount = 1});
    Register(kWin, {.clips = {"Win"}, .maxPlaybackCount = 1});
    Register(kScreenOpen,
             {.clips = {"ScreenOpen"}, .maxPlaybackCount = 2, .style = Style::StealOldest, .volume = 0.7f});
    // One looping piece; a replay (a device change) takes the place of the old voice.
    Register(kBGM, {.clips = {"BGM"},
                    .maxPlaybackCount = 1,
                    .volume = 0.8f,
                    .group = MixerGroupType::BGM,
                    .loop = true,
                    .fadeOutTime = 1.0f});

    // A bare voice without clip or settings; the boot scene hands its AudioSample to the sound
    // manager as baseSample.
    engine::Assets::RegisterTemplate(std::string(kAudioSample), [] {
        engine::GameObject* go = engine::GameObject::CreateTemplate("AudioSample");
        go->AddComponent<Tavo::Sound::AudioSample>();
        return go;
    });
}

}  // namespace Content::Sound

// The sound manager: its pool (pre-created, growing, reused oldest-returned
// first), one container per template whatever the target, the oldest and
// lowest-priority steals, stopping everything, releasing events while their
// voices fade, and bare clips.
#include <gtest/gtest.h>

#include "SoundTestEnv.h"
#include "engine/core/Destroy.h"

namespace {

using namespace soundtest;

// Tests how the sound manager hands out, steals and takes back voices. A play takes the voice at
// the front of the free list and files it under its layer, and a despawn puts it at the back of
// that list. Each template gets one container and one instance with its own layers, so the tests
// look up layers through Instance. Bare clips use the same pool but are counted separately. Stops
// may leave a voice fading, so the tests step frames until it is free.
class SoundManagerTest : public SoundTestEnv {};

class DefaultPoolTest : public SoundTestEnv {
  protected:
    // Sets the size of the pool made at the start; the tests on the plain fixture count eight
    // voices instead.
    int StartSamples() const override { return 50; }
};

TEST_F(DefaultPoolTest, TheFiftyFirstVoiceGrowsThePoolWhichNeverShrinks) {
    EXPECT_EQ(manager->FreeSampleCount(), 50u);
    EXPECT_EQ(manager->samplePivot->GetChild(49)->gameObject()->name, "AudioSample49");
    // Kept very quiet because all the voices sound together: 51 * 0.01 is 0.51, still below full
    // scale.
    auto layer = Layer(Constant(0.5f, 0.01f));
    AudioEvent* prefab = Event({layer}, 100);
    std::vector<AudioSample*> voices;
    voices.reserve(51);
    // Names count from zero, so the last voice made in advance is AudioSample49 and the one added
    // for the 51st play is AudioSample50.
    for (int i = 0; i < 51; ++i) voices.push_back(Play(prefab));
    EXPECT_EQ(voices.back()->gameObject()->name, "AudioSample50");
    EXPECT_EQ(manager->FreeSampleCount(), 0u);
    EXPECT_EQ(manager->PlayingSampleCount(Instance(prefab)->layers[0]), 51u);
    // The added voice joins the free list like the others, so 51 are free in the end, not 50.
    EXPECT_TRUE(RunUntil([&] { return manager->FreeSampleCount() == 51u; }, 60));
    EXPECT_EQ(manager->CreatedSampleCount(), 51u);
    EXPECT_EQ(manager->PlayingLayerCount(), 0u) << "a layer leaves the map with its last voice";
}

TEST_F(SoundManagerTest, DespawnedVoicesAreReusedOldestReturnedFirst) {
    AudioEvent* prefab = Event({Layer(Constant(2.0f))});
    AudioSample* a = Play(prefab);
    AudioSample* b = Play(prefab);
    Frames(1);
    b->Despawn();
    a->Despawn();
    // The free list was [2..7]; b then a went to its end.
    std::vector<AudioSample*> next;
    next.reserve(8);
    // The six untouched voices come out first, as next[0] to next[5], which puts the two returned
    // ones at 6 and 7 in the order they came back.
    for (int i = 0; i < 8; ++i) next.push_back(Play(prefab));
    EXPECT_EQ(next[6], b);
    EXPECT_EQ(next[7], a);
    EXPECT_EQ(manager->CreatedSampleCount(), 8u) << "no voice made while free ones were left";
}

TEST_F(SoundManagerTest, OneContainerPerTemplateWhateverTheTarget) {
    AudioEvent* prefab = Event({Layer(Constant(2.0f))});
    prefab->is3D = true;
    engine::GameObject* cat = engine::GameObject::Create("Cat");
    engine::GameObject* dog = engine::GameObject::Create("Dog");
    auto first = manager->PlayEvent(prefab, cat->transform());
    auto second = manager->PlayEvent(prefab, dog->transform());
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager->EventCount(), 1u);
    EXPECT_EQ(second->target.Get(), dog->transform());
    Frames(1);

    // The container remembers only the latest target, now the dog, so a stop that names the cat
    // leaves everything playing.
    manager->StopEvent(prefab, cat->transform());
    EXPECT_TRUE(manager->IsPlayingEvent(prefab, dog->transform())) << "the last play was for another target";
    EXPECT_FALSE(manager->IsPlayingEvent(prefab, cat->transform()));

    // Stops the voice started for the cat as well, since both belong to the one container.
    manager->StopEvent(prefab, dog->transform());
    EXPECT_FALSE(Instance(prefab)->IsPlaying());
    EXPECT_EQ(second->target.Get(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return manager->PlayingLayerCount() == 0; }, 30)) << "both voices stopped";

    // A target destroyed since reads as none, and any stop applies.
    manager->PlayEvent(prefab, cat->transform());
    // The container's target is the cat again at this point. Once it is destroyed there is no
    // target left to differ from, so even a stop naming the dog takes effect.
    engine::Destroy(cat);
    Frames(1);
    manager->StopEvent(prefab, dog->transform());
    EXPECT_FALSE(Instance(prefab)->IsPlaying());
}

TEST_F(SoundManagerTest, StealsTakeTheOldestAndTheLowestPriorityNumber) {
    auto clip = Constant(2.0f);
    // Both layers share one clip, so the results depend on which layer a voice was played for and
    // not on its sound.
    AudioEvent* prefab = Event({Layer(clip), Layer(clip)});
    AudioEvent* instance = Instance(prefab);
    const auto& layers = instance->layers;
    // Same start time: the tie stays with the earlier layer.
    AudioSample* onSecond = manager->PlaySample(layers[1], 128, MixerGroupType::SFX, nullptr, 50);
    AudioSample* onFirst = manager->PlaySample(layers[0], 128, MixerGroupType::SFX, nullptr, 50);
    // Moves the clock on so that the next voice has a strictly later start time than the first
    // two.
    Frames(1);
    AudioSample* later = manager->PlaySample(layers[1], 128, MixerGroupType::SFX, nullptr, 50);
    // Both candidates started in the same frame. The one on layers[0] goes first although it was
    // played second.
    manager->StopOldestSample(layers);
    EXPECT_TRUE(IsFree(onFirst));
    EXPECT_FALSE(IsFree(onSecond));
    manager->StopOldestSample(layers);
    EXPECT_TRUE(IsFree(onSecond));
    EXPECT_FALSE(IsFree(later));

    // 64 is lower than the 128 of the voice still playing, so this one is taken even though it is
    // the newer of the two.
    AudioSample* high = manager->PlaySample(layers[0], 64, MixerGroupType::SFX, nullptr, 50);
    manager->StopLowestPrioritySample();
    EXPECT_TRUE(IsFree(high));
    EXPECT_FALSE(IsFree(later));
    EXPECT_EQ(manager->GetTargetSample(layers[1]), later);
    EXPECT_EQ(manager->GetTargetSample(layers[0]), nullptr);
}

TEST_F(SoundManagerTest, StopAllEmptiesTheListsAtOnceAndVoicesComeBackAfterTheirFades) {
    auto layer = Layer(Constant(3.0f));
    layer->fadeOutTime = 0.5f;
    AudioEvent* prefab = Event({layer});
    AudioSample* a = Play(prefab);
    AudioSample* b = Play(prefab);
    manager->PlayClip(Constant(3.0f), 1);
    // Stopped in their start frame, the voices would be freed at once and no fade would be seen.
    Frames(2);
    manager->StopAllSamples();
    EXPECT_EQ(manager->PlayingLayerCount(), 0u);
    EXPECT_EQ(manager->PlayingClipCount(), 0u);
    EXPECT_FALSE(IsFree(a)) << "still fading";
    // Three of the eight voices were in use; the clip's voice has no fade and returns, while a and
    // b are still out.
    EXPECT_EQ(manager->FreeSampleCount(), 6u) << "the clip voice went back at once";
    EXPECT_TRUE(RunUntil([&] { return IsFree(a) && IsFree(b); }, 60));
    EXPECT_EQ(manager->FreeSampleCount(), 8u);
}

TEST_F(SoundManagerTest, ReleasingEventsCutsTheirFadingVoicesFirst) {
    auto layer = Layer(Constant(3.0f));
    // Far longer than the two frames run before the release, so a voice that is free right after
    // it was cut and did not finish its fade.
    layer->fadeOutTime = 2.0f;
    AudioEvent* prefab = Event({layer});
    AudioSample* voice = Play(prefab);
    // The instance and the played layer are fetched first, because the release drops the container
    // they are reached through.
    AudioEvent* instance = Instance(prefab);
    const AudioLayerPtr played = voice->CurPlayedLayer();
    Frames(2);
    manager->ReleaseAudioEvents();
    EXPECT_TRUE(IsFree(voice)) << "not left fading with the layer of a destroyed instance";
    EXPECT_EQ(played->playingSamples, 0);
    EXPECT_EQ(manager->EventCount(), 0u);
    EXPECT_TRUE(instance->isDestroyed());
    Frames(3);
    EXPECT_NE(Play(prefab), nullptr) << "a later play makes a new instance";
    EXPECT_EQ(manager->EventCount(), 1u);
}

TEST_F(SoundManagerTest, BareClipsPlayThroughEffectsAndDespawnAtTheirEnd) {
    manager->PlayClip(Constant(0.5f, 0.4f), 0.5f);
    EXPECT_EQ(manager->PlayingClipCount(), 1u);
    const int start = Frame();
    Frames(10);
    // The clip's level times the play volume: 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(Level(start + 5), 0.2f, 0.002f);
    // -80 dB is a factor of 0.0001, which brings 0.2 down to 0.00002, under the limit checked
    // below.
    audio->mixer().SetFloat("SFXVolume", -80);
    Frames(3);
    EXPECT_LT(Level(start + 13), 0.0001f) << "through the effects group";
    EXPECT_TRUE(RunUntil([&] { return manager->PlayingClipCount() == 0; }, 30));
    // 0.5 s is 30 frames. Unlike an event's voice, this one has no extra 0.1 s before it returns.
    EXPECT_NEAR(Frame() - start, 30, 1) << "despawned at the clip's end, no fade";
}

}  // namespace

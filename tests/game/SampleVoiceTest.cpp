// One voice's timeline on the offline output: fades and the despawn after
// them, a stop in the start frame, pitch, delayed starts, fade-ins, following
// a target, the container's volume ratio and looping layers.
#include <gtest/gtest.h>

#include "SoundTestEnv.h"

namespace {

using namespace soundtest;

// Follows single voices through time by rendering to the offline output and reading the samples
// back. A test builds a layer and an event template, notes the current frame, plays, steps frames,
// and then checks both the voice's state and the level of the block rendered at a given frame.
// Frames run at 60 a second, so block start + 60 is the sound one second in. A finished voice
// stops sounding first and returns to the pool slightly later, which is why the tests check
// silence and IsFree separately.
class SampleVoiceTest : public SoundTestEnv {};

struct FadeCase {
    // May be longer than the clip; the fade then starts at once, keeps its own pace and is cut off
    // by the clip's end.
    float fadeOutTime;
    float levelAt1s;   // what the block of second 1.0 sounds like
    float levelAt175;  // and of second 1.75
};

// A 2 s clip of level 0.5 started between frames F and F+1 sounds from the
// first sample of block F+1. Its stop timer fires at 2 − min(fade, 2) seconds;
// the voice despawns 0.1 s after the fade or the clip ends, at 2.1 s.
TEST_F(SampleVoiceTest, FadeOutTimingAndTheDespawnAfterIt) {
    // The half-second fade gives 0.5 * 14/30, about 0.233, at 1.75 s. The five-second one gives
    // 0.4 and then 0.325, and would still be at 0.3 when the 2 s clip runs out.
    const FadeCase cases[] = {
        {0.5f, 0.5f, 0.5f * (1 - 16.0f / 30)},  // fade from 1.5 s: 16 of its 30 steps done at 1.75 s
        {5.0f, 0.5f * (1 - 60.0f / 300),
         0.5f * (1 - 105.0f / 300)},  // capped: fades from the start, 5 s pace
        {0.0f, 0.5f, 0.5f},           // no fade: stop at the clip's end
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.fadeOutTime);
        auto layer = Layer(Constant(2.0f));
        layer->fadeOutTime = c.fadeOutTime;
        AudioEvent* prefab = Event({layer});
        // Read before Play takes a voice, so the comparison after the despawn shows that the voice
        // really went back.
        const size_t freeBefore = manager->FreeSampleCount();
        const int start = Frame();
        AudioSample* voice = Play(prefab);
        ASSERT_NE(voice, nullptr);
        // Fetched while the voice is playing, because the layer's counters are checked after the
        // voice has let go of it.
        const AudioLayerPtr played = voice->CurPlayedLayer();
        EXPECT_EQ(played->playingSamples, 1);

        int despawned = -1;
        // Records the first frame on which the voice is free. The expected frame is 2.1 * 60 =
        // 126; if the voice is not free within 140, the value stays -1 and the check below fails.
        for (int k = 1; k <= 140 && despawned < 0; ++k) {
            Frames(1);
            if (IsFree(voice)) despawned = k;
        }
        EXPECT_NEAR(despawned, 126, 1) << "0.1 s after 2.0 s";
        EXPECT_EQ(played->playingSamples, 0);
        EXPECT_EQ(manager->PlayingSampleCount(played), 0u);
        EXPECT_EQ(manager->FreeSampleCount(), freeBefore);

        EXPECT_NEAR(Level(start + 60), c.levelAt1s, 0.015f);
        // 105 / 60 is 1.75 s. Block 122 further down lies two past the clip's last one, 2 * 60 =
        // 120.
        EXPECT_NEAR(Level(start + 105), c.levelAt175, 0.015f);
        EXPECT_LT(Level(start + 122), 0.001f) << "the clip has ended";
    }
}

TEST_F(SampleVoiceTest, StopInTheStartFrameDespawnsAtOnce) {
    auto layer = Layer(Constant(1.0f));
    layer->fadeOutTime = 0.5f;
    AudioEvent* prefab = Event({layer});
    const int start = Frame();
    AudioSample* voice = Play(prefab);
    const AudioLayerPtr played = voice->CurPlayedLayer();
    // No frame has passed since Play, so the stop skips the layer's half-second fade and frees the
    // voice within the call.
    manager->StopEvent(prefab, nullptr);
    EXPECT_TRUE(IsFree(voice));
    EXPECT_EQ(played->playingSamples, 0);
    EXPECT_EQ(voice->playStartTime, AudioSample::kDespawnedTime);
    Frames(2);
    // The mixer still closes the voice with its 10 ms release, and then nothing.
    const std::vector<float> block = Block(start + 1);
    // The first releaseFrames() values are skipped because the release may still sound there; from
    // then on the block must be exactly zero.
    for (size_t i = static_cast<size_t>(audio->mixer().releaseFrames()); i < block.size(); ++i) {
        ASSERT_EQ(block[i], 0.0f) << i;
    }

    // One frame later the same stop fades instead.
    voice = Play(prefab);
    // This single frame makes the difference: the voice has left its start frame, so the stop now
    // runs the 0.5 s fade and the 0.1 s tail, 36 frames in all.
    Frames(1);
    manager->StopEvent(prefab, nullptr);
    EXPECT_FALSE(IsFree(voice));
    EXPECT_TRUE(RunUntil([&] { return IsFree(voice); }, 60));
}

TEST_F(SampleVoiceTest, PitchPlaysFasterButTheStopTimerKeepsTheClipLength) {
    auto layer = Layer(Constant(1.0f));
    layer->pitch = 2;
    AudioEvent* prefab = Event({layer});
    const int start = Frame();
    AudioSample* voice = Play(prefab);
    EXPECT_FLOAT_EQ(voice->Source()->pitch(), 2.0f);
    Frames(40);
    EXPECT_FALSE(voice->IsPlaying()) << "half a second of sound";
    EXPECT_FALSE(IsFree(voice));
    EXPECT_GT(Level(start + 29), 0.4f);
    EXPECT_LT(Level(start + 32), 0.001f);
    EXPECT_TRUE(RunUntil([&] { return IsFree(voice); }, 40));
    EXPECT_NEAR(Frame() - start, 66, 1) << "1 s clip length + 0.1 s";

    // A random pitch is pitch + uniform [0, randomPitch], drawn from the engine's generator.
    Instance(prefab)->layers[0]->randomPitch = 0.5f;  // the instance plays its own copy of the layers
    engine::Random::InitState(7);
    const float expected = 2 + engine::Random::ForSound().Range(0.0f, 0.5f);
    engine::Random::InitState(7);
    AudioSample* randomVoice = Play(prefab);
    EXPECT_FLOAT_EQ(randomVoice->Source()->pitch(), expected);
}

TEST_F(SampleVoiceTest, DelayedStartsSoundAfterTheirDelay) {
    struct DelayCase {
        bool random;
        float delay;
    };
    engine::Random::InitState(99);
    const float drawn =
        engine::Random::ForSound().Range(0.1f, 0.3f);  // the sound draws from its own sequence
    for (const DelayCase c : {DelayCase{false, 0.25f}, DelayCase{true, drawn}}) {
        SCOPED_TRACE(c.random);
        auto layer = Layer(Constant(0.5f));
        layer->triggerDelay = 0.25f;
        layer->randDelay = c.random;
        layer->minTriggerDelay = 0.1f;
        layer->maxTriggerDelay = 0.3f;
        AudioEvent* prefab = Event({layer});
        engine::Random::InitState(99);
        audio->offline()->ClearRecorded();
        const size_t recordedFrom = static_cast<size_t>(Frame()) * kBlock;
        AudioSample* voice = Play(prefab);
        EXPECT_FLOAT_EQ(voice->Duration(), c.delay + 0.5f);
        Frames(5);
        EXPECT_TRUE(voice->IsPlaying()) << "playing through the delay";
        EXPECT_TRUE(RunUntil([&] { return IsFree(voice); }, 120));
        const auto& rec = audio->offline()->recorded();
        size_t first = 0;
        while (2 * first < rec.size() && rec[2 * first] == 0.0f) ++first;
        const double startsAt = static_cast<double>(first) / kRate;
        EXPECT_NEAR(startsAt, c.delay, 1.0 / kRate + 1e-6) << "from " << recordedFrom;
    }
}

TEST_F(SampleVoiceTest, FadeInWaitsOutTheDelayAndEndsAtTheLayerVolume) {
    auto layer = Layer(Constant(3.0f));
    layer->triggerDelay = 0.25f;
    layer->fadeInTime = 0.5f;
    layer->volume = 0.9f;
    // The drawn range, 0.2 to 0.4, is kept well away from the volume of 0.9 so that the last check
    // can tell which of them the fade ends on.
    layer->randVolume = true;
    layer->minRandVolume = 0.2f;
    layer->maxRandVolume = 0.4f;
    AudioEvent* prefab = Event({layer});
    prefab->is3D = true;
    engine::GameObject* cat = engine::GameObject::Create("Cat");
    cat->transform()->SetPosition({3, 4, 0});

    AudioSample* voice = manager->PlayEvent(prefab, cat->transform())->Sampler();
    EXPECT_EQ(voice->CurVolume(), 0.0f) << "silent from the start";
    EXPECT_FLOAT_EQ(voice->Source()->spatialBlend(), 1.0f);
    cat->transform()->SetPosition({10, 0, 0});
    Frames(12);  // 0.2 s: still in the delay
    EXPECT_EQ(voice->CurVolume(), 0.0f);
    EXPECT_EQ(voice->transform()->position(), engine::Vec3(3, 4, 0)) << "a silent voice does not follow";
    // That makes 18 frames, or 0.3 s, just past the 0.25 s delay. The fade has begun, and the now
    // audible voice catches up with the cat's new position.
    Frames(6);
    EXPECT_GT(voice->CurVolume(), 0.0f);
    EXPECT_EQ(voice->transform()->position(), engine::Vec3(10, 0, 0));
    EXPECT_EQ(voice->Source()->position(), (engine::AudioPosition{10, 0, 0}));
    // At 58 frames the fade is over, since it ends at 0.25 + 0.5 s, which is frame 45.
    Frames(40);
    EXPECT_FLOAT_EQ(voice->CurVolume(), 0.9f) << "the fade rises to volume, not to the drawn value";
}

TEST_F(SampleVoiceTest, TwoDimensionalEventsIgnoreTargetsAndPositionalPlaysAreInSpace) {
    AudioEvent* prefab = Event({Layer(Constant(1.0f))});
    engine::GameObject* cat = engine::GameObject::Create("Cat");
    AudioSample* flat = manager->PlayEvent(prefab, cat->transform())->Sampler();
    EXPECT_EQ(flat->Target(), nullptr);
    EXPECT_FLOAT_EQ(flat->Source()->spatialBlend(), 0.0f);

    // A play at a position is spatial even though the template is not marked 3D.
    AudioSample* placed = manager->PlayEvent(prefab, engine::Vec3(5, 6, 0))->Sampler();
    EXPECT_FLOAT_EQ(placed->Source()->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(placed->Source()->maxDistance(), 50.0f);
    EXPECT_EQ(placed->transform()->position(), engine::Vec3(5, 6, 0));
    EXPECT_EQ(manager->FindEvent(prefab)->target.Get(), nullptr) << "a positional play clears the target";
}

TEST_F(SampleVoiceTest, VolumeRatioSilencesWithoutTouchingTheVoiceVolume) {
    auto layer = Layer(Constant(2.0f));
    layer->volume = 0.8f;
    AudioEvent* prefab = Event({layer});
    const int start = Frame();
    AudioSample* voice = Play(prefab);
    auto container = manager->FindEvent(prefab);
    Frames(5);
    // The ratio acts on the output beside the voice's own volume, so CurVolume stays at 0.8 while
    // the sound goes quiet.
    container->UpdateVolumeRatio(0);
    EXPECT_FLOAT_EQ(voice->CurVolume(), 0.8f);
    Frames(5);
    container->UpdateVolumeRatio(1);
    Frames(5);
    // The expected level is 0.5 * 0.8 = 0.4. The blocks read lie late in each five-frame span:
    // full, silenced, full again.
    EXPECT_NEAR(Level(start + 4), 0.4f, 0.005f);
    EXPECT_LT(Level(start + 9), 0.001f);
    EXPECT_NEAR(Level(start + 15), 0.4f, 0.005f);
}

TEST_F(SampleVoiceTest, LoopingLayersSoundUntilStopped) {
    auto layer = Layer(Constant(0.25f));
    layer->loop = true;
    layer->fadeOutTime = 0.2f;
    AudioEvent* prefab = Event({layer});
    const int start = Frame();
    AudioSample* voice = Play(prefab);
    // 180 frames are 3 s, twelve times the clip's length, so sound at block 170 can only come from
    // looping.
    Frames(180);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(Level(start + 170), 0.5f, 0.005f);
    manager->StopEvent(prefab, nullptr);
    EXPECT_TRUE(RunUntil([&] { return IsFree(voice); }, 60));
    EXPECT_NEAR(Frame() - start, 180 + 12 + 6, 1) << "0.2 s fade, then 0.1 s";
}

}  // namespace

// Sound events: the layer picks (uniform, weighted, no repeat, seeded), the
// play limits with their three policies, misses that start nothing, and the
// event controller's play types.
#include <gtest/gtest.h>

#include <map>

#include "SoundTestEnv.h"
#include "engine/log/Log.h"
#include "game/Sound/AudioEventController.h"

namespace {

using namespace soundtest;

// Adds a way to count layer picks to the sound environment. Events are configured on the prefab,
// while playing state, last layer and weights are read from the instance belonging to it.
class AudioEventTest : public SoundTestEnv {
  protected:
    // Plays the instance n times (each play steals the last voice) and counts the layers started.
    std::map<int, int> Picks(AudioEvent* prefab, int n) {
        AudioEvent* instance = Instance(prefab);
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) {
            Play(prefab);
            // The last layer index stays as it was when a play misses, so a miss would be counted
            // as one more pick of the earlier layer. Use this only with layers that all have a
            // clip.
            ++counts[instance->LastPlayedLayerIndex()];
        }
        return counts;
    }
};

// Opens the weighted draw to the test.
class WeightProbe : public AudioEvent {
  public:
    // Must run before At, because the layers are assigned by hand and their weights are not summed
    // until then. The argument -1 is no layer's index.
    void Build() { _CalcRandomWeight(-1); }
    AudioLayerPtr At(float r) const { return _LayerAtWeight(r); }
};

TEST_F(AudioEventTest, WeightedPicksFollowTheWeightsAndNeverTakeWeightZero) {
    auto clip = Constant(0.1f);
    AudioEvent* prefab = Event({Layer(clip, 1), Layer(clip, 3), Layer(clip, 0)}, 1);
    // The weights 1, 3 and 0 add up to 4, so layer 1 should take 3/4 of the plays.
    EXPECT_FLOAT_EQ(Instance(prefab)->TotalRandomWeight(), 4.0f);
    const auto counts = Picks(prefab, 2000);
    EXPECT_EQ(counts.count(2), 0u);
    // With 2000 draws at 0.75 the standard deviation is about 0.01, so the margin of 0.04 is
    // roughly four of them: wide enough for chance, narrow enough to catch a wrong weight.
    EXPECT_NEAR(counts.at(1) / 2000.0, 0.75, 0.04);
    // The limit of 1 covers the whole event and not each layer, so the voices of both layers are
    // added before the comparison.
    EXPECT_EQ(manager->PlayingSampleCount(Instance(prefab)->layers[1]) +
                  manager->PlayingSampleCount(Instance(prefab)->layers[0]),
              1u)
        << "each play stole the one before";

    engine::Random::InitState(5);
    // The two seeded runs start with a different last layer behind them. That has no influence
    // here because randomNoRepeat is off, so the seed alone decides the counts.
    const auto again = Picks(prefab, 50);
    engine::Random::InitState(5);
    EXPECT_EQ(Picks(prefab, 50), again) << "the same seed gives the same picks";
}

TEST_F(AudioEventTest, AWeightedDrawEqualToTheTotalTakesTheLastWeightedLayer) {
    engine::GameObject* go = engine::GameObject::CreateTemplate("Probe");
    auto* probe = go->AddComponent<WeightProbe>();
    auto clip = Constant(0.1f);
    probe->layers = {Layer(clip, 2), Layer(clip, 1), Layer(clip, 0)};
    probe->Build();
    // Weights 2, 1 and 0 give running totals of 2, 3 and 3. A draw of 0 falls to layer 0. A draw
    // of exactly 2 already belongs to layer 1, so a layer's range excludes its upper end. A draw
    // of 3, the full total, lies past every range and must still give layer 1.
    EXPECT_EQ(probe->At(0.0f), probe->layers[0]);
    EXPECT_EQ(probe->At(2.0f), probe->layers[1]);
    EXPECT_EQ(probe->At(3.0f), probe->layers[1]) << "not nothing, and not the weightless layer";
}

TEST_F(AudioEventTest, ZeroWeightsPickUniformlyAndOneLayerAlwaysPlays) {
    auto clip = Constant(0.1f);
    AudioEvent* uniform = Event({Layer(clip), Layer(clip), Layer(clip)}, 1);
    const auto counts = Picks(uniform, 900);
    // 900 plays over three layers make 300 each, with a standard deviation of about 14, so 60
    // leaves ample room. A layer that was never picked makes `at` throw and fails the test.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts.at(i), 300, 60) << i;

    // Both rules would leave nothing to choose: the only layer has weight 0, and after the first
    // play it is also the last one played. It has to play all 20 times regardless.
    AudioEvent* single = Event({Layer(clip, 0)}, 1);
    single->randomNoRepeat = true;
    EXPECT_EQ(Picks(single, 20), (std::map<int, int>{{0, 20}}));
}

TEST_F(AudioEventTest, NoRepeatNeverTakesTheLastLayerAgain) {
    auto clip = Constant(0.1f);
    struct Case {
        std::vector<float> weights;
    };
    // Covers uniform and weighted draws, each with two layers and with three, since leaving out
    // the last layer has to work in both kinds of draw.
    for (const Case& c : {Case{{0, 0}}, Case{{1, 5}}, Case{{0, 0, 0}}, Case{{1, 2, 3}}}) {
        SCOPED_TRACE(c.weights.size());
        std::vector<AudioLayerPtr> layers;
        for (float w : c.weights) layers.push_back(Layer(clip, w));
        AudioEvent* prefab = Event(layers, 1);
        prefab->randomNoRepeat = true;
        AudioEvent* instance = Instance(prefab);
        // Taken before the first play for the check after the loop. With weights 1 and 5 the total
        // is 6, and it must not stay at 1 or 5 after draws that left one layer out.
        const float total = instance->TotalRandomWeight();
        std::map<int, int> seen;
        int last = -1;
        for (int i = 0; i < 300; ++i) {
            Play(prefab);
            const int index = instance->LastPlayedLayerIndex();
            ASSERT_NE(index, last) << "play " << i;
            // With two layers only the other one remains, so the picks strictly alternate 0, 1, 0,
            // 1 whatever the weights are. The first play has no predecessor and is exempt.
            if (c.weights.size() == 2 && last >= 0) {
                ASSERT_EQ(index, 1 - last);
            }
            last = index;
            ++seen[index];
        }
        EXPECT_EQ(seen.size(), c.weights.size());
        EXPECT_FLOAT_EQ(instance->TotalRandomWeight(), total) << "the plain picks keep their weights";
    }
}

TEST_F(AudioEventTest, MissesStartNothing) {
    engine::LogCapture log;
    AudioEvent* empty = Event({});
    auto container = manager->PlayEvent(empty, static_cast<engine::Transform*>(nullptr));
    // An event without layers still returns a container, only one without a sampler. A null
    // prefab, at the end of this test, returns no container at all.
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Sampler(), nullptr);
    EXPECT_TRUE(log.Contains("has no layers"));

    AudioEvent* silent = Event({Layer(Constant(0.5f)), Layer(nullptr)});
    AudioEvent* instance = Instance(silent);
    instance->layers[0]->random = 0;  // uniform picks over both
    int misses = 0;
    // About half of the 40 picks should hit the layer without a clip, so a run without a miss is
    // next to impossible. The state is read before each play because the voice of an earlier hit
    // may still be sounding, and a miss must leave that voice and the last index alone.
    for (int i = 0; i < 40; ++i) {
        const int before = instance->LastPlayedLayerIndex();
        const bool wasPlaying = instance->IsPlaying();
        if (!Play(silent)) {
            ++misses;
            EXPECT_EQ(instance->LastPlayedLayerIndex(), before);
            EXPECT_EQ(instance->IsPlaying(), wasPlaying);
        }
    }
    EXPECT_GT(misses, 0);
    EXPECT_EQ(manager->PlayEvent(nullptr, static_cast<engine::Transform*>(nullptr)), nullptr);
    // Only the empty and the silent event are counted; the null prefab registered nothing.
    EXPECT_EQ(manager->EventCount(), 2u);
}

TEST_F(AudioEventTest, PlayLimitsAndTheirPolicies) {
    using Style = AudioEvent::PlaybackStyle;
    // Every voice in this test sounds at a level of 0.1, so the level measured at the end tells
    // how many are playing.
    auto clip = Constant(2.0f, 0.1f);

    // Steal the oldest: the first voice goes back at once, without its fade.
    auto fading = Layer(clip);
    fading->fadeOutTime = 1;
    AudioEvent* oldest = Event({fading}, 1, Style::StealOldest);
    AudioSample* first = Play(oldest);
    Frames(3);
    AudioSample* second = Play(oldest);
    // No frame runs between the second play and these checks, so the stolen voice has to be free
    // within the call itself. The new voice is a different sample, and the layer's count is 1 and
    // not 2, so stealing also takes the old voice off the count.
    EXPECT_TRUE(IsFree(first));
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_NE(second, first);
    EXPECT_EQ(Instance(oldest)->layers[0]->playingSamples, 1);

    // Prevent new: nothing starts, the playing voice is untouched.
    AudioEvent* prevent = Event({Layer(clip)}, 1, Style::PreventNew);
    AudioSample* kept = Play(prevent);
    Frames(1);
    EXPECT_EQ(Play(prevent), nullptr);
    EXPECT_FALSE(IsFree(kept));
    EXPECT_TRUE(kept->IsPlaying());

    // Steal the lowest priority number of any event: here the 64 of another event.
    AudioEvent* important = Event({Layer(clip)});
    // Set before the first play of this event. Its voice is the only one in the test whose
    // priority is changed, which makes it the victim when StealLowest searches across events.
    important->priority = 64;
    AudioSample* victim = Play(important);
    AudioEvent* lowest = Event({Layer(clip)}, 1, Style::StealLowest);
    AudioSample* mine = Play(lowest);
    Frames(1);
    AudioSample* next = Play(lowest);
    EXPECT_TRUE(IsFree(victim));
    EXPECT_FALSE(IsFree(mine)) << "over the limit by one: a voice of another event made the room";
    EXPECT_NE(next, nullptr);
    Frames(1);
    // The start is read one frame after the last play, so that all four voices are already
    // sounding. The voices left over from the earlier sections count too: 4 x 0.1 = 0.4. One voice
    // more or less would shift the level by 0.1, far beyond the tolerance of 0.005.
    const int start = Frame();
    Frames(1);
    EXPECT_NEAR(Level(start + 1), 0.1f * 4, 0.005f) << "four voices sound: second, kept, mine, next";
}

TEST_F(AudioEventTest, ControllerPlaysByItsPlayType) {
    AudioEvent* prefab = Event({Layer(Constant(1.0f))});
    prefab->is3D = true;
    auto make = [&](SoundPlayType type, bool enabled) {
        engine::GameObject* go = engine::GameObject::Create("Speaker");
        // The object is inactive while the controller is added and filled in, so prefab, play type
        // and enabled flag are in place before activation. On an active object, OnAwake and
        // OnEnable could act on unset fields.
        go->SetActive(false);
        auto* c = go->AddComponent<Tavo::Sound::AudioEventController>();
        c->soundPrefab = prefab;
        c->playType = type;
        c->onDisableStop = true;
        c->SetEnabled(enabled);
        go->SetActive(true);
        return c;
    };
    AudioEvent* instance = Instance(prefab);
    auto* off = make(SoundPlayType::OnAwake, false);
    EXPECT_FALSE(instance->IsPlaying()) << "a disabled controller does not play at creation";

    auto* onAwake = make(SoundPlayType::OnAwake, true);
    EXPECT_TRUE(manager->IsPlayingEvent(prefab, onAwake->transform()));
    onAwake->gameObject()->SetActive(false);
    // Asking the whole instance is enough here, because no other controller has a voice playing at
    // this point.
    EXPECT_FALSE(instance->IsPlaying()) << "stopped on disable";

    auto* onEnable = make(SoundPlayType::OnEnable, true);
    EXPECT_TRUE(manager->IsPlayingEvent(prefab, onEnable->transform()));
    onEnable->gameObject()->SetActive(false);
    Frames(1);
    onEnable->gameObject()->SetActive(true);
    EXPECT_TRUE(manager->IsPlayingEvent(prefab, onEnable->transform())) << "plays at every enable";

    auto* called = make(SoundPlayType::OnCalled, true);
    // Asks about this speaker's transform and not about the instance, since the voice of onEnable
    // is still playing and would make the instance report true.
    EXPECT_FALSE(manager->IsPlayingEvent(prefab, called->transform()));
    called->Play();
    EXPECT_TRUE(manager->IsPlayingEvent(prefab, called->transform()));
    (void)off;
}

}  // namespace

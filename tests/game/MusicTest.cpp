// The music controller: fades on real time (the time scale at 0 does not stop
// them) at several fade durations, a new piece while one still fades in,
// two-layer music played again when its clip runs out, and the misses.
#include <gtest/gtest.h>

#include <string>

#include "SoundTestEnv.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

namespace {

using namespace soundtest;
using engine::Assets;

// Builds music from constant-valued clips, so the measured output level tells which piece is heard
// and at what volume.
class MusicTest : public SoundTestEnv {
  protected:
    // Registers a music template at address; its layers are built by makeLayers on first load.
    void Music(const std::string& address, const std::function<std::vector<AudioLayerPtr>()>& makeLayers,
               bool noRepeat = false) {
        // Everything is captured by value, because the builder runs on the first load, after Music
        // has returned and its arguments are gone.
        Assets::RegisterTemplate(address, [address, makeLayers, noRepeat] {
            engine::GameObject* go = engine::GameObject::CreateTemplate(address);
            auto* event = go->AddComponent<AudioEvent>();
            event->layers = makeLayers();
            event->mixerGroup = MixerGroupType::BGM;
            event->randomNoRepeat = noRepeat;
            return go;
        });
    }
    void LoopingMusic(const std::string& address, float level) {
        Music(address, [level] {
            auto layer = Layer(Constant(1.0f, level));
            // The one-second clip has to loop, or it would run out in the middle of the longer
            // fades.
            layer->loop = true;
            return std::vector<AudioLayerPtr>{layer};
        });
    }
    std::shared_ptr<EventContainer> Container(const std::string& address) {
        return manager->FindEvent(Assets::LoadTemplate(address)->GetComponent<AudioEvent>());
    }
    // Frames until cond holds (−1 when it never does within max).
    int FramesUntil(const std::function<bool()>& cond, int max) {
        // The condition is tested before each frame, so 0 means it already held and k means it
        // took k frames.
        for (int k = 0; k <= max; ++k) {
            if (cond()) return k;
            Frames(1);
        }
        return -1;
    }
};

TEST_F(MusicTest, FadesRunOnRealTimeAtSeveralDurations) {
    struct Case {
        float fadeDuration;
        int frames;  // of one full fade at 60 frames a second
    };
    LoopingMusic("Test/Music/A", 0.2f);
    LoopingMusic("Test/Music/B", 0.4f);
    engine::Time::SetTimeScale(0);
    Frames(1);
    bool first = true;
    // The fade time is held between 1 and 10 seconds: 0.25 takes 60 frames just as 1 does, and 30
    // takes 600 frames, not 1800.
    for (const Case c : {Case{1, 60}, Case{0.25f, 60}, Case{30, 600}}) {
        SCOPED_TRACE(c.fadeDuration);
        bgm->_fadeDuration = c.fadeDuration;
        bgm->PlayBGM("Test/Music/A");
        auto a = Container("Test/Music/A");
        const int settled = FramesUntil([&] { return !bgm->IsFading(); }, 3000);
        // On later passes B is still playing and fades out before A fades in, so the wait is
        // longer and is not compared with a single fade.
        if (first) {
            EXPECT_NEAR(settled, c.frames, 2) << "nothing to fade out the first time";
        }
        first = false;
        ASSERT_EQ(a->CurVolume(), 1.0f);
        ASSERT_TRUE(a->Sampler()->IsPlaying());

        const int start = Frame();
        bgm->PlayBGM("Test/Music/B");
        auto b = Container("Test/Music/B");
        const int fadeOut = FramesUntil([&] { return a->CurVolume() == 0.0f; }, 2000);
        EXPECT_NEAR(fadeOut, c.frames, 2);
        // Half of A's 0.2 is 0.1. B adds nothing yet, because the new piece starts its fade in
        // only when the old one has reached 0.
        EXPECT_NEAR(Level(start + c.frames / 2), 0.1f, 0.01f) << "half way out";
        const int fadeIn = FramesUntil([&] { return !bgm->IsFading(); }, 2000);
        // Counted from the end of the fade out, so a change between two pieces takes two full
        // fades.
        EXPECT_NEAR(fadeIn, c.frames, 2);
        EXPECT_EQ(bgm->CurrentContainer(), b);
        EXPECT_EQ(b->CurVolume(), 1.0f);
        Frames(2);
        EXPECT_NEAR(Level(Frame()), 0.4f, 0.005f) << "the old piece plays on silently";
        EXPECT_TRUE(a->Sampler()->IsPlaying());
    }
}

TEST_F(MusicTest, ANewPieceWhileOneFadesInFadesOutFromWhereItGot) {
    LoopingMusic("Test/Music/A", 0.2f);
    LoopingMusic("Test/Music/B", 0.2f);
    bgm->PlayBGM("Test/Music/A");
    // 29 of 60 frames bring the volume to about 0.48. The fade out runs at the same speed from
    // there, so it takes about 29 frames and not a whole 60.
    Frames(29);
    auto a = Container("Test/Music/A");
    EXPECT_NEAR(a->CurVolume(), 0.5f, 0.02f);
    bgm->PlayBGM("Test/Music/B");
    EXPECT_NEAR(FramesUntil([&] { return a->CurVolume() == 0.0f; }, 200), 29, 2);

    // An address with no music changes nothing: the fade in goes on.
    engine::LogCapture log;
    // By now A is silent and B is fading in, and that fade must survive the failed request.
    bgm->PlayBGM("Test/Music/Missing");
    EXPECT_TRUE(bgm->IsFading());
    EXPECT_TRUE(log.Contains("Test/Music/Missing"));
}

TEST_F(MusicTest, TwoLayerMusicPlaysAgainWhenItsClipRunsOut) {
    Music(
        "Test/Music/Pair",
        [] {
            return std::vector<AudioLayerPtr>{Layer(Constant(3.0f, 0.2f)), Layer(Constant(3.0f, 0.3f))};
        },
        true);
    const int start = Frame();
    bgm->PlayBGM("Test/Music/Pair");
    auto pair = Container("Test/Music/Pair");
    AudioSample* first = pair->Sampler();
    ASSERT_NE(first, nullptr);
    const int firstLayer = pair->AudioInstance()->LastPlayedLayerIndex();
    // Fade in (1 s), wait the clip's 3 s less 1 s, fade out what is left (1 s), play again.
    const int replay = FramesUntil([&] { return pair->Sampler() != first; }, 400);
    EXPECT_NEAR(replay, 240, 3);
    // With two layers and no repeat, the second pick must be the other layer.
    EXPECT_NE(pair->AudioInstance()->LastPlayedLayerIndex(), firstLayer) << "a new pick, no repeat";
    EXPECT_TRUE(bgm->IsFading());
    // Frame 150 is 2.5 s in, at full volume. The limit of 0.15 lies below both layers' levels, 0.2
    // and 0.3, since either may be picked first. Frame 200 is past the clip's end at frame 180.
    EXPECT_GT(Level(start + 150), 0.15f);
    EXPECT_LT(Level(start + 200), 0.0001f) << "the first clip ended at 3 s";
    Frames(70);
    EXPECT_GT(Level(Frame()), 0.15f) << "the second play fades in";
}

TEST_F(MusicTest, TwoLayerMusicThatStartsNoVoiceEndsItsTask) {
    Music("Test/Music/Silent", [] { return std::vector<AudioLayerPtr>{Layer(nullptr), Layer(nullptr)}; });
    engine::LogCapture log;
    bgm->PlayBGM("Test/Music/Silent");
    // 90 frames outlast a one-second fade. The single log entry shows that the play is not tried
    // again and again.
    Frames(90);
    EXPECT_FALSE(bgm->IsFading());
    EXPECT_EQ(log.Count("started no voice"), 1);
}

TEST_F(MusicTest, FadeOutLeavesTheVoicesPlayingSilently) {
    LoopingMusic("Test/Music/A", 0.2f);
    bgm->PlayBGM("Test/Music/A");
    Frames(70);
    auto a = Container("Test/Music/A");
    bgm->FadeOut();
    // 70 frames are enough for the 60-frame fade with some to spare.
    Frames(70);
    EXPECT_EQ(a->CurVolume(), 0.0f);
    // The controller lets go of the piece once it has faded out, but its voice is not stopped,
    // only turned down to 0.
    EXPECT_EQ(bgm->CurrentContainer(), nullptr);
    EXPECT_TRUE(a->Sampler()->IsPlaying());
    EXPECT_LT(Level(Frame()), 0.0001f);
}

}  // namespace

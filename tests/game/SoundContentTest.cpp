// The sound content: every event template loads, routes to a mixer group and
// points at clips the build synthesised; and the game, run headless, plays its
// music on the audio device (SDL_AUDIODRIVER=dummy) or offline.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "GameTestEnv.h"
#include "content/scenes/GameBoot.h"
#include "content/sound/SoundContent.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/log/Log.h"
#include "game/Sound/AudioEvent.h"
#include "game/Sound/BGMController.h"
#include "game/System/SoundManager.h"

namespace {

// Checks the sound events as data and then boots the whole game to hear its music. LoadEvent turns
// an address into the AudioEvent on its template, or null when no template loads. The content test
// opens the built catalog and registers the clip loader and sound templates before loading. The
// headless tests clear the save, step the game frame by frame until the music's container reaches
// full volume, and then inspect either the log of a run on a device or the samples rendered
// offline.
Tavo::Sound::AudioEvent* LoadEvent(std::string_view address) {
    engine::GameObject* prefab = engine::Assets::LoadTemplate(std::string(address));
    return prefab ? prefab->GetComponent<Tavo::Sound::AudioEvent>() : nullptr;
}

class SoundContentTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        ASSERT_TRUE(engine::Assets::Open(Content::GameBoot::BuildCatalogPath()));
        engine::AudioSystem::RegisterClipLoader();
        Content::Sound::RegisterSoundContent();
    }
    void TearDown() override {
        GameTestEnv::TearDown();
        engine::Assets::Close();
    }
};

TEST_F(SoundContentTest, EveryEventRoutesToAGroupAndPlaysSynthesisedClips) {
    engine::LogCapture log;
    // Keyed by clip pointer, so a clip shared by several layers or events counts once.
    std::set<const engine::AudioClip*> used;
    for (std::string_view address : Content::Sound::kEvents) {
        SCOPED_TRACE(std::string(address));
        Tavo::Sound::AudioEvent* event = LoadEvent(address);
        ASSERT_NE(event, nullptr);
        // The music event is the only one expected in the BGM group; every other address in
        // kEvents has to route to SFX.
        const MixerGroupType expected =
            address == Content::Sound::kBGM ? MixerGroupType::BGM : MixerGroupType::SFX;
        EXPECT_EQ(event->mixerGroup, expected) << "a voice with no group would bypass every volume";
        EXPECT_GE(event->maxPlaybackCount, 1);
        ASSERT_FALSE(event->layers.empty());
        for (const auto& layer : event->layers) {
            ASSERT_NE(layer->clip, nullptr);
            EXPECT_EQ(layer->clip->frequency(), 48000);
            EXPECT_GT(layer->volume, 0.0f);
            used.insert(layer->clip.get());
        }
        EXPECT_EQ(LoadEvent(address), event) << "the same address gives the same template";
    }
    // A new clip that some event plays has to raise this number, and a clip that no event uses any
    // longer lowers the count.
    EXPECT_EQ(used.size(), 13u) << "every synthesised clip is played by some event";
    EXPECT_EQ(log.Count("[Sound]"), 0);

    // The template was already loaded in the loop, where its layer list was asserted not to be
    // empty, so layers[0] can be read.
    Tavo::Sound::AudioEvent* music = LoadEvent(Content::Sound::kBGM);
    EXPECT_TRUE(music->layers[0]->loop);
    const float length = music->layers[0]->clip->length();
    EXPECT_GE(length, 30.0f);
    EXPECT_LE(length, 60.0f);
}

class HeadlessRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The store is closed before its data is deleted, so each test boots without progress left
        // by an earlier one.
        engine::SaveStore::Close();
        engine::SaveStore::DeleteAll();
    }
    // Boots to the Lobby, where the music starts, and runs its fade in.
    void RunToMusic(Content::GameBoot& game) {
        // Polled from the first frame on, when the manager, its controller or the container may
        // not exist yet, so each is checked before use. The comparison is exact: the fade has to
        // land on 1.
        auto music = [] {
            auto* manager = SoundManager::Instance();
            auto* bgm = manager ? manager->bgmController.Get() : nullptr;
            return bgm && bgm->CurrentContainer() && bgm->CurrentContainer()->CurVolume() == 1.0f;
        };
        // Gives the boot and the fade at most 900 frames, 15 s of game time, and leaves the loop
        // as soon as the music is at full volume.
        for (int i = 0; i < 900 && !music(); ++i) game.Engine().Frame();
        ASSERT_TRUE(music());
        // Half a second more at full volume, so the end of an offline recording holds music that
        // is no longer fading in.
        for (int i = 0; i < 30; ++i) game.Engine().Frame();
    }
};

TEST_F(HeadlessRunTest, TheGamePlaysOnTheDummyDeviceWithoutError) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound card, when the environment names one, is fine too
    engine::LogCapture log;
    {
        // The inner scope destroys the game before the log is read, so errors logged during
        // shutdown are checked too.
        Content::GameBoot game(1.0 / 60.0);
        ASSERT_NE(game.Audio().device(), nullptr) << "an audio device opens";
        RunToMusic(game);
        auto container = SoundManager::Instance()->bgmController->CurrentContainer();
        ASSERT_NE(container->Sampler(), nullptr);
        EXPECT_TRUE(container->Sampler()->IsPlaying());
        // Still the starting size of the pool: reaching the Lobby and its music did not make it
        // grow.
        EXPECT_EQ(SoundManager::Instance()->CreatedSampleCount(), 50u);
    }
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::Error) {
            EXPECT_EQ(line.text.find("[Audio]"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("[Sound]"), std::string::npos) << line.text;
        }
    }
}

TEST_F(HeadlessRunTest, OfflineTheMusicIsRenderedInStepWithFrames) {
    Content::GameBoot game(1.0 / 60.0, Content::GameBoot::BuildCatalogPath(),
                           engine::AudioSystem::Output::Offline);
    ASSERT_NE(game.Audio().offline(), nullptr);
    // Switched on before the first frame, which the size check below relies on to match the frame
    // count.
    game.Audio().offline()->SetRecording(true);
    RunToMusic(game);
    const auto& rec = game.Audio().offline()->recorded();
    // Each frame renders 48000 / 60 = 800 sample frames of two channels, so 100 frames would give
    // 160000 values.
    EXPECT_EQ(rec.size(), static_cast<size_t>(engine::Time::frameCount()) * 800 * 2);
    float peak = 0;
    // Looks at the last 4800 sample frames, 0.1 s or six game frames, which lie within the extra
    // half second run after the fade.
    for (size_t i = rec.size() - size_t{2} * 4800; i < rec.size(); ++i)
        peak = std::max(peak, std::fabs(rec[i]));
    EXPECT_GT(peak, 0.05f) << "the music is heard";
    EXPECT_LE(peak, 1.0f);
}

}  // namespace

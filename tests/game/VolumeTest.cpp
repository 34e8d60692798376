// The mixer volumes: saved linear volumes restored at start and written in dB,
// what that does to what is heard, the groups voices play through, and a
// change of output device (simulated, and through the app shell's events to
// the SDL backend on the dummy driver).
#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundTestEnv.h"
#include "engine/app/AudioDeviceEvents.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"

namespace {

using namespace soundtest;

// Follows a volume through three places: the linear value in SaveStore, the decibels in the mixer,
// read by Param, and the level of the rendered output. Param begins at 1234, which no test
// expects, so a read that leaves value untouched shows up as a failure. The fixture's Restart adds
// a second VolumeController whose Init has to restore the saved volumes. Device changes come from
// the simulated backend or from AudioDeviceEvents, and take effect only when a frame runs.
float Param(const char* name) {
    float value = 1234;
    engine::AudioSystem::Current()->mixer().GetFloat(name, value);
    return value;
}

class VolumeTest : public SoundTestEnv {
  protected:
    // A new manager, whose start restores the saved volumes.
    void Restart() {
        engine::AudioMixer& mixer = audio->mixer();
        // Without clearing, a value set by an earlier controller or case could pass for one that
        // Init restored.
        mixer.ClearFloat("BGMVolume");
        mixer.ClearFloat("SFXVolume");
        engine::GameObject* go = engine::GameObject::Create("Volumes");
        restored = go->AddComponent<VolumeController>();
        restored->Init();
    }
    VolumeController* restored = nullptr;
};

TEST_F(VolumeTest, SavedVolumesAreRestoredInDecibels) {
    struct Case {
        bool saved;
        float linear;
        float dB;
    };
    // Decibels are 20 times the base-10 logarithm of the linear value, so 0.5 gives -6.0206 and 1
    // gives 0. Zero has no logarithm and is held at -80. With nothing saved, the volume reads as
    // 1.
    for (const Case c : {Case{true, 0.5f, -6.0206f}, Case{true, 0.0f, -80.0f}, Case{true, 1.0f, 0.0f},
                         Case{false, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.linear);
        engine::SaveStore::DeleteAll();
        if (c.saved) {
            engine::SaveStore::SetFloat("BGMVolume", c.linear);
            engine::SaveStore::SetFloat("SFXVolume", c.linear);
        }
        Restart();
        EXPECT_FLOAT_EQ(restored->BGMVolume(), c.linear);
        EXPECT_NEAR(Param("BGMVolume"), c.dB, 0.001f);
        EXPECT_NEAR(Param("SFXVolume"), c.dB, 0.001f);
        EXPECT_EQ(engine::SaveStore::HasKey("BGMVolume"), c.saved) << "a missing key stays missing";
    }
}

TEST_F(VolumeTest, SettersSaveAndTheOutputFollows) {
    auto music = Layer(Constant(2.0f, 0.4f));
    AudioEvent* song = Event({music});
    song->mixerGroup = MixerGroupType::BGM;
    // No mixer group is set here, and the expected level shows that such an event follows the SFX
    // volume.
    AudioEvent* effect = Event({Layer(Constant(2.0f, 0.2f))});
    volume->SetBGMVolume(0.5f);
    volume->SetSFXVolume(0.25f);
    EXPECT_FLOAT_EQ(engine::SaveStore::GetFloat("BGMVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(engine::SaveStore::GetFloat("SFXVolume", -1), 0.25f);
    // Taken before the voices start, so start + 4 and start + 9 are the last frames of the two
    // batches of five, each rendered after the volume change it measures.
    const int start = Frame();
    Play(song);
    Play(effect);
    Frames(5);
    // The music gives 0.4 * 0.5 = 0.2 and the effect 0.2 * 0.25 = 0.05, together 0.25; halving the
    // master below brings that to 0.125.
    EXPECT_NEAR(Level(start + 4), 0.4f * 0.5f + 0.2f * 0.25f, 0.002f);
    volume->SetMasterVolume(0.5f);
    // Unlike the other two, the master volume is not kept in the save.
    EXPECT_FALSE(engine::SaveStore::HasKey("MasterVolume"));
    Frames(5);
    EXPECT_NEAR(Level(start + 9), (0.4f * 0.5f + 0.2f * 0.25f) * 0.5f, 0.002f);
    // Muting writes 0 over the saved 0.25, so the store no longer holds the earlier volume.
    volume->MuteSFX(true);
    EXPECT_FLOAT_EQ(engine::SaveStore::GetFloat("SFXVolume", -1), 0.0f);
}

TEST_F(VolumeTest, VoicesPlayThroughTheGroupNamedAfterTheirType) {
    engine::AudioMixer& mixer = audio->mixer();
    EXPECT_EQ(volume->GetAudioMixerGroup(MixerGroupType::BGM), mixer.FindGroup("BGM"));
    EXPECT_EQ(volume->GetAudioMixerGroup(MixerGroupType::SFX), mixer.FindGroup("SFX"));
    EXPECT_FALSE(volume->GetAudioMixerGroup(MixerGroupType::None).isValid());
    AudioEvent* song = Event({Layer(Constant(1.0f))});
    song->mixerGroup = MixerGroupType::BGM;
    EXPECT_EQ(Play(song)->Source()->outputGroup(), mixer.FindGroup("BGM"));
}

TEST_F(VolumeTest, ADeviceChangePutsTheVolumesBackAndRestartsTheMusic) {
    // Stands in for the prefab that PlayBGM loads. The layer loops so that the tone keeps sounding
    // through the hundreds of frames run below.
    engine::Assets::RegisterTemplate("Assets/01BuiltInAssets/Sound/Prefabs/BGM.prefab", [] {
        engine::GameObject* go = engine::GameObject::CreateTemplate("BGM");
        auto* event = go->AddComponent<AudioEvent>();
        auto layer = Layer(Constant(1.0f, 0.3f));
        layer->loop = true;
        event->layers = {layer};
        event->mixerGroup = MixerGroupType::BGM;
        return go;
    });
    volume->SetBGMVolume(0.5f);
    manager->PlayBGM();
    // The fade of the first play must be over, or the fade seen later could not be put down to the
    // device change.
    Frames(70);
    ASSERT_FALSE(bgm->IsFading());
    // Written straight to the mixer, past the controller, so the saved 0.5 stays as it was.
    // Finding 0 and -6.0206 afterwards shows that the volumes were really put back.
    audio->mixer().SetFloat("MasterVolume", -20);
    audio->mixer().SetFloat("BGMVolume", -40);

    engine::LogCapture log;
    audio->backend().SimulateDeviceChange(true);
    EXPECT_FALSE(log.Contains("OnResetVolume")) << "delivered at the next frame start, not at once";
    Frames(1);
    EXPECT_TRUE(log.Contains("[Audio] OnResetVolume : True"));
    EXPECT_FLOAT_EQ(Param("MasterVolume"), 0.0f);
    EXPECT_NEAR(Param("BGMVolume"), -6.0206f, 0.001f);
    EXPECT_TRUE(bgm->IsFading()) << "the music fades out and in again";
    EXPECT_LT(bgm->CurrentContainer()->CurVolume(), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return !bgm->IsFading(); }, 200));
    EXPECT_EQ(manager->PlayingSampleCount(bgm->CurrentContainer()->AudioInstance()->layers[0]), 1u)
        << "the replay took the old voice's place";

    audio->backend().SimulateDeviceChange(false);
    Frames(1);
    EXPECT_TRUE(log.Contains("[Audio] OnResetVolume : False"));
}

// The app shell's device events reach the SDL backend and come back as a
// device change on the main thread. Needs an audio device (SDL_AUDIODRIVER=dummy).
TEST(AudioSystemDeviceTest, ShellDeviceEventsReachTheSdlBackend) {
    // The last argument 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Engine engine;
    engine::AudioSystem audio(engine::AudioSystem::Options{.output = engine::AudioSystem::Output::Auto});
    if (!audio.device()) GTEST_SKIP() << "no audio device here";
    int changes = 0;
    // Counts only notifications whose flag is true.
    audio.backend().SubscribeDeviceChange([&](bool changed) { changes += changed ? 1 : 0; });
    engine::AudioDeviceEvents::Dispatch(
        {.added = true, .capture = false, .device = 1, .timestampMs = audio.device()->openedAtMs() - 1});
    // The frame is run before the check, so an event wrongly let through would have been delivered
    // and counted by then.
    engine.Frame();
    EXPECT_EQ(changes, 0) << "a device that was there before ours opened is no change";
    // Stamped 500 ms after our device opened, so its age no longer rules it out and only the
    // capture flag can.
    engine::AudioDeviceEvents::Dispatch(
        {.added = true, .capture = true, .device = 2, .timestampMs = audio.device()->openedAtMs() + 500});
    engine.Frame();
    EXPECT_EQ(changes, 0) << "recording devices are ignored";
    // Differs from the last event in being a playback device, so neither reason for ignoring it
    // applies.
    engine::AudioDeviceEvents::Dispatch(
        {.added = true, .capture = false, .device = 3, .timestampMs = audio.device()->openedAtMs() + 500});
    EXPECT_EQ(changes, 0) << "only on the main thread's pump";
    engine.Frame();
    EXPECT_EQ(changes, 1);
}

}  // namespace

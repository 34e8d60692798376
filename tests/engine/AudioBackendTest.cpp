/*
 * Drives two audio outputs: an offline one that renders when a test calls Advance, and an SDL
 * device whose own thread pulls frames from the mixer. Offline, mixer time can be compared to the
 * exact frame; with SDL it moves by itself, so those tests poll with a deadline. Device changes
 * are queued first and reach subscribers when the queue is pumped. The SDL tests declare the mixer
 * ahead of the device, so that the device is destroyed first and its thread has a mixer for as
 * long as it runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/AudioTestSupport.h"
#include "engine/audio/AudioDevice.h"

namespace {

using namespace std::chrono_literals;

// At 48000 Hz a step of 1/60 s is 800 frames and at 44100 Hz it is 735, but 1.0 / 60 is not exact
// in binary. Cutting each product down to whole frames could lose one per step, so the remainder
// has to carry over for 600 steps to give exactly ten seconds. The buffer is interleaved stereo,
// hence the division by 2.
TEST(OfflineAudioBackend, AdvanceStepsInLockstepWithFramesWithoutLosingFractions) {
    for (int rate : {48000, 44100}) {
        engine::AudioMixer mixer(rate);
        engine::OfflineAudioBackend output(mixer);
        output.SetRecording(true);
        size_t total = 0;
        for (int frame = 0; frame < 600; ++frame) total += output.Advance(1.0 / 60).size() / 2;
        EXPECT_EQ(total, static_cast<size_t>(rate) * 10) << rate;
        EXPECT_EQ(mixer.timeSamples(), rate * 10) << rate;
        EXPECT_EQ(output.recorded().size(), total * 2);
        EXPECT_TRUE(output.Advance(0.0).empty());
        EXPECT_TRUE(output.Advance(-1.0).empty());
    }
}

TEST(OfflineAudioBackend, PausedOutputRendersSilenceAndHoldsTime) {
    audiotest::MixerRig rig;
    auto source = rig.Source(audiotest::ConstantClip(0.5f, 48000));
    source->Play();
    rig.output.SetPaused(true);
    rig.output.Advance(1.0);
    // Pausing fades the output first, so time still runs for the length of the ramp and then
    // stands still for the rest of the second.
    EXPECT_EQ(rig.mixer.timeSamples(), rig.Ramp());
    rig.output.SetPaused(false);
    EXPECT_FALSE(rig.output.isPaused());
    rig.output.Advance(1.0);
    EXPECT_EQ(rig.mixer.timeSamples(), 48000 + rig.Ramp());
}

TEST(AudioDeviceChange, IsDeliveredOnlyByPumpMainThreadOnTheCallingThread) {
    audiotest::MixerRig rig;
    std::vector<bool> received;
    std::thread::id deliveredOn;
    // The handler writes plain locals without a lock. That works because it runs inside
    // PumpMainThread on the test's own thread, not on the thread that posts the change.
    rig.output.SubscribeDeviceChange([&](bool changed) {
        received.push_back(changed);
        deliveredOn = std::this_thread::get_id();
    });
    std::thread audio([&] { rig.output.SimulateDeviceChange(true); });
    // Joining before the second post fixes the queue order that the test expects: true, then
    // false.
    audio.join();
    rig.output.SimulateDeviceChange(false);
    rig.output.Advance(1.0);  // rendering delivers nothing
    EXPECT_TRUE(received.empty());

    rig.output.PumpMainThread();
    EXPECT_EQ(received, (std::vector<bool>{true, false}));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    // The first pump emptied the queue, so a second one must not deliver the same changes again.
    rig.output.PumpMainThread();
    EXPECT_EQ(received.size(), 2u);
}

TEST(AudioDeviceChange, HandlersMayUnsubscribeAndDeadReceiversAreSkipped) {
    engine::AudioDeviceNotifier notifier;
    int first = 0;
    int second = 0;
    int late = 0;
    // Captured by reference, because the first handler is subscribed before this token has its
    // value and reads it during delivery.
    int secondToken = 0;
    notifier.Subscribe([&](bool) {
        ++first;
        notifier.Unsubscribe(secondToken);  // removed during the delivery: not called
        notifier.Subscribe([&](bool) { ++late; });
    });
    secondToken = notifier.Subscribe([&](bool) { ++second; });
    auto receiver = std::make_shared<int>(0);
    std::weak_ptr<int> weak = receiver;
    int deadCalls = 0;
    // The second argument tells the notifier whether the receiver still lives. It holds a
    // weak_ptr, since a shared_ptr in the capture would keep the receiver alive and the check
    // would always pass.
    notifier.Subscribe([&](bool) { ++deadCalls; }, [weak] { return !weak.expired(); });
    receiver.reset();

    notifier.Post(true);
    EXPECT_EQ(notifier.pending(), 1);
    EXPECT_EQ(notifier.Pump(), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(late, 0);  // subscribed during the delivery: from the next one
    EXPECT_EQ(deadCalls, 0);
    notifier.Post(true);
    notifier.Pump();
    // The first handler runs again here and adds another late handler, but that one waits for the
    // next delivery. So the count is 1 and not 2.
    EXPECT_EQ(late, 1);
    notifier.Unsubscribe(12345);  // unknown token: harmless
}

class SdlAudio : public ::testing::Test {
  protected:
    // The last argument 0 keeps a driver already set in the environment. This must happen before a
    // device is opened, because SDL reads the variable when it starts its audio.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // Waits, at most a few seconds, for the device thread to render past `frames`.
    static bool WaitForMixerTime(const engine::AudioMixer& mixer, int64_t frames) {
        // 300 waits of 10 ms make about three seconds. The comparison is repeated after the loop
        // so that a timeout returns false instead of looking like success.
        for (int i = 0; i < 300 && mixer.timeSamples() <= frames; ++i) std::this_thread::sleep_for(10ms);
        return mixer.timeSamples() > frames;
    }
};

TEST_F(SdlAudio, OpensTheDummyDeviceAndRendersFromItsCallback) {
    engine::AudioMixer mixer;
    auto device = engine::OpenAudioDevice(mixer);
    engine::AudioDevice& output = *device;
    ASSERT_TRUE(output.isOpen());
    EXPECT_NE(output.deviceId(), 0u);
    EXPECT_GT(output.bufferFrames(), 0);

    auto source = mixer.CreateSource();
    source->SetClip(audiotest::ConstantClip(0.5f, 4800));
    source->SetOutputGroup(mixer.FindGroup("SFX"));
    source->Play();
    ASSERT_TRUE(WaitForMixerTime(mixer, 4800));
    // Mixer time past 4800 does not prove that the 4800-frame voice is over: the device may have
    // rendered frames before Play was called. The voice itself is polled for that reason.
    for (int i = 0; i < 300 && source->isPlaying(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(source->isPlaying());  // the voice ran to its end in device time

    output.SetPaused(true);
    EXPECT_TRUE(output.isPaused());
    output.SetPaused(false);
    EXPECT_FALSE(output.isPaused());
}

TEST_F(SdlAudio, DeviceEventsBecomeNotificationsOnPump) {
    engine::AudioMixer mixer;
    auto device = engine::OpenAudioDevice(mixer);
    engine::AudioDevice& output = *device;
    ASSERT_TRUE(output.isOpen());
    int notified = 0;
    output.SubscribeDeviceChange([&](bool changed) {
        EXPECT_TRUE(changed);
        ++notified;
    });
    using Kind = engine::AudioDeviceEvent::Kind;
    // Event times are set relative to the opening: an output device added at this very moment
    // counts as part of the start-up list, while one added 5000 ms later counts as a change.
    const uint32_t opened = output.openedAtMs();

    // The devices SDL lists at start-up, capture devices and other devices' removal are no change.
    EXPECT_TRUE(output.HandleDeviceEvent({Kind::Added, 0, false, opened}));
    EXPECT_TRUE(output.HandleDeviceEvent({Kind::Added, 1, true, opened + 5000}));
    // Adding 100 gives an id that differs from the open device, so this removal must not trigger a
    // reopen.
    EXPECT_TRUE(output.HandleDeviceEvent({Kind::Removed, output.deviceId() + 100, false, opened + 5000}));
    output.PumpMainThread();
    EXPECT_EQ(notified, 0);

    EXPECT_TRUE(output.HandleDeviceEvent({Kind::Added, 1, false, opened + 5000}));
    EXPECT_EQ(notified, 0);  // not before the pump
    output.PumpMainThread();
    EXPECT_EQ(notified, 1);

    // Losing our device reopens the default one, then tells the subscribers.
    const int64_t before = mixer.timeSamples();
    EXPECT_TRUE(output.HandleDeviceEvent({Kind::Removed, output.deviceId(), false, opened + 6000}));
    EXPECT_EQ(notified, 1);
    output.PumpMainThread();
    EXPECT_EQ(notified, 2);
    ASSERT_TRUE(output.isOpen());
    EXPECT_TRUE(WaitForMixerTime(mixer, before));

    output.SimulateDeviceChange(true);
    output.PumpMainThread();
    EXPECT_EQ(notified, 3);
}

// Changes voices from this thread while the device thread renders them. The different divisors mix
// looping, delayed starts, stops, releases and volume changes in many combinations, and the small
// buffer makes callbacks frequent.
TEST_F(SdlAudio, VoicesAreSafeToDriveWhileTheDeviceRenders) {
    engine::AudioMixer mixer;
    auto device = engine::OpenAudioDevice(mixer, {.bufferFrames = 256});
    engine::AudioDevice& output = *device;
    ASSERT_TRUE(output.isOpen());
    auto clip = audiotest::ConstantClip(0.1f, 480);
    std::vector<std::shared_ptr<engine::AudioSource>> sources;
    for (int round = 0; round < 200; ++round) {
        auto source = mixer.CreateSource();
        source->SetClip(clip);
        source->SetOutputGroup(mixer.FindGroup(round % 2 ? "SFX" : "BGM"));
        source->SetLoop(round % 3 == 0);
        source->PlayDelayed(round % 5 == 0 ? 0.001f : 0.0f);
        sources.push_back(source);
        // The push above comes first in each round, so front() is valid even after the erase below
        // has emptied the list, as it does in round 0.
        if (round % 4 == 0) sources.front()->Stop();
        if (round % 7 == 0) sources.erase(sources.begin());
        mixer.SetFloat("SFXVolume", -static_cast<float>(round % 40));
        if (round % 20 == 0) std::this_thread::sleep_for(1ms);
    }
    sources.clear();
    // Released voices may still be fading out, yet they stop counting as sources at once.
    EXPECT_EQ(mixer.sourceCount(), 0);
}

}  // namespace

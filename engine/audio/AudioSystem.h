#pragma once
// The owner of the game's sound output: one AudioMixer and the backend that
// plays it, for the life of the run. Build it right after the Engine (it hooks
// into that Engine's frame) and destroy it after the Engine, or before; both
// orders are safe.
//
// Backends:
// - Output::Device plays on the platform's default device (see AudioDevice.h;
//   SDL_AUDIODRIVER=dummy opens one with no sound card).
// - Output::Offline renders only when asked, in lockstep with frames: after
//   every frame (Phase::AfterFrame) it renders that frame's real length, so a
//   voice started in frame F sounds from the first sample of the block rendered
//   after F. Tests and headless runs without a device use it.
// - Output::Auto tries the device and falls back to Offline when none opens (one
//   warning line says why), so voices still end on time.
//
// Once a frame, at Phase::FrameStart, PumpMainThread delivers device-change
// notifications on the main thread (before any Update of the frame). The app
// shell's audio-device events (AudioDeviceEvents) are forwarded to the device.
// No frame runs while the app is paused, so the offline output holds too;
// SetPaused pauses the device output with the app.
#include <memory>

#include "engine/app/AudioDeviceEvents.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class Engine;
class OfflineAudioBackend;
class AudioDevice;

class AudioSystem {
  public:
    enum class Output { Auto, Device, Offline };
    struct Options {
        Output output = Output::Auto;
        int sampleRate = AudioMixer::kDefaultSampleRate;
    };

    // Builds the mixer and the backend, and hooks the current Engine's frame
    // (no Engine: nothing is hooked; call PumpMainThread and RenderFrame yourself).
    explicit AudioSystem(Options options);
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live AudioSystem built last, or null. Game code reaches the mixer through it.
    static AudioSystem* Current();
    // Makes the asset catalog load engine::AudioClip from WAV files (the constructor does it too).
    static void RegisterClipLoader();

    AudioMixer& mixer() { return *_mixer; }
    AudioBackend& backend() { return *_backend; }
    // The offline backend when that is the output (read what it rendered), else null.
    OfflineAudioBackend* offline() { return _offline; }
    // The device when that is the output, else null.
    AudioDevice* device() { return _device; }
    bool isOffline() const { return _offline != nullptr; }

    // The app went to the background (true) or came back (false). Main thread.
    void SetPaused(bool paused);
    // Delivers queued device changes to their subscribers (hooked at FrameStart). Main thread.
    void PumpMainThread();
    // Offline output only: renders `seconds` more of sound (hooked at AfterFrame). Main thread.
    void RenderFrame(double seconds);

  private:
    void _OnDeviceChange(const AudioDeviceChange& change);

    std::unique_ptr<AudioMixer> _mixer;
    std::unique_ptr<AudioBackend> _backend;
    OfflineAudioBackend* _offline = nullptr;
    AudioDevice* _device = nullptr;
    Engine* _engine = nullptr;
    int _pumpHook = 0;
    int _renderHook = 0;
    AudioDeviceEvents::Subscription _deviceEvents;
};

}  // namespace engine

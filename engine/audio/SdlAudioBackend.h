#pragma once
// The SDL2 output: opens the default playback device as float32 stereo at the
// mixer's rate (SDL converts when the device wants something else) and renders
// the mixer from SDL's audio callback. Works with SDL_AUDIODRIVER=dummy.
//
// Device changes: the platform's event loop hands every SDL event to
// HandleSdlEvent (or a translated AudioDeviceEvent to HandleDeviceEvent).
// A playback device that appears after ours was opened, or the loss of ours,
// queues a notification; PumpMainThread reopens a lost device on the default
// one and then delivers the notifications (deviceWasChanged = true) on the
// main thread. The devices SDL reports at start-up are not changes.
//
// When the device cannot be opened the backend stays closed (IsOpen false, an
// error line with SDL's reason) and the mixer renders nothing; the platform can
// drive an OfflineAudioBackend instead so voices still end on time.
#include <cstdint>

#include "engine/audio/AudioBackend.h"

union SDL_Event;

namespace engine {

// An audio device event in SDL's terms, without SDL's types.
struct AudioDeviceEvent {
    enum class Kind { Added, Removed };
    Kind kind = Kind::Added;
    uint32_t which = 0;        // Added: device index; Removed: the id of an opened device
    bool isCapture = false;    // recording devices are ignored
    uint32_t timestampMs = 0;  // SDL ticks when the event was made
};

class SdlAudioBackend : public AudioBackend {
  public:
    struct Options {
        int bufferFrames = 1024;  // frames per callback, a power of two in [64, 8192]
    };

    // Starts SDL's audio subsystem and opens the default device, playing at once.
    // Main thread.
    explicit SdlAudioBackend(AudioMixer& mixer);
    SdlAudioBackend(AudioMixer& mixer, Options options);
    // Closes the device (the callback has returned when this ends) and stops the subsystem.
    ~SdlAudioBackend() override;

    bool IsOpen() const override { return _device != 0; }
    // Fades the mixer output out (or back in); the device keeps running on silence
    // so the fade is heard and resuming is instant.
    void SetPaused(bool paused) override;
    bool IsPaused() const override;
    // Reopens a lost device, then delivers queued device-change notifications.
    void PumpMainThread() override;

    // Takes note of SDL_AUDIODEVICEADDED and SDL_AUDIODEVICEREMOVED; returns true
    // when the event was one of them. Main thread (the event loop).
    bool HandleSdlEvent(const SDL_Event& event);
    // The same for an event already translated (tests use it to simulate hot-plugging).
    bool HandleDeviceEvent(const AudioDeviceEvent& event);

    // SDL's id of the open device; 0 when closed.
    uint32_t DeviceId() const { return _device; }
    // SDL ticks (ms) when the device was last opened; added devices reported up to then are not changes.
    uint32_t OpenedAtMs() const { return _openedAtMs; }
    // Frames per callback that SDL granted; 0 when closed.
    int BufferFrames() const { return _bufferFrames; }

  private:
    bool _Open();
    void _Close();

    Options _options;
    bool _subsystemStarted = false;
    uint32_t _device = 0;
    int _bufferFrames = 0;
    uint32_t _openedAtMs = 0;
    bool _deviceLost = false;
};

}  // namespace engine

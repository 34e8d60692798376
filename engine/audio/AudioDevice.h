#pragma once
// A real playback device: every function a device backend provides (the SDL one
// is engine/platform/SdlAudioDevice.cpp). It opens the default playback device
// as float32 stereo at the mixer's rate (the backend converts when the device
// wants something else) and renders the mixer from the device's own thread.
//
// Device changes: the platform's event loop turns its device events into
// AudioDeviceEvents for HandleDeviceEvent. A playback device that appears after
// ours was opened, or the loss of ours, queues a notification; PumpMainThread
// reopens a lost device on the default one and then delivers the notifications
// (deviceWasChanged = true) on the main thread. The devices listed at start-up
// are not changes.
//
// When the device cannot be opened the backend stays closed (IsOpen false,
// OpenError saying why) and the mixer renders nothing; the owner can drive an
// OfflineAudioBackend instead so voices still end on time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// An audio device event without the platform's types.
struct AudioDeviceEvent {
    enum class Kind { Added, Removed };
    Kind kind = Kind::Added;
    uint32_t which = 0;        // Added: device index; Removed: the id of an opened device
    bool isCapture = false;    // recording devices are ignored
    uint32_t timestampMs = 0;  // platform ticks when the event was made
};

class AudioDevice : public AudioBackend {
  public:
    struct Options {
        int bufferFrames = 1024;  // frames per callback, a power of two in [64, 8192]
    };
    using AudioBackend::AudioBackend;

    // Fades the mixer output out (or back in); the device keeps running on silence
    // so the fade is heard and resuming is instant.
    void SetPaused(bool paused) override { _mixer.SetOutputPaused(paused); }
    bool isPaused() const override { return _mixer.isOutputPaused(); }

    // Takes note of a device being added or removed; true when the event was one the
    // device handles (every AudioDeviceEvent is). Main thread (the event loop).
    virtual bool HandleDeviceEvent(const AudioDeviceEvent& event) = 0;
    // The platform's id of the open device; 0 when closed.
    virtual uint32_t deviceId() const = 0;
    // Platform ticks (ms) when the device was last opened; added devices reported up to then are no change.
    virtual uint32_t openedAtMs() const = 0;
    // Frames per callback the device granted; 0 when closed.
    virtual int bufferFrames() const = 0;
    // Why the last open failed, one line; empty after a successful open.
    virtual const std::string& openError() const = 0;
};

// Starts the platform's audio and opens the default playback device, playing at once.
// Never null: check IsOpen. Main thread.
std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, AudioDevice::Options options = {});

}  // namespace engine

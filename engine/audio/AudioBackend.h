#pragma once
// What every audio output provides to the rest of the engine. A backend drives
// an AudioMixer (it does not own it: destroy the backend before the mixer) and
// carries device-change notifications to the main thread.
//
// Backends: OfflineAudioBackend (rendered on demand, in lockstep with frames,
// for tests and headless runs) and AudioDevice (a real device, see AudioDevice.h).
#include "engine/audio/AudioDeviceNotifier.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioBackend {
  public:
    explicit AudioBackend(AudioMixer& mixer) : _mixer(mixer) {}
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // True when the output is working (the offline backend always is).
    virtual bool isOpen() const = 0;
    // Pauses or resumes the whole output: voices, delays and mixer time hold
    // while paused (the app in the background). Main thread.
    virtual void SetPaused(bool paused) = 0;
    // True between SetPaused(true) and SetPaused(false).
    virtual bool isPaused() const = 0;
    // Main thread, once a frame: handles device events noted since the last call
    // and delivers the queued device-change notifications to the subscribers.
    virtual void PumpMainThread() { _notifier.Pump(); }

    // Subscribes to device changes, delivered only inside PumpMainThread (see AudioDeviceNotifier).
    int SubscribeDeviceChange(AudioDeviceNotifier::Handler handler,
                              AudioDeviceNotifier::AliveTest isAlive = {}) {
        return _notifier.Subscribe(std::move(handler), std::move(isAlive));
    }
    // Removes a subscription; harmless for an unknown token.
    void UnsubscribeDeviceChange(int token) { _notifier.Unsubscribe(token); }
    // Queues a device-change notification as if the device had changed (tests, tools). Any thread.
    void SimulateDeviceChange(bool deviceWasChanged) { _notifier.Post(deviceWasChanged); }

    // The mixer this backend renders.
    AudioMixer& mixer() const { return _mixer; }

  protected:
    AudioMixer& _mixer;
    AudioDeviceNotifier _notifier;
};

}  // namespace engine

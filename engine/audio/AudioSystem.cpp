/*
 * Builds the mixer, picks the output that plays it and ties that output to the engine's frame. The
 * constructor settles the backend first, because the frame hooks and the device-event subscription
 * depend on which one was chosen, and registers the object as live last. The destructor detaches
 * callbacks before it destroys what they use.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OfflineAudioBackend.h"
#include "engine/audio/OggFile.h"
#include "engine/core/Engine.h"
#include "engine/core/LiveRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
LiveRegistry<AudioSystem>& Live() {
    static LiveRegistry<AudioSystem> live;
    return live;
}
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : _mixer(std::make_unique<AudioMixer>(options.sampleRate)) {
    RegisterClipLoader();
    if (options.output != Output::Offline) {
        std::unique_ptr<AudioDevice> device = OpenAudioDevice(*_mixer);
        if (device->isOpen()) {
            _device = device.get();
            _backend = std::move(device);
        } else if (options.output == Output::Device) {
            // With Output::Device the unopened device still becomes the backend, so _backend is
            // set and later device events still reach it.
            Log::Errorf("[Audio] no audio device ({}): sound is off", device->openError());
            _device = device.get();
            _backend = std::move(device);
        } else {
            // _backend stays empty on this path, so the block below builds the offline one; the
            // device that failed to open is destroyed with this scope.
            Log::Warningf("[Audio] no audio device ({}): rendering sound offline", device->openError());
        }
    }
    if (!_backend) {
        auto offline = std::make_unique<OfflineAudioBackend>(*_mixer);
        _offline = offline.get();
        _backend = std::move(offline);
    }

    _engine = Engine::Current();
    if (_engine) {
        _pumpHook = _engine->AddPhaseHook(Phase::FrameStart, [this] { PumpMainThread(); });
        if (_offline) {
            _renderHook =
                _engine->AddPhaseHook(Phase::AfterFrame, [this] { RenderFrame(Time::unscaledDeltaTime()); });
        }
    }
    // _OnDeviceChange uses _device without a check, so the subscription is made only when there is
    // a device.
    if (_device) {
        _deviceEvents =
            AudioDeviceEvents::Subscribe([this](const AudioDeviceChange& c) { _OnDeviceChange(c); });
    }
    Live().Add(this);
}

AudioSystem::~AudioSystem() {
    // The callback uses _device, which _backend owns, so it goes before the backend does.
    _deviceEvents.Reset();
    // The Engine may already be gone (it was built first); only a live one is unhooked.
    if (Engine::IsLive(_engine)) {
        _engine->RemovePhaseHook(_pumpHook);
        _engine->RemovePhaseHook(_renderHook);
    }
    Live().Remove(this);
    _backend.reset();  // before the mixer it renders
    _mixer.reset();
}

AudioSystem* AudioSystem::Current() {
    return Live().latest();
}

void AudioSystem::RegisterClipLoader() {
    // Clips never change once decoded; the catalog's cache wants a plain pointer type.
    Assets::RegisterLoader<AudioClip>([](const AssetData& data) {
        // The bytes decide between Ogg and WAV; the address serves only as the clip's name.
        return std::const_pointer_cast<AudioClip>(DecodeAudioClip(data.bytes, data.address));
    });
}

void AudioSystem::SetPaused(bool paused) {
    _backend->SetPaused(paused);
}

void AudioSystem::PumpMainThread() {
    _backend->PumpMainThread();
}

void AudioSystem::RenderFrame(double seconds) {
    // The samples Advance returns are dropped here; they stay readable only when the backend is
    // recording.
    if (_offline) _offline->Advance(seconds);
}

void AudioSystem::_OnDeviceChange(const AudioDeviceChange& change) {
    AudioDeviceEvent e;
    e.kind = change.added ? AudioDeviceEvent::Kind::Added : AudioDeviceEvent::Kind::Removed;
    e.which = change.device;
    e.isCapture = change.capture;
    e.timestampMs = change.timestampMs;
    _device->HandleDeviceEvent(e);
}

}  // namespace engine

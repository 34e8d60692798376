/*
 * Plays the mixer through an SDL output device: once _Open has started it, SDL calls
 * RenderCallback for each buffer and the mixer fills it. Device events only set a flag or post a
 * notice; PumpMainThread does the reopening and pumps the notifier, so it has to be called
 * regularly. When SDL or the device fails to start, the error is logged and the object stays
 * usable without output.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

void RenderCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // len is in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(AudioMixer& mixer) : SdlAudioBackend(mixer, Options{}) {}

SdlAudioBackend::SdlAudioBackend(AudioMixer& mixer, Options options)
    : AudioBackend(mixer), _options(options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Errorf("[Audio] SDL audio could not start: {}", SDL_GetError());
        return;
    }
    _subsystemStarted = true;
    _Open();
}

SdlAudioBackend::~SdlAudioBackend() {
    // The device goes first, so the callback has stopped before the subsystem is released.
    _Close();
    if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::_Open() {
    SDL_AudioSpec want{};
    want.freq = _mixer.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // Clamped before narrowing: 100000 becomes 8192, where the bare cast would wrap to 34464.
    want.samples = static_cast<Uint16>(std::clamp(_options.bufferFrames, 64, 8192));
    want.callback = RenderCallback;
    want.userdata = &_mixer;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to the device's format behind the callback,
    // so the mixer always renders float stereo at its own rate.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Errorf("[Audio] cannot open the audio device: {}", SDL_GetError());
        return false;
    }
    _device = device;
    _bufferFrames = have.samples;
    _openedAtMs = SDL_GetTicks();
    _deviceLost = false;
    // SDL opens a device paused; the callbacks begin here.
    SDL_PauseAudioDevice(_device, 0);
    Log::Infof("[Audio] device open: driver {}, {} Hz, {} frames per buffer", SDL_GetCurrentAudioDriver(),
               have.freq, have.samples);
    return true;
}

void SdlAudioBackend::_Close() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    _bufferFrames = 0;
}

void SdlAudioBackend::SetPaused(bool paused) {
    // Pauses the mixer, not the device, so the setting outlasts a reopening.
    _mixer.SetOutputPaused(paused);
}

bool SdlAudioBackend::IsPaused() const {
    return _mixer.IsOutputPaused();
}

bool SdlAudioBackend::HandleSdlEvent(const SDL_Event& event) {
    if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return false;
    AudioDeviceEvent e;
    e.kind =
        event.type == SDL_AUDIODEVICEADDED ? AudioDeviceEvent::Kind::Added : AudioDeviceEvent::Kind::Removed;
    // For a removal this is the id of an opened device and can be matched with _device; for an
    // addition it is a device index, which HandleDeviceEvent doesn't use.
    e.which = event.adevice.which;
    e.isCapture = event.adevice.iscapture != 0;
    e.timestampMs = event.adevice.timestamp;
    return HandleDeviceEvent(e);
}

bool SdlAudioBackend::HandleDeviceEvent(const AudioDeviceEvent& event) {
    if (event.isCapture || !_subsystemStarted) return true;
    // The difference is read as signed so that the order survives the wrap of the 32-bit clock:
    // opened at 0xFFFFFFF0 and announced at 0x10 gives +32, a later event.
    if (event.kind == AudioDeviceEvent::Kind::Added) {
        // SDL announces every device present at start-up as added; only one that
        // appears after our device was opened is a change.
        if (static_cast<Sint32>(event.timestampMs - _openedAtMs) > 0) _notifier.Post(true);
    } else if (_device != 0 && event.which == _device) {
        _deviceLost = true;
    }
    return true;
}

void SdlAudioBackend::PumpMainThread() {
    if (_deviceLost) {
        Log::Warning("[Audio] the audio device was removed; reopening the default device");
        _Close();
        _Open();
        _deviceLost = false;
        _notifier.Post(true);
    }
    _notifier.Pump();
}

}  // namespace engine

// The audio device over SDL2 (SDL_AUDIODRIVER=dummy opens a silent one).
#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void RenderCallback(void* userdata, Uint8* stream, int len) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    const int frames = len / static_cast<int>(2 * sizeof(float));
    mixer->Render(reinterpret_cast<float*>(stream), frames);
}

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice(AudioMixer& mixer, Options options) : AudioDevice(mixer), _options(options) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            _error = std::string("SDL audio could not start: ") + SDL_GetError();
            return;
        }
        _subsystemStarted = true;
        _Open();
    }
    // Closes the device (the callback has returned when this ends) and stops the subsystem.
    ~SdlAudioDevice() override {
        _Close();
        if (_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isOpen() const override { return _device != 0; }
    uint32_t deviceId() const override { return _device; }
    uint32_t openedAtMs() const override { return _openedAtMs; }
    int bufferFrames() const override { return _bufferFrames; }
    const std::string& openError() const override { return _error; }

    bool HandleDeviceEvent(const AudioDeviceEvent& event) override {
        if (event.isCapture || !_subsystemStarted) return true;
        if (event.kind == AudioDeviceEvent::Kind::Added) {
            // SDL announces every device present at start-up as added; only one that
            // appears after our device was opened is a change.
            if (static_cast<Sint32>(event.timestampMs - _openedAtMs) > 0) _notifier.Post(true);
        } else if (_device != 0 && event.which == _device) {
            _deviceLost = true;
        }
        return true;
    }

    void PumpMainThread() override {
        if (_deviceLost) {
            Log::Warning("[Audio] the audio device was removed; reopening the default device");
            _Close();
            if (!_Open()) Log::Errorf("[Audio] cannot open the audio device: {}", _error);
            _deviceLost = false;
            _notifier.Post(true);
        }
        _notifier.Pump();
    }

  private:
    bool _Open() {
        SDL_AudioSpec want{};
        want.freq = _mixer.sampleRate();
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(std::clamp(_options.bufferFrames, 64, 8192));
        want.callback = RenderCallback;
        want.userdata = &_mixer;
        SDL_AudioSpec have{};
        // No allowed changes: SDL converts to the device's format behind the callback,
        // so the mixer always renders float stereo at its own rate.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            _error = SDL_GetError();
            return false;
        }
        _error.clear();
        _device = device;
        _bufferFrames = have.samples;
        _openedAtMs = SDL_GetTicks();
        _deviceLost = false;
        SDL_PauseAudioDevice(_device, 0);
        Log::Infof("[Audio] device open: driver {}, {} Hz, {} frames per buffer", SDL_GetCurrentAudioDriver(),
                   have.freq, have.samples);
        return true;
    }

    void _Close() {
        if (_device == 0) return;
        SDL_CloseAudioDevice(_device);
        _device = 0;
        _bufferFrames = 0;
    }

    Options _options;
    bool _subsystemStarted = false;
    uint32_t _device = 0;
    int _bufferFrames = 0;
    uint32_t _openedAtMs = 0;
    bool _deviceLost = false;
    std::string _error;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioDevice(AudioMixer& mixer, AudioDevice::Options options) {
    return std::make_unique<SdlAudioDevice>(mixer, options);
}

}  // namespace engine

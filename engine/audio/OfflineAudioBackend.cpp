/*
 * Pulls sound out of the mixer on the caller's thread: Advance turns elapsed time into a frame
 * count for RenderFrames, which also does the recording.
 */
#include "engine/audio/OfflineAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

OfflineAudioBackend::OfflineAudioBackend(AudioMixer& mixer) : AudioBackend(mixer) {}

void OfflineAudioBackend::SetPaused(bool paused) {
    _mixer.SetOutputPaused(paused);
}

bool OfflineAudioBackend::isPaused() const {
    return _mixer.isOutputPaused();
}

std::vector<float> OfflineAudioBackend::RenderFrames(int frames) {
    frames = std::max(0, frames);
    std::vector<float> out(2 * static_cast<size_t>(frames));
    _mixer.Render(out.data(), frames);
    if (_recording) _recorded.insert(_recorded.end(), out.begin(), out.end());
    return out;
}

std::vector<float> OfflineAudioBackend::Advance(double seconds) {
    // Written this way round so that NaN also returns empty and never reaches the running total.
    if (!(seconds > 0.0)) return {};
    _secondsAdvanced += seconds;
    // Rounds the total, not the step: at 48 kHz, steps of 0.00001 s reach 0.48, 0.96 and 1.44
    // frames and render 0, 1 and 0.
    const int64_t target = std::llround(_secondsAdvanced * _mixer.sampleRate());
    const int64_t frames = std::max<int64_t>(0, target - _framesAdvanced);
    _framesAdvanced += frames;
    return RenderFrames(static_cast<int>(frames));
}

}  // namespace engine

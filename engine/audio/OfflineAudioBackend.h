#pragma once
// An output with no device: the mixer renders only when asked, so tests and
// headless runs step sound exactly in lockstep with frames. What it renders
// is returned, and also kept when recording is on.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OfflineAudioBackend : public AudioBackend {
  public:
    explicit OfflineAudioBackend(AudioMixer& mixer);

    bool isOpen() const override { return true; }
    void SetPaused(bool paused) override;
    bool isPaused() const override;

    // Renders `frames` stereo frames now (negative counts as 0) and returns them
    // interleaved (2 × frames floats).
    std::vector<float> RenderFrames(int frames);
    // Renders the frames that `seconds` more of play cover. The frame count comes
    // from the total time advanced so far, so steps of 1/60 s add up exactly
    // (800 frames each at 48 kHz) and no fraction is lost.
    std::vector<float> Advance(double seconds);

    // When on, every rendered frame is also appended to recorded(). Off by default.
    void SetRecording(bool recording) { _recording = recording; }
    // Every frame rendered while recording, interleaved stereo.
    const std::vector<float>& recorded() const { return _recorded; }
    // Empties recorded(); recording stays as it was.
    void ClearRecorded() { _recorded.clear(); }

  private:
    double _secondsAdvanced = 0.0;
    int64_t _framesAdvanced = 0;
    bool _recording = false;
    std::vector<float> _recorded;
};

}  // namespace engine

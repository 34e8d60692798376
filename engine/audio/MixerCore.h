#pragma once
// The state shared by AudioMixer, its AudioSources and the audio thread, and
// the operations on it. Internal to the audio layer.
//
// Threading: every field is guarded by `mutex`. The main thread takes it for
// each voice or mixer call; the audio thread takes it once per Render call.
// The audio thread never allocates or frees: finished release tails (and the
// clip references they hold) are dropped by the main thread, and voices keep
// their clip after they end, as the source's settings say.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioPosition.h"
#include "engine/audio/PlaybackMixer.h"
#include "engine/audio/SmoothedValue.h"

namespace engine::audio_detail {

// Frames mixed per inner pass; the size of every bus. Each voice's settings,
// gains and read set-up are worked out once a pass, so a pass is long enough
// for that to be small beside the mixing (the device asks for 1024 frames).
inline constexpr int kChunkFrames = 512;

// What the owner of a voice has set; read afresh at every chunk.
struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool loop = false;
    int priority = 128;
    AudioPosition position;
    AudioMixerGroup group;
};

struct Voice {
    VoiceSettings settings;
    Playback playback;
    bool playing = false;  // from Play until the clip ends or Stop; pausing keeps it
    bool paused = false;
    // False from Start until the voice first renders: settings changed in
    // between (a volume set right after Play) apply at once, not by a ramp
    // down from the level it started at.
    bool sounding = false;
    int64_t delayFrames = 0;   // output frames left before the clip starts
    double pendingTime = 0.0;  // seconds into the clip where the next Play starts
};

// The last few milliseconds of a voice that was stopped, paused, restarted or
// destroyed, fading to silence on its own.
struct Tail {
    Playback playback;
    int framesLeft = 0;  // 0: finished, waiting for the main thread to drop it
};

struct Group {
    std::string name;
    int parent = -1;
    float volumeDb = 0.0f;
    SmoothedValue gain;
    std::vector<float> bus;
};

class MixerCore {
  public:
    explicit MixerCore(int sampleRate);

    std::mutex mutex;
    const int sampleRate;
    const int releaseFrames;  // about 10 ms: every ramp and release takes this long
    const unsigned id;        // tells this mixer's group handles from another's
    std::vector<std::unique_ptr<Voice>> voices;
    std::vector<Tail> tails;
    std::vector<Group> groups;  // a parent always comes before its children; 0 is Master
    std::map<std::string, int, std::less<>> parameters;  // exposed name → group index
    AudioPosition listener;
    bool outputPaused = false;
    SmoothedValue outputGain;
    int64_t framesRendered = 0;  // mixer time; stands still while the output is paused
    std::set<std::weak_ptr<const AudioClip>, std::owner_less<>> warnedNoGroup;

    // The operations below expect `mutex` to be held by the caller.

    // True for a handle of this mixer's groups.
    bool IsOwnGroup(AudioMixerGroup group) const;
    // The bus of a group handle; Master for no group or another mixer's handle.
    int GroupIndex(AudioMixerGroup group) const;
    // Appends a group under parent (−1 for the root) and returns its index.
    int AddGroup(std::string name, int parent);
    // Starts v from its pending time after delaySeconds; false (and a warning) without a clip.
    bool Start(Voice& v, double delaySeconds);
    // Ends v with a release; harmless when it is not playing.
    void Stop(Voice& v);
    // Holds v with a release; harmless when it is not playing or already paused.
    void Pause(Voice& v);
    // Resumes a paused v, ramping in when it had already started sounding.
    void UnPause(Voice& v);
    // Moves a playing voice to `seconds` into its clip, or sets where the next Play starts.
    void Seek(Voice& v, double seconds);
    // The left and right gains v should have now: volume, pan and distance to the listener.
    AudioMath::PanGains TargetGains(const Voice& v) const;
    // Hands v's current sound to a release tail when anything of it can be heard.
    void Release(Voice& v);
    // Takes v out of the mixer (its sound fades out as a tail); the pointer dies with it.
    void RemoveVoice(const Voice* v);
    // Mixes `frames` interleaved stereo frames into out (audio thread).
    void Render(float* out, int frames);

  private:
    static double _ClipPosition(const AudioClip& clip, double seconds, bool loop);
    void _DropFinishedTails();
    void _RenderChunk(float* out, int frames);
    void _RenderVoice(Voice& v, int frames);
};

}  // namespace engine::audio_detail

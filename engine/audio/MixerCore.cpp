/*
 * Moves voices between idle, delayed, playing and paused, and mixes them into stereo output.
 * Render splits a request into chunks; in each, voices and release tails add into their group's
 * bus, the buses are summed down into Master, and the result goes to out. A control call that
 * interrupts a sound uses Release, which copies the voice's playback into a tail that fades out by
 * itself. Render locks the mutex, so it must not be called with it held, and group 0 must exist by
 * then.
 */
#include "engine/audio/MixerCore.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log/Log.h"

namespace engine::audio_detail {

namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 384000;

int CheckedRate(int rate) {
    if (rate >= kMinRate && rate <= kMaxRate) return rate;
    Log::Errorf("[Audio] mixer sample rate {} Hz is out of range; using 48000 Hz", rate);
    return 48000;
}

// Floats in `frames` interleaved stereo frames.
size_t StereoSamples(int frames) {
    return 2 * static_cast<size_t>(frames);
}

unsigned NextMixerId() {
    // Starts at 1 because a default-constructed group handle carries mixer id 0.
    static std::atomic<unsigned> next{1};
    return next++;
}

}  // namespace

// releaseFrames is worked out from the member sampleRate, so sampleRate must stay declared before
// it in the class. At 48000 Hz a release is 480 frames.
MixerCore::MixerCore(int rate)
    : sampleRate(CheckedRate(rate)), releaseFrames(std::max(1, sampleRate / 100)), id(NextMixerId()) {
    outputGain.Reset(1.0f);
}

bool MixerCore::IsOwnGroup(AudioMixerGroup group) const {
    return group._mixerId == id && group._index >= 0 && group._index < static_cast<int>(groups.size());
}

int MixerCore::GroupIndex(AudioMixerGroup group) const {
    return IsOwnGroup(group) ? group._index : 0;
}

// The bus gets its full chunk size here, so rendering need not allocate. The parent must be an
// index already in use, or −1, because mixing relies on parents having lower indices.
int MixerCore::AddGroup(std::string name, int parent) {
    Group g;
    g.name = std::move(name);
    g.parent = parent;
    g.gain.Reset(1.0f);
    g.bus.assign(StereoSamples(kChunkFrames), 0.0f);
    groups.push_back(std::move(g));
    return static_cast<int>(groups.size()) - 1;
}

double MixerCore::_ClipPosition(const AudioClip& clip, double seconds, bool loop) {
    const auto frames = static_cast<double>(clip.frames());
    double position = std::max(0.0, seconds) * clip.frequency();
    // A 2 s clip at 44100 Hz has 88200 frames; asking for 2.5 s gives 110250, which wraps to 22050
    // when looping and otherwise stops at 88200, the end.
    if (position >= frames) position = loop ? std::fmod(position, frames) : frames;
    return position;
}

bool MixerCore::Start(Voice& v, double delaySeconds) {
    _DropFinishedTails();
    // Must run before playback is overwritten below, since the tail is a copy of the old sound.
    Release(v);
    const VoiceSettings& s = v.settings;
    if (!s.clip) {
        Log::Warning("[Audio] Play on a voice without a clip; nothing plays");
        v.playing = false;
        v.paused = false;
        return false;
    }
    v.playback.group = GroupIndex(s.group);
    if (!IsOwnGroup(s.group)) {
        // The weak references do not keep clips alive, and comparing by owner means a new clip at
        // a freed one's address still gets its own warning.
        if (warnedNoGroup.insert(s.clip).second) {
            Log::Warningf("[Audio] clip '{}' plays with no mixer group; it goes straight to Master",
                          s.clip->name());
        }
    }
    v.playback.clip = s.clip;
    v.playback.loop = s.loop;
    // Clip frames read per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mixer gives
    // 0.91875.
    v.playback.step = static_cast<double>(s.pitch) * s.clip->frequency() / sampleRate;
    v.playback.position = _ClipPosition(*s.clip, v.pendingTime, s.loop);
    v.pendingTime = 0.0;
    const AudioMath::PanGains gains = TargetGains(v);
    v.playback.gainLeft.Reset(gains.left);
    v.playback.gainRight.Reset(gains.right);
    const double delay = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    v.delayFrames = std::llround(delay * sampleRate);
    v.playing = true;
    v.paused = false;
    v.sounding = false;
    return true;
}

void MixerCore::Stop(Voice& v) {
    _DropFinishedTails();
    // Release looks at playing, paused and delayFrames, so those may change only after it.
    Release(v);
    v.playing = false;
    v.paused = false;
    v.delayFrames = 0;
    v.pendingTime = 0.0;
}

void MixerCore::Pause(Voice& v) {
    if (!v.playing || v.paused) return;
    _DropFinishedTails();
    // The voice keeps its position and any remaining delay; only the copied tail reads on.
    Release(v);
    v.paused = true;
}

void MixerCore::UnPause(Voice& v) {
    if (!v.playing || !v.paused) return;
    v.paused = false;
    if (v.delayFrames == 0) {
        // Resume from silence; the next chunk ramps up to the voice's level.
        v.playback.gainLeft.Reset(0.0f);
        v.playback.gainRight.Reset(0.0f);
    }
}

void MixerCore::Seek(Voice& v, double seconds) {
    if (!std::isfinite(seconds)) return;
    if (!v.playing) {
        v.pendingTime = std::max(0.0, seconds);
        return;
    }
    if (!v.paused && v.delayFrames == 0) {
        // A jump in the waveform clicks: let the old place fade out and fade the new one in.
        _DropFinishedTails();
        Release(v);
        v.playback.gainLeft.Reset(0.0f);
        v.playback.gainRight.Reset(0.0f);
    }
    // Takes the loop flag from the settings because playback.loop is refreshed only at Start and
    // at each chunk, and may be out of date.
    v.playback.position = _ClipPosition(*v.playback.clip, seconds, v.settings.loop);
}

AudioMath::PanGains MixerCore::TargetGains(const Voice& v) const {
    const VoiceSettings& s = v.settings;
    float gain = s.volume;
    float pan = s.panStereo;
    if (s.spatialBlend > 0.0f) {
        const float dx = s.position.x - listener.x;
        const float dy = s.position.y - listener.y;
        const float dz = s.position.z - listener.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float attenuation = AudioMath::DistanceGain(distance, s.minDistance, s.maxDistance);
        // Inside the min distance the image narrows towards the centre instead of
        // snapping from side to side as a sound passes the listener.
        const float across = std::max(distance, s.minDistance);
        // With a min distance of 0 and the voice on the listener, the division would be 0 / 0. For
        // dx 3 at distance 5 and min 1, side is 0.6.
        const float side = across > 1e-6f ? std::clamp(dx / across, -1.0f, 1.0f) : 0.0f;
        // A blend of 0.5 with an attenuation of 0.2 leaves 0.5 + 0.1 = 0.6 of the volume.
        gain *= (1.0f - s.spatialBlend) + s.spatialBlend * attenuation;
        pan = std::clamp(pan + s.spatialBlend * side, -1.0f, 1.0f);
    }
    const AudioMath::PanGains balance = AudioMath::Balance(pan);
    return {gain * balance.left, gain * balance.right};
}

// Leaves v as it was, so the caller must then change its state, place or gains, or the same sound
// plays on beside its tail. Adding a tail may allocate, which rules this out on the audio thread.
void MixerCore::Release(Voice& v) {
    if (!v.playing || v.paused || v.delayFrames > 0 || !v.playback.clip) return;
    const Playback& p = v.playback;
    const bool silent = p.gainLeft.current() == 0.0f && p.gainRight.current() == 0.0f &&
                        !p.gainLeft.isRamping() && !p.gainRight.isRamping();
    if (silent) return;
    Tail tail{p, releaseFrames};
    tail.playback.gainLeft.SetTarget(0.0f, releaseFrames);
    tail.playback.gainRight.SetTarget(0.0f, releaseFrames);
    tails.push_back(std::move(tail));
}

void MixerCore::RemoveVoice(const Voice* v) {
    auto it = std::find_if(voices.begin(), voices.end(), [v](const auto& owned) { return owned.get() == v; });
    if (it == voices.end()) return;
    _DropFinishedTails();
    Release(**it);
    voices.erase(it);
}

void MixerCore::_DropFinishedTails() {
    std::erase_if(tails, [](const Tail& t) { return t.framesLeft == 0; });
}

void MixerCore::Render(float* out, int frames) {
    std::lock_guard lock(mutex);
    int done = 0;
    while (done < frames) {
        if (outputPaused && !outputGain.isRamping()) {
            // Paused and faded out: silence, and mixer time stands still.
            std::fill(out + StereoSamples(done), out + StereoSamples(frames), 0.0f);
            return;
        }
        // A 1024-frame request runs as 512 and 512. With 480 frames of a pause fade left, the
        // first chunk is 480 and the other 544 frames are silence.
        int n = std::min(frames - done, kChunkFrames);
        // End the chunk where a pause fade ends, so the voices stop exactly there.
        if (outputGain.isRamping()) n = std::min(n, outputGain.remainingFrames());
        _RenderChunk(out + StereoSamples(done), n);
        done += n;
    }
}

// At most kChunkFrames frames, the size of the buses and of the gain arrays below.
void MixerCore::_RenderChunk(float* out, int frames) {
    for (Group& g : groups) std::fill_n(g.bus.begin(), StereoSamples(frames), 0.0f);
    for (auto& voice : voices) _RenderVoice(*voice, frames);
    for (Tail& tail : tails) {
        if (tail.framesLeft == 0) continue;
        const int n = std::min(frames, tail.framesLeft);
        const bool ended =
            MixPlayback(tail.playback, groups[static_cast<size_t>(tail.playback.group)].bus.data(), n);
        // The tail is only marked as finished; erasing it here would drop its clip reference on
        // the audio thread.
        tail.framesLeft = ended ? 0 : tail.framesLeft - n;
    }
    // Children before parents: each group's bus goes into its parent's at the group's gain.
    float gains[kChunkFrames];
    // With group 1 under Master and group 2 under 1, bus 2 is added to 1 before 1 goes into 0; in
    // the other order this chunk would lose the sound of group 2.
    for (size_t gi = groups.size() - 1; gi > 0; --gi) {
        Group& child = groups[gi];
        float* parentBus = groups[static_cast<size_t>(child.parent)].bus.data();
        child.gain.Peek(gains, frames);
        child.gain.Advance(frames);
        AddBusInto(parentBus, child.bus.data(), gains, frames);
    }
    Group& master = groups[0];
    float outputGains[kChunkFrames];
    master.gain.Peek(gains, frames);
    master.gain.Advance(frames);
    outputGain.Peek(outputGains, frames);
    outputGain.Advance(frames);
    for (size_t k = 0; k < static_cast<size_t>(frames); ++k) gains[k] *= outputGains[k];
    LimitBusInto(out, master.bus.data(), gains, frames);
    framesRendered += frames;
}

void MixerCore::_RenderVoice(Voice& v, int frames) {
    if (!v.playing || v.paused) return;
    int begin = 0;
    if (v.delayFrames > 0) {
        // A delay of 700 frames outlasts one 512-frame chunk and leaves 188; the next chunk then
        // starts mixing at frame 188 and fills the last 324.
        if (v.delayFrames >= frames) {
            v.delayFrames -= frames;
            return;
        }
        begin = static_cast<int>(v.delayFrames);
        v.delayFrames = 0;
    }
    // Settings changed since the last chunk take effect here, levels through a ramp.
    const VoiceSettings& s = v.settings;
    v.playback.loop = s.loop;
    v.playback.step = static_cast<double>(s.pitch) * v.playback.clip->frequency() / sampleRate;
    v.playback.group = GroupIndex(s.group);
    const AudioMath::PanGains gains = TargetGains(v);
    if (v.sounding) {
        v.playback.gainLeft.SetTarget(gains.left, releaseFrames);
        v.playback.gainRight.SetTarget(gains.right, releaseFrames);
    } else {
        v.playback.gainLeft.Reset(gains.left);
        v.playback.gainRight.Reset(gains.right);
        v.sounding = true;
    }
    float* bus = groups[static_cast<size_t>(v.playback.group)].bus.data() + StereoSamples(begin);
    // True means the clip has ended. Only flags change, and playback.clip stays set, so no clip
    // reference is dropped while rendering.
    if (MixPlayback(v.playback, bus, frames - begin)) {
        v.playing = false;
        v.delayFrames = 0;
    }
}

}  // namespace engine::audio_detail

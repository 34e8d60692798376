#pragma once
// A handle on one group (bus) of an AudioMixer. A default-constructed handle
// is "no group": a voice with no group plays straight into Master.
// Handles are plain values; they stay valid for the mixer's life (groups are
// never removed). A handle from another mixer counts as no group.

namespace engine {

namespace audio_detail {
class MixerCore;
}

class AudioMixerGroup {
  public:
    AudioMixerGroup() = default;
    // True for a group that some mixer handed out.
    bool isValid() const { return _index >= 0; }
    explicit operator bool() const { return isValid(); }
    // Position of the group in its mixer (Master is 0); −1 for no group.
    int index() const { return _index; }
    bool operator==(const AudioMixerGroup&) const = default;

  private:
    friend class AudioMixer;
    friend class audio_detail::MixerCore;
    AudioMixerGroup(int index, unsigned mixerId) : _index(index), _mixerId(mixerId) {}
    int _index = -1;
    unsigned _mixerId = 0;
};

}  // namespace engine

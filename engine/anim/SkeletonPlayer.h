#pragma once
// Plays the model's animations on a pose: one animation per track (only track 0
// exists), its time advanced by the caller (scaled game time, usually), wrapped
// at the animation's duration when looping and held at its end otherwise.
//
// Each Apply starts the bones from their setup pose and adds the animation, so an
// animation leaves no trace in the bones after the next one starts. The first
// Apply after SetAnimation also puts the slots back to their setup pose, so an
// attachment shown by the previous animation (tears, a closed eye) is gone.
// No allocation after construction. Main thread only.
#include <string_view>

#include "engine/anim/SkeletonModel.h"

namespace engine {

class SkeletonPose;

class SkeletonPlayer {
  public:
    // Plays animations of model, which must outlive the player.
    explicit SkeletonPlayer(const SkeletonModel& model) : _model(&model) {}

    // Starts the named animation from its beginning on the track. An unknown name
    // or a track other than 0 logs an error, keeps what plays (and the pose) and
    // returns false.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Stops the track; the pose stays as last applied.
    void ClearTrack(int track);

    // Moves the track's time on by seconds (negative counts as 0).
    void Update(float seconds);
    // Poses the skeleton at the track's time and updates its world maps.
    void Apply(SkeletonPose& pose);

    // The animation on track 0, or null.
    const SkeletonClip* current() const { return _clip; }
    // Seconds into the track's animation: since it started, or since its last turn when looping.
    float trackTime() const { return _time; }
    bool loop() const { return _loop; }
    // The time within the animation that Apply poses (wrapped or held).
    float clipTime() const;

    // Poses clip at time t (within [0, duration]) over the setup pose; for tools and tests.
    static void Pose(const SkeletonClip& clip, float t, SkeletonPose& pose);

  private:
    const SkeletonModel* _model;
    const SkeletonClip* _clip = nullptr;
    float _time = 0.0f;
    bool _loop = false;
    bool _slotsDirty = false;
};

}  // namespace engine

#pragma once
// A posed, playing skeleton: the pose and the player of one figure, as the world
// and UI skeleton components hold it. Built from a model with a start skin and a
// start animation (either may be empty).
#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPose.h"

namespace engine {

class SkeletonRig {
  public:
    // model must not be null. An unknown start skin or animation logs and is skipped.
    SkeletonRig(const std::shared_ptr<const SkeletonModel>& model, const std::string& startSkin,
                const std::string& startAnimation, bool loop);

    SkeletonPose& pose() { return _pose; }
    const SkeletonPose& pose() const { return _pose; }
    SkeletonPlayer& player() { return _player; }
    const SkeletonPlayer& player() const { return _player; }

    // Advances the animation by seconds and poses the skeleton.
    void Advance(float seconds) {
        _player.Update(seconds);
        _player.Apply(_pose);
    }

  private:
    SkeletonPose _pose;
    SkeletonPlayer _player;
};

}  // namespace engine

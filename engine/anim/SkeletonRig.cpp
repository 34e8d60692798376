/*
 * Readies a figure for its first draw: the start skin goes on, then the start animation is applied
 * once without waiting for Advance.
 */
#include "engine/anim/SkeletonRig.h"

namespace engine {

SkeletonRig::SkeletonRig(const std::shared_ptr<const SkeletonModel>& model, const std::string& startSkin,
                         const std::string& startAnimation, bool loop)
    : _pose(model), _player(*model) {
    if (!startSkin.empty()) _pose.SetSkin(startSkin);
    if (!startAnimation.empty() && _player.SetAnimation(0, startAnimation, loop)) _player.Apply(_pose);
}

}  // namespace engine

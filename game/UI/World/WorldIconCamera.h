#pragma once
// The game camera as the world icons and fish fly-ins see it: where it stands and
// where a world point falls on the screen (pixels, origin bottom-left, z 0).
// Every call answers false, changing nothing, when no game camera exists.
#include "engine/math/Vec3.h"

namespace WorldIconCamera {

// The camera's world position.
bool Position(engine::Vec3& out);
// The screen point of a world point.
bool WorldToScreen(engine::Vec3 world, engine::Vec3& out);

}  // namespace WorldIconCamera

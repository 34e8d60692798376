#pragma once
// Clips the drawing of its object and everything below it to its rect (the
// screen-aligned bounds of the rect, so keep masks unrotated), and lets raycasts
// hit that sub-tree only inside it. Masks nest: the clip is their intersection.
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class RectMask2D : public Behaviour {
  public:
    // The clip rectangle in screen pixels (bottom-left origin).
    Rect screenRect() const;
    // The point lies inside the clip rectangle (edges inclusive).
    bool Contains(Vec2 screenPoint) const;
};

}  // namespace engine

#pragma once
// Finds the UI graphics under a screen point, top-most first: root canvases from
// the last drawn to the first, and within a canvas the reverse of drawing order
// (later siblings and children before their parents). A graphic is hit when it
// is a raycastTarget, active and enabled, its Raycast accepts the point, every
// RectMask2D above it contains the point, and its CanvasGroups block raycasts.
// Inactive objects and disabled (nested) canvases are skipped with their sub-trees.
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UIRaycaster {
  public:
    // Replaces out with every hit, top-most first (index 0, 1, ...).
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
    // The top-most hit, or an invalid result.
    static RaycastResult RaycastTop(Vec2 screenPoint);
};

}  // namespace engine

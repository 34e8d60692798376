#pragma once
// A screen-space overlay canvas: the root of a UI hierarchy drawn over the world.
//
// A root canvas (a Canvas with no Canvas above it) covers the whole screen: its
// RectTransform is laid out so that one canvas unit is scaleFactor() screen
// pixels, its size is screen / scaleFactor and its centre is the screen's centre.
// So UI world positions ARE screen pixels (bottom-left origin), the same space as
// Input and Camera::WorldToScreenPoint. Layout runs when the canvas is enabled,
// when its CanvasScaler changes, and at the Input and Render steps of each frame.
// A root canvas should sit at the top of its scene (or under unmoved objects).
//
// Drawing order: root canvases by sortingOrder (lower first), then in hierarchy
// order (scene order, then sibling order); inside a canvas, each object's graphics
// in component order, then its children in sibling order, so later siblings are
// drawn on top. A nested Canvas draws in place with its parent (its sortingOrder
// is not used); disabling one hides its sub-tree. Raycasts go the opposite way.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vec2.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
  public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit: the enabled CanvasScaler's on this object, else the set value.
    float scaleFactor() const;
    // Sets the factor used without a CanvasScaler; values ≤ 0 become 1.
    void SetScaleFactor(float value);
    // The canvas's size in canvas units (screen / scaleFactor for a root canvas).
    Vec2 size() const;

    // No Canvas on any ancestor.
    bool isRootCanvas() const;
    // The top-most Canvas of this hierarchy (this one for a root canvas).
    Canvas* rootCanvas();
    // Lays a root canvas out over the screen now; nothing for a nested canvas.
    void UpdateLayout();

    // Lays out every root canvas now (call after changing the Screen in tests).
    static void ForceUpdateCanvases();
    // Active, enabled root canvases in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvases();

    void Fields(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float _scaleFactor = 1.0f;
};

}  // namespace engine

#pragma once
// An orthographic camera looking down the z axis at the world's x-y plane.
//
// The view is 2 × orthographicSize world units tall and aspect × that wide,
// centred on the camera's world x, y (its rotation and scale are not used), and
// fills the screen: screen pixels have their origin at the BOTTOM-LEFT, y up,
// like Input and the UI. aspect is the screen's width / height unless set.
// Cameras draw in ascending depth (then in the order they were enabled); each
// with clearBackground first fills the screen with its backgroundColor.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera : public Behaviour {
  public:
    // Half the view's height in world units; values ≤ 0 draw nothing.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromBytes(255, 244, 230);
    bool clearBackground = true;
    float depth = 0.0f;

    // Width / height of the view: the set value, else the screen's.
    float aspect() const;
    // Fixes the aspect (values ≤ 0 go back to the screen's).
    void SetAspect(float value) { _aspect = value; }
    void ResetAspect() { _aspect = 0.0f; }

    // World point to screen pixels (bottom-left origin); z of the result is 0.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Screen pixels (bottom-left origin) to the world point on the plane z = 0.
    Vec3 ScreenPointToWorld(Vec3 screen) const;
    // World x-y to screen pixels as one map.
    Affine2 worldToScreenMatrix() const;
    // The same map once the view is orthographicSize half-high (where a zoom is heading).
    Affine2 WorldToScreenMatrixAt(float orthographicSize) const;

    // The camera the game means by default: the first of allCameras(), or null.
    static Camera* Main();
    // Enabled cameras on active objects, by depth, then in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void Fields(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float _aspect = 0.0f;
};

}  // namespace engine

#pragma once
// The logical screen: its size in pixels and the safe area (the part not under
// a notch or rounded corner). The shell sets the size (the window's drawable
// game area, or 720x1280 headless); the safe area is the full screen unless set.
// Rectangles use the engine's bottom-left origin. Main thread only.
#include "engine/input/Input.h"

namespace engine {

struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
  public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width();
    static int height();
    // Sets the size; values below 1 are taken as 1. Called by the shell on open and on resize.
    static void SetSize(int width, int height);

    // The set safe area clipped to the screen, or the full screen when none is set.
    static ScreenRect safeArea();
    static void SetSafeArea(ScreenRect area);
    // Back to the full screen.
    static void ClearSafeArea();

    // A point picked from a screenshot (origin top-left, y down) to engine coordinates.
    static ScreenPoint FromTopLeft(float x, float y) { return {x, static_cast<float>(height()) - y}; }

    // Size back to 720x1280 and no safe area. For tests.
    static void Reset();
};

}  // namespace engine

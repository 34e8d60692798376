#pragma once
// Engine-internal, SDL-free: the window's geometry. The game is laid out for
// 720x1280 and always shown at 9:16; a window of another shape gets bars.
#include "engine/input/Input.h"

namespace engine::platform {

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(PixelSize, PixelSize) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(PixelRect, PixelRect) = default;
};

// The window size (in desktop points) that fits 720x1280 into the usable desktop area with a margin:
// 9:16, height a multiple of 16, never above 720x1280 nor below 180x320.
PixelSize InitialWindowSize(PixelSize usableDesktop);
// The largest 9:16 rectangle centred in the drawable area (origin top-left): the logical screen.
PixelRect GameRect(PixelSize drawable);
// A mouse position in window points to logical screen pixels, bottom-left origin. Points outside
// the game area map outside [0, width) x [0, height); `inside` tells whether it hit the game area.
ScreenPoint WindowToScreen(float x, float y, PixelSize window, PixelSize drawable, bool& inside);

}  // namespace engine::platform

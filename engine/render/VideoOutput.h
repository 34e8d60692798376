#pragma once
// Where a window run shows its frames: every function a video backend provides
// (the SDL window is engine/platform/SdlVideo.cpp). Headless runs show nothing:
// their frame is the renderer's pixel block itself. Main thread only.
#include <cstdint>

namespace engine::VideoOutput {

// Shows width × height 0xAARRGGBB pixels (rows top-down, pitch in pixels) scaled into the
// window's game area with bars around it, and counts as this frame's present. False (logged)
// with no window open or when the backend fails.
bool Present(const uint32_t* argb, int width, int height, int pitchPixels);

}  // namespace engine::VideoOutput

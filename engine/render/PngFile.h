#pragma once
// Writing pixels as a PNG file, quickly: screenshots are taken mid-run, so the
// encoder favours speed (a light deflate level, one cheap row filter) over size.
#include <cstdint>
#include <string>

namespace engine {

// Writes width × height 0xAARRGGBB pixels (rows top-down, pitch in pixels) as an 8-bit RGBA
// PNG, the channel bytes as they are. False, with error set to one line, when it cannot.
bool WritePngFile(const std::string& path, const uint32_t* argb, int width, int height, int pitchPixels,
                  std::string& error);

}  // namespace engine

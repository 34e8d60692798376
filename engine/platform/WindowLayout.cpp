/*
 * Computes the 9:16 window size and game area, and maps mouse positions into that area.
 * WindowToScreen calls GameRect itself, so input and drawing share the same letterboxing.
 */
#include "engine/platform/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::platform {
namespace {

constexpr int kLayoutHeight = 1280;
constexpr int kMinHeight = 320;
// Room for the window's title bar, which the usable area does not include.
constexpr int kDecoration = 32;

}  // namespace

// For 1920x1080 the margin is 54, leaving 940 of height; rounding down to a multiple of 16 gives
// 928, and so an exact width of 522. The minimum is applied last and wins even on a smaller
// desktop.
PixelSize InitialWindowSize(PixelSize usable) {
    int margin = std::max(24, usable.height / 20);
    int availH = usable.height - 2 * margin - kDecoration;
    int availW = usable.width - 2 * margin;
    int h = std::min({kLayoutHeight, availH, availW * 16 / 9});
    h = std::max(kMinHeight, h / 16 * 16);
    return {h * 9 / 16, h};
}

PixelRect GameRect(PixelSize d) {
    // An empty drawable still yields sides of at least 1.
    if (d.width <= 0 || d.height <= 0) return {0, 0, std::max(1, d.width), std::max(1, d.height)};
    int64_t w = d.width, h = d.height;
    // Cross-multiplying in 64 bits compares the shapes without rounding or overflow. 1920x1080
    // gets a 608 wide area at x 656.
    if (w * 16 > h * 9) {  // wider than 9:16: bars left and right
        w = std::clamp<int64_t>(std::llround(static_cast<double>(h) * 9.0 / 16.0), 1, d.width);
    } else {  // taller: bars top and bottom
        h = std::clamp<int64_t>(std::llround(static_cast<double>(w) * 16.0 / 9.0), 1, d.height);
    }
    return {static_cast<int>((d.width - w) / 2), static_cast<int>((d.height - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

ScreenPoint WindowToScreen(float x, float y, PixelSize window, PixelSize drawable, bool& inside) {
    // HiDPI: drawable pixels per window point may be above 1.
    auto ratio = [](int pixels, int points) {
        return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
    };
    float sx = ratio(drawable.width, window.width);
    float sy = ratio(drawable.height, window.height);
    PixelRect game = GameRect(drawable);
    float lx = x * sx - static_cast<float>(game.x);
    float ly = y * sy - static_cast<float>(game.y);
    const float gw = static_cast<float>(game.width), gh = static_cast<float>(game.height);
    inside = lx >= 0 && ly >= 0 && lx < gw && ly < gh;
    // Flips y: 10 pixels below the top of a 1280 high area becomes 1270.
    return {lx, gh - ly};
}

}  // namespace engine::platform

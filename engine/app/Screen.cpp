/*
 * Keeps one process-wide screen size and an optional safe area. The area is stored as given and
 * clipped at each read, so after a resize it is clipped to the new size.
 */
#include "engine/app/Screen.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::optional<ScreenRect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

ScreenRect Screen::safeArea() {
    const ScreenState& s = State();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    if (!s.safeArea) return {0, 0, w, h};
    // Clipped so a safe area set for a bigger window never reaches off the screen.
    float x0 = std::clamp(s.safeArea->x, 0.0f, w);
    float y0 = std::clamp(s.safeArea->y, 0.0f, h);
    // The lower bound x0 keeps the width from going negative. On a 720-wide screen, x 700 and
    // width 100 give 700 to 720, so 20; x 800 gives width 0.
    float x1 = std::clamp(s.safeArea->x + s.safeArea->width, x0, w);
    float y1 = std::clamp(s.safeArea->y + s.safeArea->height, y0, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSafeArea(ScreenRect area) {
    State().safeArea = area;
}
void Screen::ClearSafeArea() {
    State().safeArea.reset();
}
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine

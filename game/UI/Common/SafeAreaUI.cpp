/*
 * Turns the safe area in pixels into anchor fractions and writes them to the panel, provided its
 * anchors still span the whole parent. A panel that has already been narrowed fails that test, so
 * running this again leaves it alone.
 */
#include "game/UI/Common/SafeAreaUI.h"

#include "engine/app/Screen.h"

namespace {
// The engine's vector equality: a squared distance below 1e-10.
bool SameVector(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // The limit is on the squared distance, so points less than 0.00001 apart count as equal.
    return dx * dx + dy * dy < 1e-10f;
}
}  // namespace

SafeAreaUI::Anchors SafeAreaUI::SafeAnchors(float x, float y, float width, float height, float screenWidth,
                                            float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives (0, 0.05) and (1,
    // 0.95).
    return {{x / screenWidth, y / screenHeight}, {(x + width) / screenWidth, (y + height) / screenHeight}};
}

void SafeAreaUI::_ApplySafeArea() {
    engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    if (!SameVector(rect->anchorMin(), {0.0f, 0.0f}) || !SameVector(rect->anchorMax(), {1.0f, 1.0f})) return;
    const engine::ScreenRect area = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0.0f || h <= 0.0f) return;  // nothing to measure against
    Anchors anchors = SafeAnchors(area.x, area.y, area.width, area.height, w, h);
    rect->SetAnchorMin(anchors.min);
    rect->SetAnchorMax(anchors.max);
}

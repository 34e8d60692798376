/*
 * Keeps one cached layout of the label and paints it as textured quads. Layout and OnPaint both go
 * through _LayoutAt, which compares the current text, font and settings with those of the cached
 * layout and calls LayoutText only on a difference, so setters and fields need not mark anything
 * dirty. Layouts are in pixels with y down from the box's top; OnPaint and GetPreferredSize divide
 * by the canvas scale to return to local units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/FontFace.h"
#include "engine/render/Fonts.h"
#include "engine/render/FrameStats.h"
#include "engine/render/SpriteDraw.h"
#include "engine/time/Stopwatch.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Decides whether the cached layout still holds: a setting not compared here would not cause a new
// layout when it alone changes.
bool SameSettings(const TextLayoutSettings& a, const TextLayoutSettings& b) {
    return a.pixelSize == b.pixelSize && a.characterSpacing == b.characterSpacing &&
           a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.width == b.width && a.height == b.height &&
           a.overflow == b.overflow && a.alignment == b.alignment && a.shrinkToFit == b.shrinkToFit;
}
}  // namespace

Text::Text() : _font(Fonts::Default()) {}

// The layout is left alone here; _LayoutAt compares the font pointer at its next call.
void Text::SetFont(std::shared_ptr<Font> font) {
    _font = font ? std::move(font) : Fonts::Default();
}

// 1 without a canvas, so the text is then laid out at one pixel per unit.
float Text::_CanvasScale() const {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    return root ? root->scaleFactor() : 1.0f;
}

TextLayoutSettings Text::_CurrentSettings(float scale) const {
    TextLayoutSettings s;
    // A fontSize of 32 at scale 1.5 gives 48 pixels; the clamp keeps at least one pixel however
    // small the scale.
    s.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 512);
    s.characterSpacing = characterSpacing;
    s.lineSpacing = lineSpacing;
    s.wrap = wrapping;
    if (RectTransform* rt = rectTransform()) {
        // Whole pixels, so a tiny float drift of the rect does not redo the layout.
        const Rect r = rt->rect();
        s.width = std::round(r.width * scale);
        s.height = std::round(r.height * scale);
    }
    s.overflow = overflow;
    s.alignment = alignment;
    s.shrinkToFit = shrinkToFit;
    return s;
}

const TextLayoutResult& Text::Layout() {
    return _LayoutAt(_CanvasScale());
}

// The returned reference is to the one cached layout: the next change of text or settings replaces
// its content, and OnDisable empties it.
const TextLayoutResult& Text::_LayoutAt(float canvasScale) {
    TextLayoutSettings s = _CurrentSettings(canvasScale);
    // Compared in place: the text is copied only when it is laid out anew.
    if (!_laidOut || _key.font != _font.get() || _key.text != text || !SameSettings(_key.settings, s)) {
        std::optional<Stopwatch> watch;
        if (TextLayoutTally::timing) watch.emplace();
        _layout = LayoutText(*_font, text, s);
        if (watch) {
            ++TextLayoutTally::layouts;
            TextLayoutTally::ms += watch->ElapsedMs();
        }
        // Stored only after a new layout, so key and layout stay a pair.
        _key = Key{text, _font.get(), s};
        _laidOut = true;
    }
    return _layout;
}

void Text::OnDisable() {
    _layout = {};
    _laidOut = false;
}

// Runs two layouts of its own at each call and leaves the cached one untouched. Shrinking is off
// in both, so the size is that of the full fontSize, not of text already reduced to its rect.
Vec2 Text::GetPreferredSize() {
    float scale = _CanvasScale();
    const TextLayoutSettings settings = _CurrentSettings(scale);
    TextLayoutSettings unwrapped = settings;
    unwrapped.wrap = false;
    unwrapped.width = unwrapped.height = 0.0f;
    unwrapped.overflow = TextOverflow::Overflow;
    unwrapped.shrinkToFit = false;
    TextLayoutResult wide = LayoutText(*_font, text, unwrapped);
    TextLayoutSettings wrapped = settings;
    // Zero means no limit, so every wrapped line counts towards the height.
    wrapped.height = 0.0f;
    wrapped.overflow = TextOverflow::Overflow;
    wrapped.shrinkToFit = false;
    TextLayoutResult tall = LayoutText(*_font, text, wrapped);
    return {wide.width / scale, tall.height / scale};
}

void Text::OnPaint(const Paint& p) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || text.empty()) return;
    // The drawing's scale is its root canvas's, the one Layout finds by walking up to it.
    const TextLayoutResult& layout = _LayoutAt(p.canvasScale);
    // Keeps the divisions below finite when the scale is zero.
    float scale = std::max(p.canvasScale, 1e-4f);
    Rect r = rt->rect();
    for (const PlacedRun& placed : layout.runs) {
        const Raster& raster = placed.run->raster;
        // Layout y runs down and rect y runs up, so the run's bottom edge is its y plus its height
        // below the rect's top. With the top at 100, y 20, raster height 40 and scale 2, the quad
        // spans 70 to 90.
        Rect local(r.x + placed.x / scale, r.yMax() - (placed.y + static_cast<float>(raster.height)) / scale,
                   static_cast<float>(raster.width) / scale, static_cast<float>(raster.height) / scale);
        // Put the run's corner on a whole pixel so glyphs map texel to pixel, unblurred.
        Vec2 corner = p.localToScreen.Apply({local.x, local.yMax()});
        // The shift is applied after localToScreen, in screen pixels: a corner at (10.3, 20.6)
        // moves by (-0.3, 0.4).
        Affine2 snapped =
            Affine2::Translation({std::round(corner.x) - corner.x, std::round(corner.y) - corner.y}) *
            p.localToScreen;
        Vec2 pts[4] = {{local.xMin(), local.yMin()},
                       {local.xMax(), local.yMin()},
                       {local.xMax(), local.yMax()},
                       {local.xMin(), local.yMax()}};
        PaintVertex v[4];
        Rect uv(0, 0, static_cast<float>(raster.width), static_cast<float>(raster.height));
        // Only positions are snapped; the texture coordinates come from the unshifted points.
        for (int i = 0; i < 4; ++i) v[i] = {snapped.Apply(pts[i]), UvAt(local, uv, pts[i])};
        p.painter.FillConvexRaster(v, 4, raster, p.color, nullptr, p.mode);
    }
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text);
    v.Field("font", _font);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("characterSpacing", characterSpacing);
    v.Field("lineSpacing", lineSpacing);
    v.Field("wrapping", wrapping);
    v.Field("overflow", overflow);
    v.Field("shrinkToFit", shrinkToFit);
}

}  // namespace engine

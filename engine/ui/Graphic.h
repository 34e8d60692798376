#pragma once
// The base of everything the UI draws and hits with raycasts (Image, Text, the
// invisible TouchArea, and the game's own graphics). A graphic lives on a UI
// object (RectTransform) under a Canvas and is drawn in the canvas's order.
//
// Final colour = color × the transition tint (CrossFadeColor, used by buttons) ×
// the CanvasGroup alpha. Shadow and Outline components on the same object draw
// silhouette copies underneath first, in component order; Shine components draw
// their light band over the shape last. Subclasses draw their
// shape in OnPaint with the Paint they are given and may refine Raycast.
// Tweens fade a graphic (TweenFade: color's alpha) and colour it (TweenColor: color).
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Canvas;
class RectTransform;
class Shadow;
class Shine;

// How the canvas hands a graphic to the painter.
struct UIDrawContext {
    Painter& painter;
    Affine2 localToScreen;     // the graphic's RectTransform space to screen pixels
    float alpha = 1.0f;        // combined CanvasGroup alpha
    float canvasScale = 1.0f;  // screen pixels per canvas unit of the root canvas
    // The object's Shadow and Shine components in component order, as the walk found them.
    std::span<Shadow* const> shadows;
    std::span<Shine* const> shines;
    // Walked ahead of showing it, for the rasters it will draw with (see MakeRastersAhead).
    bool ahead = false;
};

class Graphic : public Behaviour, public ITweenAlpha, public ITweenColor {
  public:
    Color color = Color::white();
    // Hit by raycasts (pointer events) where it lies.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest Canvas on this object or above, or null.
    Canvas* canvas() const;

    // True when screenPoint (pixels, bottom-left origin) hits the graphic: inside its rect.
    virtual bool Raycast(Vec2 screenPoint) const;

    // Fades the transition tint to target over duration seconds of real time (0: at once).
    void CrossFadeColor(Color target, float duration);
    // The transition tint now.
    Color tintColor() const;

    float tweenAlpha() const override { return color.a; }
    void SetTweenAlpha(float alpha) override { color.a = alpha; }
    Color tweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    // Draws effects and then the graphic (the canvas calls it while the graphic is active and enabled).
    void DrawGraphic(const UIDrawContext& context);

    void Fields(FieldVisitor& v) override;

  protected:
    // One pass of drawing: the final colour (or an effect's colour in Silhouette mode)
    // and the local-to-screen map (shifted for effect copies).
    struct Paint {
        Painter& painter;
        Affine2 localToScreen;
        Color color;
        PaintMode mode;
        float canvasScale;
        bool ahead;  // UIDrawContext::ahead
    };
    // Draws the shape; the default draws nothing.
    virtual void OnPaint(const Paint& paint) { (void)paint; }

  private:
    // The sweeping highlights of the object's Shine components, over the shape.
    void _DrawShines(const UIDrawContext& ctx, float ownAlpha);

    Color _tintFrom = Color::white();
    Color _tintTo = Color::white();
    double _tintStart = 0.0;
    float _tintDuration = 0.0f;
};

}  // namespace engine

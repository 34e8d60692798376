#pragma once
// Draws a sprite (or, without one, a plain rectangle of its colour) over its
// rect: Simple (stretched, or fitted with preserveAspect), Sliced (nine-slice by
// the sprite's border; corners keep their size) or Filled (a part of it by
// fillAmount: Horizontal, Vertical or Radial360 from fillOrigin, see
// ImageGeometry.h). fillAmount is stored as given and clamped to [0, 1] only
// when drawn, so tweens and gauges may overshoot. What a drawing works out (its
// pieces on screen and the raster scale of each) is kept for the next one while
// the shape and its place on screen stay the same.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine {

class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // An OriginHorizontal, OriginVertical or Origin360 value, by fillMethod.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    // Sliced: draw the middle piece.
    bool fillCenter = true;
    // Sliced: borders are drawn at border × 100 / (sprite pixelsPerUnit × this) canvas units.
    float pixelsPerUnitMultiplier = 1.0f;

    // Sizes the rect to the sprite's native size (nothing without a sprite).
    void SetNativeSize();
    // The shape as ImageGeometry sees it (for tests and custom drawing).
    ImageShape shape() const;

    void Fields(FieldVisitor& v) override;

    Image();
    ~Image() override;

  protected:
    void OnPaint(const Paint& paint) override;
    void OnDisable() override;

  private:
    struct Drawn;
    // The pieces for p's placement: kept ones if they fit, else worked out (and kept).
    const Drawn& _Prepared(const Paint& p);

    // The last drawing's pieces and its shadows' (null until drawn, and again once disabled).
    std::unique_ptr<Drawn> _drawn[2];
};

}  // namespace engine

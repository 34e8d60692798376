#include "engine/ui/Image.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || rt == nullptr) return;
    rt->SetSize(sprite->nativeSize());
}

ImageShape Image::shape() const {
    ImageShape s;
    if (RectTransform* rt = rectTransform()) {
        s.rect = rt->rect();
        s.pivot = rt->pivot();
    }
    s.sprite = sprite.get();
    s.type = type;
    s.fillMethod = fillMethod;
    s.fillOrigin = fillOrigin;
    s.fillClockwise = fillClockwise;
    s.fillAmount = fillAmount;
    s.preserveAspect = preserveAspect;
    s.fillCenter = fillCenter;
    s.pixelsPerUnitMultiplier = pixelsPerUnitMultiplier;
    return s;
}

namespace {

// A sliced image's raster scale: the largest at which a border is shown. The stretched
// centre would ask for a raster at its stretched size (a 64-texel button across the screen
// is drawn near 2048 pixels a side), yet it shows nothing finer than the borders do.
// 0 when no piece shows a border unstretched.
float BorderScale(const std::vector<ImagePiece>& pieces, const Affine2& localToScreen) {
    float scale = 0.0f;
    for (const ImagePiece& piece : pieces) {
        if (piece.stretchedU && piece.stretchedV) continue;
        float alongU = 0.0f, alongV = 0.0f;
        if (!SpritePolygonPixelsPerTexel(localToScreen, piece.local, piece.uv, piece.count, alongU, alongV))
            continue;
        if (!piece.stretchedU) scale = std::max(scale, alongU);
        if (!piece.stretchedV) scale = std::max(scale, alongV);
    }
    return scale;
}

}  // namespace

void Image::OnPaint(const Paint& p) {
    // Kept with its room from one image to the next (drawing is on the main thread only).
    static std::vector<ImagePiece> pieces;
    pieces.clear();
    ImageShape s = shape();
    // A filled image's raster is the one the whole of it draws with, whatever part it shows now:
    // ahead of showing it (when the part may have grown from nothing) it asks for that one.
    if (p.ahead && s.type == ImageType::Filled) s.fillAmount = 1.0f;
    BuildImagePieces(s, pieces);
    float rasterScale = 0.0f;
    bool sliced = std::any_of(pieces.begin(), pieces.end(),
                              [](const ImagePiece& piece) { return piece.stretchedU || piece.stretchedV; });
    if (sliced) rasterScale = BorderScale(pieces, p.localToScreen);
    for (const ImagePiece& piece : pieces) {
        const Rect* clamp =
            piece.uvClamp.width > 0.0f && piece.uvClamp.height > 0.0f ? &piece.uvClamp : nullptr;
        FillSpritePolygon(p.painter, sprite.get(), p.localToScreen, piece.local, piece.uv, piece.count,
                          p.color, p.mode, clamp, rasterScale);
    }
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("fillAmount", fillAmount);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillCenter", fillCenter);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine

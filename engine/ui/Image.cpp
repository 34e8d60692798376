#include "engine/ui/Image.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || rt == nullptr) return;
    rt->SetSize(sprite->nativeSize());
}

ImageShape Image::Shape() const {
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

void Image::OnPaint(const Paint& p) {
    std::vector<ImagePiece> pieces;
    BuildImagePieces(Shape(), pieces);
    for (const ImagePiece& piece : pieces) {
        const Rect* clamp =
            piece.uvClamp.width > 0.0f && piece.uvClamp.height > 0.0f ? &piece.uvClamp : nullptr;
        FillSpritePolygon(p.painter, sprite.get(), p.localToScreen, piece.local, piece.uv, piece.count,
                          p.color, p.mode, clamp);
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

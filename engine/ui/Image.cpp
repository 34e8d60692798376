#include "engine/ui/Image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteDraw.h"

namespace engine {

// A drawing's pieces as the painter takes them, and what they were worked out from.
struct Image::Drawn {
    struct Piece {
        PaintVertex v[8];
        int count = 0;
        Rect clamp;                // the piece's own, or the sprite's rect
        float rasterScale = 0.0f;  // 0: none fits (the painter draws nothing of it)
    };
    ImageShape shape;
    // Held weakly, so a sprite made later at the same address is never taken for this one.
    std::weak_ptr<Sprite> sprite;
    Affine2 localToScreen;
    std::vector<Piece> pieces;
};

Image::Image() = default;
Image::~Image() = default;

void Image::OnDisable() {
    for (auto& d : _drawn) d.reset();
    Graphic::OnDisable();
}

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

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool SameBits(const Rect& a, const Rect& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) &&
           SameBits(a.height, b.height);
}

// Every field of the shape, bit for bit (a NaN is the same as itself; -0 is not 0).
bool SameShape(const ImageShape& a, const ImageShape& b) {
    return SameBits(a.rect, b.rect) && SameBits(a.pivot.x, b.pivot.x) && SameBits(a.pivot.y, b.pivot.y) &&
           a.sprite == b.sprite && a.type == b.type && a.fillMethod == b.fillMethod &&
           a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise &&
           SameBits(a.fillAmount, b.fillAmount) && a.preserveAspect == b.preserveAspect &&
           a.fillCenter == b.fillCenter && SameBits(a.pixelsPerUnitMultiplier, b.pixelsPerUnitMultiplier);
}

bool SameMap(const Affine2& a, const Affine2& b) {
    return SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.c, b.c) && SameBits(a.d, b.d) &&
           SameBits(a.tx, b.tx) && SameBits(a.ty, b.ty);
}

}  // namespace

const Image::Drawn& Image::_Prepared(const Paint& p) {
    ImageShape s = shape();
    // A filled image's raster is the one the whole of it draws with, whatever part it shows now:
    // ahead of showing it (when the part may have grown from nothing) it asks for that one.
    if (p.ahead && s.type == ImageType::Filled) s.fillAmount = 1.0f;
    auto fits = [&](const std::unique_ptr<Drawn>& d) {
        return d != nullptr && SameMap(d->localToScreen, p.localToScreen) && SameShape(d->shape, s) &&
               !d->sprite.owner_before(sprite) && !sprite.owner_before(d->sprite);
    };
    if (fits(_drawn[0])) return *_drawn[0];
    if (fits(_drawn[1])) return *_drawn[1];
    // The image itself in one, its shadows' copies (offset, so placed elsewhere) in the other.
    std::unique_ptr<Drawn>& slot = _drawn[p.mode == PaintMode::Normal ? 0 : 1];
    if (slot == nullptr) slot = std::make_unique<Drawn>();
    Drawn& d = *slot;
    d.shape = s;
    d.sprite = sprite;
    d.localToScreen = p.localToScreen;
    d.pieces.clear();
    // Kept with its room from one image to the next (drawing is on the main thread only).
    static std::vector<ImagePiece> pieces;
    pieces.clear();
    BuildImagePieces(s, pieces);
    float rasterScale = 0.0f;
    bool sliced = std::any_of(pieces.begin(), pieces.end(),
                              [](const ImagePiece& piece) { return piece.stretchedU || piece.stretchedV; });
    if (sliced) rasterScale = BorderScale(pieces, p.localToScreen);
    for (const ImagePiece& piece : pieces) {
        if (piece.count < 3) continue;
        Drawn::Piece& q = d.pieces.emplace_back();
        q.count = piece.count;
        for (int i = 0; i < piece.count; ++i) q.v[i] = {p.localToScreen.Apply(piece.local[i]), piece.uv[i]};
        const bool clamped = piece.uvClamp.width > 0.0f && piece.uvClamp.height > 0.0f;
        q.clamp = clamped || sprite == nullptr ? piece.uvClamp : sprite->rect();
        // Found once for as long as the pieces are kept, not by the painter at every drawing.
        q.rasterScale = rasterScale > 0.0f ? rasterScale : Painter::RasterScaleOf(q.v, q.count);
    }
    return d;
}

void Image::OnPaint(const Paint& p) {
    const Drawn& d = _Prepared(p);
    const Texture* texture = sprite != nullptr ? sprite->texture().get() : nullptr;
    for (const Drawn::Piece& q : d.pieces) {
        if (sprite == nullptr)
            p.painter.FillConvex(q.v, q.count, nullptr, p.color, nullptr, p.mode);
        else
            p.painter.FillConvexAtScale(q.v, q.count, texture, q.rasterScale, p.color, &q.clamp, p.mode);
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

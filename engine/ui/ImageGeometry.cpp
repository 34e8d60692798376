/*
 * Builds the convex pieces for an ImageShape and appends them to the caller's list, keeping no
 * state between calls. BuildImagePieces takes one of two routes: a sprite with a border is cut
 * into up to nine pieces, and other shapes get one rect, fitted to the sprite's aspect on request,
 * which is drawn whole or cut by the fill amount. Texture coordinates are taken from a point's
 * place in the full drawn rect, so a partial fill cuts the picture instead of squeezing it.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

namespace engine {
namespace {

// The uv of each corner is looked up in drawRect, not in local, so local may be just a part of
// drawRect and still show the matching part of the texture.
ImagePiece Quad(const Rect& local, const Rect& drawRect, const Rect& uvRect) {
    ImagePiece p;
    p.count = 4;
    p.local[0] = {local.xMin(), local.yMin()};
    p.local[1] = {local.xMax(), local.yMin()};
    p.local[2] = {local.xMax(), local.yMax()};
    p.local[3] = {local.xMin(), local.yMax()};
    for (int i = 0; i < 4; ++i) p.uv[i] = UvAt(drawRect, uvRect, p.local[i]);
    return p;
}

void Sliced(const ImageShape& s, const Rect& uvRect, std::vector<ImagePiece>& out) {
    const SpriteBorder& b = s.sprite->border();
    // Turns border texels into local units: at 100 pixels per unit and a multiplier of 2, a 20
    // texel border is drawn 10 units wide. The floor keeps a zero or negative multiplier from
    // dividing by zero or flipping the borders.
    float toLocal = 100.0f / (s.sprite->pixelsPerUnit() * std::max(s.pixelsPerUnitMultiplier, 1e-4f));
    float l = b.left * toLocal, r = b.right * toLocal, bo = b.bottom * toLocal, t = b.top * toLocal;
    // Borders larger than the rect shrink together so the pieces still meet.
    if (l + r > s.rect.width && l + r > 0) {
        // With l = 30, r = 10 and a width of 20, k is 0.5 and the borders become 15 and 5. The
        // middle column is then empty and is skipped below.
        float k = s.rect.width / (l + r);
        l *= k, r *= k;
    }
    if (bo + t > s.rect.height && bo + t > 0) {
        float k = s.rect.height / (bo + t);
        bo *= k, t *= k;
    }
    float xs[4] = {s.rect.xMin(), s.rect.xMin() + l, s.rect.xMax() - r, s.rect.xMax()};
    float ys[4] = {s.rect.yMin(), s.rect.yMin() + bo, s.rect.yMax() - t, s.rect.yMax()};
    float us[4] = {uvRect.xMin(), uvRect.xMin() + b.left, uvRect.xMax() - b.right, uvRect.xMax()};
    // Texture v grows downwards while local y grows upwards, so this list runs from the largest v
    // to the smallest. That is why the uv rect below takes vs[iy + 1] as its minimum.
    float vs[4] = {uvRect.yMax(), uvRect.yMax() - b.bottom, uvRect.yMin() + b.top,
                   uvRect.yMin()};  // bottom up
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !s.fillCenter) continue;
            Rect local = Rect::MinMax(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
            if (local.width <= 0.0f || local.height <= 0.0f) continue;
            Rect uv = Rect::MinMax(us[ix], vs[iy + 1], us[ix + 1], vs[iy]);
            ImagePiece piece = Quad(local, local, uv);
            piece.uvClamp = uv;
            piece.stretchedU = ix == 1;
            piece.stretchedV = iy == 1;
            out.push_back(piece);
        }
}

// Scales the direction until its larger component is 1, which puts the point on the edge of the
// square from -1 to 1: 0 degrees gives (1, 0) and 45 degrees gives (1, 1).
Vec2 OnSquare(float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

// Emits a fan around the centre, one piece per started quarter turn, which keeps each piece
// convex. An amount of 0.375 is 135 degrees and gives a piece for 0 to 90 and one for 90 to 135.
// Angles are measured on the square and then stretched to the rect.
void Radial(const Rect& r, const Rect& uvRect, int origin, bool clockwise, float amount,
            std::vector<ImagePiece>& out) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dir = clockwise ? -1.0f : 1.0f;
    float total = amount * 360.0f;
    auto toLocal = [&](Vec2 n) {
        return Vec2{r.x + (n.x + 1.0f) * 0.5f * r.width, r.y + (n.y + 1.0f) * 0.5f * r.height};
    };
    for (float a0 = 0.0f; a0 < total - 1e-4f; a0 += 90.0f) {
        float a1 = std::min(a0 + 90.0f, total);
        ImagePiece p;
        p.local[p.count++] = toLocal({0, 0});
        p.local[p.count++] = toLocal(OnSquare(start + dir * a0));
        for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
            // Degrees from the start to this corner in the fill direction; adding 720 keeps the
            // fmod argument positive. The tolerances leave out a corner that coincides with an end
            // of the piece, which would otherwise be added twice.
            float sweep = std::fmod((corner - start) * dir + 720.0f, 360.0f);
            if (sweep > a0 + 1e-4f && sweep < a1 - 1e-4f) p.local[p.count++] = toLocal(OnSquare(corner));
        }
        p.local[p.count++] = toLocal(OnSquare(start + dir * a1));
        for (int i = 0; i < p.count; ++i) p.uv[i] = UvAt(r, uvRect, p.local[i]);
        out.push_back(p);
    }
}

void Filled(const ImageShape& s, const Rect& r, const Rect& uvRect, float amount,
            std::vector<ImagePiece>& out) {
    Rect local = r;
    switch (s.fillMethod) {
        case FillMethod::Horizontal:
            local.width = r.width * amount;
            // Moving the shrunken rect keeps its right edge fixed; other origin values leave the
            // left edge in place.
            if (s.fillOrigin == static_cast<int>(OriginHorizontal::Right)) local.x = r.xMax() - local.width;
            out.push_back(Quad(local, r, uvRect));
            break;
        case FillMethod::Vertical:
            local.height = r.height * amount;
            if (s.fillOrigin == static_cast<int>(OriginVertical::Top)) local.y = r.yMax() - local.height;
            out.push_back(Quad(local, r, uvRect));
            break;
        case FillMethod::Radial360:
            if (amount >= 1.0f)
                out.push_back(Quad(r, r, uvRect));
            else
                Radial(r, uvRect, s.fillOrigin, s.fillClockwise, amount, out);
            break;
    }
}

}  // namespace

// A 200 by 100 sprite in a 100 by 100 rect has the wider ratio, so the height drops to 50. A pivot
// of 0.5 then moves the result up by 25, half of the spare height.
Rect PreserveAspectRect(const Rect& rect, Vec2 pivot, const Sprite* sprite) {
    if (sprite == nullptr || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
    Vec2 size = sprite->rect().size();
    float spriteRatio = size.x / size.y, rectRatio = rect.width / rect.height;
    Rect r = rect;
    if (spriteRatio > rectRatio) {
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

void BuildImagePieces(const ImageShape& s, std::vector<ImagePiece>& out) {
    if (s.rect.width <= 0.0f || s.rect.height <= 0.0f) return;
    Rect uvRect = s.sprite ? s.sprite->rect() : Rect(0, 0, 1, 1);
    bool sliced = s.type == ImageType::Sliced && s.sprite && !s.sprite->border().isZero();
    if (sliced) {
        Sliced(s, uvRect, out);
        return;
    }
    Rect r = s.preserveAspect && s.type != ImageType::Sliced ? PreserveAspectRect(s.rect, s.pivot, s.sprite)
                                                             : s.rect;
    if (s.type != ImageType::Filled) {
        out.push_back(Quad(r, r, uvRect));
        return;
    }
    // A NaN or infinite amount counts as 0 and so draws nothing.
    float amount = std::isfinite(s.fillAmount) ? Mathf::Clamp01(s.fillAmount) : 0.0f;
    if (amount <= 0.0f) return;
    Filled(s, r, uvRect, amount, out);
}

}  // namespace engine

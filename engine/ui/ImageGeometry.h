#pragma once
// The shapes an Image draws, as convex pieces in its local space with their
// texture coordinates: simple (with preserveAspect), nine-slice and filled
// (horizontal, vertical, radial 360). Separate from drawing so the layout math
// can be checked on its own.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// Image keeps the pieces it drew while every field here stays the same (SameShape in Image.cpp
// compares them): a new field is compared there too.
struct ImageShape {
    Rect rect;               // the RectTransform's local rect
    Vec2 pivot{0.5f, 0.5f};  // its pivot (where preserveAspect anchors the fitted picture)
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // clamped to [0, 1] here
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;
};

// One convex piece: up to 8 local points and their uv (nominal texture pixels, top-left origin).
struct ImagePiece {
    int count = 0;
    Vec2 local[8];
    Vec2 uv[8];
    // Sampling stays inside this (nine-slice pieces keep their neighbours out); empty: the sprite's rect.
    Rect uvClamp;
    // Nine-slice pieces: the texels are stretched to fill the rect along u (the centre column)
    // or along v (the centre row); the other axes show the borders at their drawn scale.
    bool stretchedU = false;
    bool stretchedV = false;
};

// Appends the pieces of the shape to out (nothing for a fill amount ≤ 0 or an empty rect).
// Sliced without a sprite border draws as Simple; preserveAspect applies to Simple and Filled.
void BuildImagePieces(const ImageShape& shape, std::vector<ImagePiece>& out);
// The rect fitted to the sprite's aspect inside rect, placed by pivot (rect itself without a sprite).
Rect PreserveAspectRect(const Rect& rect, Vec2 pivot, const Sprite* sprite);

}  // namespace engine

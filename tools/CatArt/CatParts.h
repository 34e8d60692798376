#pragma once
// The drawn parts of the cat, fish and gold-fish skeletons, as small SVG pieces.
//
// Fur parts (body, head, ears, tail, paws) are drawn white with soft grey shading
// and a grey outline, so the skins tint them to any coat (the tint multiplies).
// Pattern parts are white shapes cut to the fur part they lie on, tinted by the
// pattern colour. Faces, accessories and the fish are drawn in their own colours;
// an accessory that a cat wears in a colour of its own is made once per colour.
#include <string>
#include <vector>

namespace CatArt {

struct Part {
    std::string name;
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;  // normalised, bottom-left origin
    std::string svg;                     // elements in the part's own box (y down)
};

// The parts every skeleton needs (fur, faces, patterns, special effects, fish).
std::vector<Part> BaseParts();
// An accessory part in a colour ("collar", "e8504a" gives "collar_e8504a"); an
// accessory of a fixed colour ignores it. kind is a neck, head or face look.
Part AccessoryPart(const std::string& kind, const std::string& color);
// The sprite name AccessoryPart gives for kind and colour.
std::string AccessoryName(const std::string& kind, const std::string& color);

// Lays the parts out in one sheet: the sheet's SVG and the atlas manifest text
// (sprite rectangles and pivots) naming the sheet at sheetAddress.
struct Sheet {
    std::string svg;
    std::string atlas;
};
Sheet PackSheet(const std::vector<Part>& parts, const std::string& sheetAddress);

}  // namespace CatArt

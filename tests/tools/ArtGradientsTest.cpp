// The built-in art's gradients are drawn as the art means them: each shades from
// its first colour at the start of the filled shape to its last at the end. Our
// SVG renderer reads a gradient's plain-number points as pixels, so a gradient
// written in fractions of the shape's box drew the whole shape in its last colour
// (tools/ArtFiles/art_files.py says how the generators write them instead).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace {

struct Probe {
    int x, y;
    uint32_t colour;  // 0xRRGGBB, the stop it should be near
};

struct GradientCase {
    const char* file;  // under the repository
    const char* what;
    std::vector<Probe> probes;
};

// Points a few pixels inside each gradient's shape, near its start and, where that is not
// covered by what is drawn over it, near its end.
const GradientCase kCases[] = {
    {"content/01BuiltInAssets/Atlas/Card/card_1001.svg",
     "a card's face",
     {{100, 24, 0xd8f1ff}, {100, 256, 0x9fd6f5}}},
    {"content/01BuiltInAssets/Texture/background.png.svg", "the map's sky", {{360, 2, 0xbfe3f5}}},
    {"content/01BuiltInAssets/Texture/theme_20001.png.svg",
     "the beach's sea",
     {{5, 45, 0x2fa6d9}, {5, 145, 0x7fd8e8}}},
    {"content/01BuiltInAssets/Cartoon/page_1.svg", "a comic page's sky", {{300, 5, 0xbfe8ff}}},
    {"content/01BuiltInAssets/Atlas/Map/deco_FishBowl.svg",
     "the fish bowl's water",
     {{65, 74, 0xbdebff}, {65, 99, 0x5fc2ee}}},
    {"content/01BuiltInAssets/Atlas/Map/tomb_10005.svg",
     "the gold tomb",
     {{30, 40, 0xffe38a}, {90, 110, 0xd98f1e}}},
    {"packaging/catcards.svg", "the icon's backing", {{128, 12, 0xfff4e6}, {128, 244, 0xffd6ba}}},
};

// The largest difference of one colour channel.
int Difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(
            d, std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu)));
    return d;
}

TEST(ArtGradientsTest, EachShadesFromItsFirstColourAtTheShapesStartToItsLastAtItsEnd) {
    for (const GradientCase& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + ", " + c.file);
        auto texture = engine::Texture::Load(std::string(CATCARDS_SOURCE_DIR) + "/" + c.file);
        ASSERT_NE(texture, nullptr);
        const engine::Raster& picture = texture->RasterFor(1.0f);
        for (const Probe& p : c.probes) {
            ASSERT_LT(p.x, picture.width);
            ASSERT_LT(p.y, picture.height);
            const uint32_t pixel = picture.At(p.x, p.y);
            EXPECT_EQ(pixel >> 24, 0xFFu) << "at " << p.x << ", " << p.y;
            EXPECT_LE(Difference(pixel, p.colour), 24)
                << "at " << p.x << ", " << p.y << std::hex << ": 0x" << (pixel & 0xFFFFFFu)
                << ", meant near 0x" << p.colour;
        }
    }
}

}  // namespace

// Premultiplied pixels back to straight alpha (what a window icon takes) and
// forth again: every pixel a raster can hold survives the round trip.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/Raster.h"

namespace {

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

TEST(RasterAlpha, EveryPremultipliedPixelComesBackFromStraightAlpha) {
    // Each channel of a premultiplied pixel is at most its alpha; the three differ so a
    // channel mixed up with another shows.
    int wrong = 0, brighter = 0;
    for (uint32_t a = 0; a <= 255; ++a) {
        for (uint32_t c = 0; c <= a; ++c) {
            const uint32_t premultiplied = Argb(a, c, c / 2, a - c);
            const uint32_t straight = engine::Unpremultiply(premultiplied);
            wrong += engine::Premultiply(straight) != premultiplied;
            brighter += (straight >> 24) != a;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(brighter, 0) << "alpha is kept";
}

TEST(RasterAlpha, StraightAlphaOfTheEdgeCases) {
    const struct {
        uint32_t premultiplied, straight;
    } cases[] = {
        {0xFF123456u, 0xFF123456u},  // opaque: as it is
        {0x00000000u, 0x00000000u},  // clear
        {0x80800000u, 0x80FF0000u},  // half-clear red
        {0x01010101u, 0x01FFFFFFu},  // the faintest white
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::Unpremultiply(c.premultiplied), c.straight) << std::hex << c.premultiplied;
}

}  // namespace

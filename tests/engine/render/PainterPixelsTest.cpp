// The painter's exact output, pixel for pixel: each case draws onto a patterned
// block and compares a digest of every pixel with the one the reference painter
// (the plain per-pixel loops) gave. Any change to the inner loops that moves a
// single channel of a single pixel fails here, naming the case.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Raster.h"

using engine::Color;
using engine::Painter;
using engine::PaintMode;
using engine::PaintVertex;
using engine::Raster;
using engine::Rect;

namespace {

constexpr int kSize = 96;

// A 16 × 16 picture with every kind of row the loops tell apart: fully opaque
// rows, fully clear rows, and rows of mixed alpha.
Raster Picture() {
    std::vector<uint32_t> argb(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t a = y < 5 ? 255u : y < 8 ? 0u : static_cast<uint32_t>((x * 37 + y * 11) % 256);
            uint32_t r = static_cast<uint32_t>(x * 16), g = static_cast<uint32_t>(y * 16),
                     b = static_cast<uint32_t>((x * y * 7) % 256);
            argb[static_cast<size_t>(y) * 16 + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return Raster::FromStraight(16, 16, argb.data(), 16);
}

// Opaque stripes of many colours, or (seeThrough) premultiplied pixels of varied alpha.
std::vector<uint32_t> Backdrop(bool seeThrough) {
    std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint32_t a = seeThrough ? static_cast<uint32_t>((x * 5 + y * 3) % 256) : 255u;
            uint32_t c = (static_cast<uint32_t>(x * 9 + y * 4) % 256);
            uint32_t r = c * a / 255, g = ((255 - c) * a) / 255, b = ((c ^ 0x5A) * a) / 255;
            px[static_cast<size_t>(y) * kSize + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return px;
}

uint64_t Digest(const std::vector<uint32_t>& px) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes
    for (uint32_t p : px)
        for (int s = 0; s < 32; s += 8) h = (h ^ ((p >> s) & 0xFF)) * 1099511628211ull;
    return h;
}

struct Quad {
    PaintVertex v[4];
};

// An axis-aligned quad at (x, y) of w × h screen pixels showing uv (u0, v0)-(u1, v1).
Quad Box(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 16, float v1 = 16) {
    return {{{{x, y}, {u0, v1}}, {{x + w, y}, {u1, v1}}, {{x + w, y + h}, {u1, v0}}, {{x, y + h}, {u0, v0}}}};
}

// The same quad turned by about 20 degrees around its centre.
Quad Turned(float cx, float cy, float half) {
    const float c = 0.9397f, s = 0.3420f;
    auto at = [&](float dx, float dy) { return engine::Vec2{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
    return {{{at(-half, -half), {0, 16}},
             {at(half, -half), {16, 16}},
             {at(half, half), {16, 0}},
             {at(-half, half), {0, 0}}}};
}

// A 16 × 16 picture with no see-through pixel.
const Raster& OpaquePicture() {
    static const Raster r = [] {
        std::vector<uint32_t> argb(16 * 16);
        for (int i = 0; i < 16 * 16; ++i) argb[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        return Raster::FromStraight(16, 16, argb.data(), 16);
    }();
    return r;
}

struct PixelCase {
    const char* name;
    bool seeThrough;
    uint64_t digest;
    std::function<void(Painter&, const Raster&)> draw;
};

const Color kTint{0.8f, 0.5f, 0.3f, 0.7f};
const Rect kInner(4, 4, 8, 8);

const std::vector<PixelCase>& Cases() {
    static const std::vector<PixelCase> cases = {
        {"clear_in_a_clip", false, 0x89788d68e9f80543ull,
         [](Painter& p, const Raster&) {
             p.PushClip({10, 20, 70, 50});
             p.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));
             p.PopClip();
         }},
        {"solid_opaque", false, 0x75cd9be4cfe2c9d7ull,
         [](Painter& p, const Raster&) {
             Quad q = Box(3.3f, 7.6f, 60.2f, 41.7f);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.1f, 0.9f, 0.4f, 1.0f));
         }},
        {"solid_translucent", false, 0xe85b174a7ffdd8d0ull,
         [](Painter& p, const Raster&) {
             Quad q = Turned(48, 48, 30);
             p.FillConvexRaster(q.v, 4, Raster{}, kTint);
         }},
        {"solid_silhouette", true, 0x8e3126e0ba56a041ull,
         [](Painter& p, const Raster&) {
             Quad q = Box(0, 0, 96, 96);
             p.FillConvexRaster(q.v, 4, Raster{}, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"one_to_one_plain", false, 0x98408bc01b844fdbull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(10, 10, 16, 16);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"one_to_one_plain_on_clear", true, 0xd0c22664af72dc5full,
         [](Painter& p, const Raster& r) {
             Quad q = Box(40, 50, 16, 16);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"one_to_one_tinted", false, 0x485e42c818996eedull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(10, 30, 16, 16);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"one_to_one_silhouette", false, 0x21365fd5e565aeb3ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(30, 30, 16, 16);
             p.FillConvexRaster(q.v, 4, r, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"magnified_plain", false, 0x5d8c6d19a11b1e38ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(2.5f, 4.25f, 83.0f, 71.0f);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"magnified_tinted_on_clear", true, 0xd7719886870604caull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(-5.0f, 6.0f, 90.0f, 77.0f);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"minified_silhouette", false, 0xea527a9c2014b008ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(20.3f, 20.7f, 11.0f, 9.0f);
             p.FillConvexRaster(q.v, 4, r, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"turned_plain", false, 0x86f800d025b5b914ull,
         [](Painter& p, const Raster& r) {
             Quad q = Turned(48, 48, 36);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"mirrored_tinted", false, 0xd9694b7b3e72d760ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(80, 10, -64, 64);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"clamped_stretch", false, 0xe09f54d24aa2abdcull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(5, 5, 86, 40, 4, 4, 12, 12);
             p.FillConvexRaster(q.v, 4, r, Color::white(), &kInner);
         }},
        {"clipped_overlaps", false, 0xa4d94f4c559f0dbfull,
         [](Painter& p, const Raster& r) {
             p.PushClip({12, 8, 80, 60});
             for (int i = 0; i < 4; ++i) {
                 Quad q = Box(4.0f + i * 17.0f, 2.0f + i * 13.0f, 40, 40);
                 p.FillConvexRaster(q.v, 4, r, i % 2 ? kTint : Color::white(), nullptr,
                                    i == 3 ? PaintMode::Silhouette : PaintMode::Normal);
             }
             p.PopClip();
         }},
        {"full_alpha_tint_half_bright", false, 0xaf109da71654fa95ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(0, 0, 96, 96);
             p.FillConvexRaster(q.v, 4, r, Color(0.5f, 0.5f, 0.5f, 1.0f));
         }},
        {"clear_then_opaque_cover", false, 0x078606ef287bffd2ull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(-0.2f, 0.0f, 96.4f, 96.0f);
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color::white());
         }},
        {"clear_then_see_through_cover", false, 0xf91213818e8b99daull,
         [](Painter& p, const Raster& r) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 96, 96);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"clear_then_faded_cover", false, 0xbd2e0e5e348e457bull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 96, 96);
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color(1, 1, 1, 0.5f));
         }},
        {"clear_then_cover_short_of_one_row", false, 0x7b059f5a824059c3ull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 1, 96, 95);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.2f, 0.3f, 0.4f, 1.0f));
         }},
        {"clear_then_turned_cover", false, 0xb180e19c16bc9f40ull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Turned(48, 48, 80);
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color::white());
         }},
        {"clear_then_solid_cover_then_clear_in_a_clip", false, 0xb8af5136dd377663ull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 96, 96);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.2f, 0.3f, 0.4f, 1.0f));
             p.PushClip({20, 20, 40, 40});
             p.Clear(Color::white());
             p.PopClip();
         }},
        {"clear_alone", false, 0xfb8bb300c5f70b83ull,
         [](Painter& p, const Raster&) { p.Clear(Color(0.3f, 0.6f, 0.9f, 1.0f)); }},
    };
    return cases;
}

TEST(PainterPixelsTest, EveryCaseMatchesTheReferencePixels) {
    const Raster picture = Picture();
    for (const PixelCase& c : Cases()) {
        std::vector<uint32_t> px = Backdrop(c.seeThrough);
        Painter painter(px.data(), kSize, kSize, kSize);
        c.draw(painter, picture);
        painter.Flush();
        EXPECT_EQ(Digest(px), c.digest) << c.name << ": got 0x" << std::hex << Digest(px);
    }
}

// The same drawing into a block with a wider pitch leaves the pixels past each row alone.
TEST(PainterPixelsTest, PitchPaddingIsNeverTouched) {
    const Raster picture = Picture();
    constexpr int kPitch = kSize + 7;
    std::vector<uint32_t> px(static_cast<size_t>(kPitch) * kSize, 0xDEADBEEFu);
    Painter painter(px.data(), kSize, kSize, kPitch);
    painter.Clear(Color::white());
    Quad q = Box(-10, -10, 120, 120);
    painter.FillConvexRaster(q.v, 4, picture, kTint);
    for (int y = 0; y < kSize; ++y)
        for (int x = kSize; x < kPitch; ++x)
            ASSERT_EQ(px[static_cast<size_t>(y) * kPitch + x], 0xDEADBEEFu) << x << ", " << y;
}

}  // namespace

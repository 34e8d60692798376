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

// Wider than the painter's 256-pixel chunks, so a row crosses from one chunk to the next.
constexpr int kWidth = 300;
// Several cases cover the whole block with the literal sizes 300 and 96, so changing either
// constant changes what they test as well as the digests.
constexpr int kHeight = 96;

// A 16 × 16 picture with every kind of row the loops tell apart: fully opaque
// rows, fully clear rows, and rows of mixed alpha.
Raster Picture() {
    std::vector<uint32_t> argb(size_t{16} * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Rows 0 to 4 are opaque, 5 to 7 clear and 8 to 15 mixed. In row 8, column 0 gets
            // alpha 88, and column 5 gets 273 % 256 = 17.
            uint32_t a = y < 5 ? 255u : y < 8 ? 0u : static_cast<uint32_t>((x * 37 + y * 11) % 256);
            uint32_t r = static_cast<uint32_t>(x * 16), g = static_cast<uint32_t>(y * 16),
                     b = static_cast<uint32_t>((x * y * 7) % 256);
            argb[static_cast<size_t>(y) * 16 + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    // The channels above are not scaled by alpha, even in the clear rows; FromStraight takes them
    // in that form.
    return Raster::FromStraight(16, 16, argb.data(), 16);
}

// Opaque stripes of many colours, or (seeThrough) premultiplied pixels of varied alpha.
std::vector<uint32_t> Backdrop(bool seeThrough) {
    std::vector<uint32_t> px(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t a = seeThrough ? static_cast<uint32_t>((x * 5 + y * 3) % 256) : 255u;
            uint32_t c = (static_cast<uint32_t>(x * 9 + y * 4) % 256);
            // Scaling by alpha keeps each channel at or below it, as premultiplied pixels require.
            // At (10, 10) see-through, a is 80 and c is 130, which gives r 40, g 39 and b 67. The
            // three are derived differently so that swapped channels show.
            uint32_t r = c * a / 255, g = ((255 - c) * a) / 255, b = ((c ^ 0x5A) * a) / 255;
            px[static_cast<size_t>(y) * kWidth + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return px;
}

// Takes each pixel's bytes lowest first by shifting, not by reading memory, so the value does not
// depend on the machine's byte order. Each step builds on the hash so far, so the order of the
// pixels counts too. Changing anything here makes the stored digests useless.
uint64_t Digest(const std::vector<uint32_t>& px) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes
    for (uint32_t p : px)
        for (int s = 0; s < 32; s += 8) h = (h ^ ((p >> s) & 0xFF)) * 1099511628211ull;
    return h;
}

struct Quad {
    // The corners run in order round the outline, which keeps the shape convex for
    // FillConvexRaster.
    PaintVertex v[4];
};

// An axis-aligned quad at (x, y) of w × h screen pixels showing uv (u0, v0)-(u1, v1).
Quad Box(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 16, float v1 = 16) {
    // v runs against y: the corners at y take v1 and those at y + h take v0. Box(10, 10, 16, 16)
    // maps (10, 10) to uv (0, 16) and (26, 26) to (16, 0), one texel per pixel. A negative w puts
    // u0 on the right and so mirrors the picture.
    return {{{{x, y}, {u0, v1}}, {{x + w, y}, {u1, v1}}, {{x + w, y + h}, {u1, v0}}, {{x, y + h}, {u0, v0}}}};
}

// The same quad turned by about 20 degrees around its centre.
Quad Turned(float cx, float cy, float half) {
    // Cosine and sine of the angle. As literals they give the same corners whatever a math library
    // would return, which the digests rely on.
    const float c = 0.9397f, s = 0.3420f;
    // Rotates an offset from the centre. Turned(48, 48, 30) is a square with sides of 60, and its
    // first corner lands near (30.07, 9.55).
    auto at = [&](float dx, float dy) { return engine::Vec2{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
    return {{{at(-half, -half), {0, 16}},
             {at(half, -half), {16, 16}},
             {at(half, half), {16, 0}},
             {at(-half, half), {0, 0}}}};
}

// A 16 × 16 picture with no see-through pixel.
const Raster& OpaquePicture() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const Raster r = [] {
        std::vector<uint32_t> argb(size_t{16} * 16);
        // The unsigned product wraps, and shifting it right by 8 leaves 24 bits, so the colour
        // noise cannot reach the alpha byte.
        for (int i = 0; i < 16 * 16; ++i) argb[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        return Raster::FromStraight(16, 16, argb.data(), 16);
    }();
    return r;
}

// 40 × 12 like a glyph run: clear margins and clear rows around ink of varied coverage.
const Raster& GlyphPicture() {
    static const Raster r = [] {
        std::vector<uint32_t> argb(size_t{40} * 12, 0);
        // Rows 0 to 2, 10 and 11 stay clear. Ink starts at column 9, 10 or 11 and ends at 29 or 30
        // depending on the row, and the test below clears one block of four columns in three. Row
        // 3 has ink in columns 9 to 11 and a gap in 12 to 15.
        for (int y = 3; y < 10; ++y)
            for (int x = 9 + y % 3; x < 31 - y % 2; ++x)
                if ((x / 4 + y) % 3 != 0)
                    argb[y * 40 + x] = (static_cast<uint32_t>((x * 29 + y * 7) % 256) << 24) | 0xFFFFFF;
        return Raster::FromStraight(40, 12, argb.data(), 40);
    }();
    return r;
}

struct PixelCase {
    const char* name;
    // Picks the backdrop: premultiplied pixels of varied alpha, or opaque stripes.
    bool seeThrough;
    // Covers the whole block and not just the drawn shape, so a stray pixel outside it fails the
    // case too.
    uint64_t digest;
    // Gets the shared Picture() as its second argument; cases that draw something else ignore it.
    std::function<void(Painter&, const Raster&)> draw;
};

// The four parts all differ, so a mix-up of channels changes the digest, and alpha below 1 calls
// for blending.
const Color kTint{0.8f, 0.5f, 0.3f, 0.7f};
// Spans 4 to 12 on both axes, the same range of uv that clamped_stretch shows.
const Rect kInner(4, 4, 8, 8);

const std::vector<PixelCase>& Cases() {
    static const std::vector<PixelCase> cases = {
        {"clear_in_a_clip", false, 0xccb6f3c9dcf43da3ull,
         [](Painter& p, const Raster&) {
             // The clip spans x 10..80, y 20..70; the backdrop outside it has to survive the
             // clear.
             p.PushClip({10, 20, 70, 50});
             p.Clear(Color(0.2f, 0.4f, 0.6f, 0.5f));
             p.PopClip();
         }},
        {"solid_opaque", false, 0x4157211f70b37927ull,
         [](Painter& p, const Raster&) {
             // Its edges fall between pixels, at x 3.3 and 63.5 and y 7.6 and 49.3, which pins
             // down which pixels count as inside.
             Quad q = Box(3.3f, 7.6f, 60.2f, 41.7f);
             // In the solid cases an empty Raster takes the picture's place, so the colour is all
             // there is to draw.
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.1f, 0.9f, 0.4f, 1.0f));
         }},
        {"solid_translucent", false, 0xcc16f60fe1cb9a50ull,
         [](Painter& p, const Raster&) {
             Quad q = Turned(48, 48, 30);
             p.FillConvexRaster(q.v, 4, Raster{}, kTint);
         }},
        {"solid_silhouette", true, 0x9d6406f1a114c80bull,
         [](Painter& p, const Raster&) {
             Quad q = Box(0, 0, 300, 96);
             p.FillConvexRaster(q.v, 4, Raster{}, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"one_to_one_plain", false, 0x7000ccd728163b2bull,
         [](Painter& p, const Raster& r) {
             // Sixteen texels on sixteen pixels at whole coordinates: each pixel shows exactly one
             // texel.
             Quad q = Box(10, 10, 16, 16);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"one_to_one_plain_on_clear", true, 0xef8a374511745f5cull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(40, 50, 16, 16);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"one_to_one_tinted", false, 0x6d60859fb859a19dull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(10, 30, 16, 16);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"one_to_one_silhouette", false, 0x564a5b9c22389293ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(30, 30, 16, 16);
             p.FillConvexRaster(q.v, 4, r, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"magnified_plain", false, 0xef5056dc2ba89c08ull,
         [](Painter& p, const Raster& r) {
             // About 5.2 times across and 4.4 times down from a fractional start, so the steps
             // through the picture differ on each axis.
             Quad q = Box(2.5f, 4.25f, 83.0f, 71.0f);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"magnified_tinted_on_clear", true, 0xe6fc327b581a63d5ull,
         [](Painter& p, const Raster& r) {
             // Starts left of the block, so the first visible column is already 5 pixels into the
             // quad, at u = 5 × 16 / 90, about 0.89.
             Quad q = Box(-5.0f, 6.0f, 90.0f, 77.0f);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"minified_silhouette", false, 0x9919c965b69d6fc8ull,
         [](Painter& p, const Raster& r) {
             // Smaller than the picture: one pixel steps about 1.45 texels across and 1.78 down.
             Quad q = Box(20.3f, 20.7f, 11.0f, 9.0f);
             p.FillConvexRaster(q.v, 4, r, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"turned_plain", false, 0x129e38895fbc4a14ull,
         [](Painter& p, const Raster& r) {
             Quad q = Turned(48, 48, 36);
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"mirrored_tinted", false, 0x4dc78f796d77d190ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(80, 10, -64, 64);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"clamped_stretch", false, 0xef3b3beaa153465cull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(5, 5, 86, 40, 4, 4, 12, 12);
             p.FillConvexRaster(q.v, 4, r, Color::white(), &kInner);
         }},
        {"clipped_overlaps", false, 0xabbfdd6ed5ccf06full,
         [](Painter& p, const Raster& r) {
             p.PushClip({12, 8, 80, 60});
             // The first quad starts outside the clip at (4, 2) and the last ends outside it at
             // (95, 81), while the clip spans x 12..92, y 8..68. Each overlaps the one before, so
             // the order of drawing counts.
             for (int i = 0; i < 4; ++i) {
                 Quad q = Box(4.0f + i * 17.0f, 2.0f + i * 13.0f, 40, 40);
                 p.FillConvexRaster(q.v, 4, r, i % 2 ? kTint : Color::white(), nullptr,
                                    i == 3 ? PaintMode::Silhouette : PaintMode::Normal);
             }
             p.PopClip();
         }},
        {"full_alpha_tint_half_bright", false, 0x23ebd9724faef87aull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(0, 0, 300, 96);
             // Alpha is full but the colour is not white, so a shortcut that looked at the tint's
             // alpha alone would lose the darkening.
             p.FillConvexRaster(q.v, 4, r, Color(0.5f, 0.5f, 0.5f, 1.0f));
         }},
        {"clear_then_opaque_cover", false, 0x3341a92a9538bbebull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             // Reaches just past both sides, so no pixel of the clear stays visible. The result
             // must be the same whether or not the clear is really carried out first.
             Quad q = Box(-0.2f, 0.0f, 300.4f, 96.0f);
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color::white());
         }},
        {"clear_then_see_through_cover", false, 0xd3bbd70f82d5ff62ull,
         [](Painter& p, const Raster& r) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 300, 96);
             // The picture has clear and mixed rows, so although the quad spans the block, the
             // cleared colour must show through them.
             p.FillConvexRaster(q.v, 4, r, Color::white());
         }},
        {"clear_then_faded_cover", false, 0xd712c319418f0adaull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 300, 96);
             // The picture is opaque but the tint's alpha is not, so the cleared colour must still
             // be blended in.
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color(1, 1, 1, 0.5f));
         }},
        {"clear_then_cover_short_of_one_row", false, 0xeec32b99e7e081ebull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             // Leaves row 0 uncovered, where the cleared colour has to remain.
             Quad q = Box(0, 1, 300, 95);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.2f, 0.3f, 0.4f, 1.0f));
         }},
        {"clear_then_turned_cover", false, 0x880c211387b7c50bull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             // Large enough to cover the whole block though turned: seen along its own axes, the
             // block's corners lie at most about 157 from the centre, against a half side of 200.
             Quad q = Turned(150, 48, 200);
             p.FillConvexRaster(q.v, 4, OpaquePicture(), Color::white());
         }},
        {"clear_then_solid_cover_then_clear_in_a_clip", false, 0x4dd3f54bdead43e3ull,
         [](Painter& p, const Raster&) {
             p.Clear(Color(0.9f, 0.1f, 0.1f, 1.0f));
             Quad q = Box(0, 0, 300, 96);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.2f, 0.3f, 0.4f, 1.0f));
             // This clear comes after the cover and must stay on top of it, inside x and y 20..60
             // and nowhere else.
             p.PushClip({20, 20, 40, 40});
             p.Clear(Color::white());
             p.PopClip();
         }},
        {"glyphs_one_to_one_tinted", false, 0x6387136c15b435deull,
         [](Painter& p, const Raster&) {
             for (int i = 0; i < 5; ++i) {
                 // One texel per pixel at whole coordinates. The last run spans x 231..271 and so
                 // crosses the chunk edge at 256.
                 Quad q = Box(3.0f + i * 57.0f, 10.0f + i * 15.0f, 40, 12, 0, 0, 40, 12);
                 p.FillConvexRaster(q.v, 4, GlyphPicture(), Color(0.1f, 0.1f, 0.2f, 1.0f));
             }
         }},
        {"glyphs_off_the_pixel_grid_and_clipped", false, 0xb9b84adc9cd9bdc9ull,
         [](Painter& p, const Raster&) {
             // Spans x 20..160, so it cuts the first run, which starts at 1.3, and the last, which
             // ends at 165.3.
             p.PushClip({20, 0, 140, 90});
             for (int i = 0; i < 5; ++i) {
                 Quad q = Box(1.3f + i * 31.0f, 4.6f + i * 17.0f, 40, 12, 0, 0, 40, 12);
                 p.FillConvexRaster(q.v, 4, GlyphPicture(), i % 2 ? Color::white() : kTint);
             }
             p.PopClip();
         }},
        {"nearly_one_to_one", false, 0x46447af2c3bbf217ull,
         [](Painter& p, const Raster& r) {
             // A hundredth of a pixel off the picture's size on each axis, so it is close to the
             // one-to-one case without being it.
             Quad q = Box(7.2f, 3.9f, 16.01f, 15.99f);
             p.FillConvexRaster(q.v, 4, r, Color::white());
             // Here the mismatch adds up to 0.1 pixel over a long row, and u runs far past the
             // picture's 16 texels.
             Quad wide = Box(30.0f, 20.0f, 260.1f, 12.0f, 0, 2, 260, 14);
             p.FillConvexRaster(wide.v, 4, r, kTint);
         }},
        {"wide_magnified_tinted", true, 0xec638e5864f0c468ull,
         [](Painter& p, const Raster& r) {
             Quad q = Box(-3.0f, 2.0f, 306.0f, 90.0f);
             p.FillConvexRaster(q.v, 4, r, kTint);
         }},
        {"wide_turned_silhouette", false, 0xba17da7924709a1aull,
         [](Painter& p, const Raster& r) {
             // Taller than the block, yet two opposite corners of the block stay uncovered, so
             // slanted edges cut through long rows.
             Quad q = Turned(150, 48, 140);
             p.FillConvexRaster(q.v, 4, r, kTint, nullptr, PaintMode::Silhouette);
         }},
        {"wide_translucent_solid", false, 0x7c4d63cceaf8dd29ull,
         [](Painter& p, const Raster&) {
             Quad q = Box(-1, 5, 302, 80);
             p.FillConvexRaster(q.v, 4, Raster{}, Color(0.3f, 0.7f, 0.2f, 0.35f));
         }},
        {"clear_alone", false, 0x9189cf17ceba5c83ull,
         [](Painter& p, const Raster&) { p.Clear(Color(0.3f, 0.6f, 0.9f, 1.0f)); }},
    };
    return cases;
}

TEST(PainterPixelsTest, EveryCaseMatchesTheReferencePixels) {
    const Raster picture = Picture();
    for (const PixelCase& c : Cases()) {
        // Each case gets a fresh backdrop, so none depends on what another drew or on their order.
        std::vector<uint32_t> px = Backdrop(c.seeThrough);
        Painter painter(px.data(), kWidth, kHeight, kWidth);
        c.draw(painter, picture);
        // Comes before the block is read, so that drawing the painter may still hold back has
        // reached it.
        painter.Flush();
        // The message prints the digest obtained, which is what a case needs when its drawing is
        // changed on purpose.
        EXPECT_EQ(Digest(px), c.digest) << c.name << ": got 0x" << std::hex << Digest(px);
    }
}

// The same drawing into a block with a wider pitch leaves the pixels past each row alone.
TEST(PainterPixelsTest, PitchPaddingIsNeverTouched) {
    const Raster picture = Picture();
    constexpr int kPitch = kWidth + 7;
    std::vector<uint32_t> px(static_cast<size_t>(kPitch) * kHeight, 0xDEADBEEFu);
    Painter painter(px.data(), kWidth, kHeight, kPitch);
    painter.Clear(Color::white());
    // Overhangs the block on all sides. Its right edge at 310 lies beyond even the pitch of 307,
    // so a row not cut off at 300 would run over the padding.
    Quad q = Box(-10, -10, 320, 120);
    painter.FillConvexRaster(q.v, 4, picture, kTint);
    painter.Flush();
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth; x < kPitch; ++x)
            ASSERT_EQ(px[static_cast<size_t>(y) * kPitch + x], 0xDEADBEEFu) << x << ", " << y;
}

}  // namespace

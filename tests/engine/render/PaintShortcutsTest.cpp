// The painter's shortcuts give exactly the general loop's pixels: the copy of a
// picture drawn at its raster's size on whole pixels, a stretched row of one
// colour laid as that colour, a row stepping one texel a pixel. Random rasters
// with alpha edges (clear, opaque and partly clear texels side by side) are drawn
// both ways, with Painter::SetReferenceLoops as the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/PaintAffine.h"
#include "engine/render/Painter.h"
#include "engine/render/Raster.h"

using engine::Color;
using engine::Painter;
using engine::PaintMode;
using engine::PaintVertex;
using engine::Raster;
using engine::Rect;

namespace {

constexpr int kW = 320, kH = 200;

// w × h texels: runs of one colour (so stretched rows can be uniform) broken by alpha edges.
Raster RandomRaster(std::mt19937& rng, int w, int h, bool uniformRows) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        uint32_t run = rng();
        for (int x = 0; x < w; ++x) {
            if (!uniformRows && rng() % 5 == 0) run = rng();
            uint32_t a = (run >> 24) % 3 == 0 ? 0u : (run >> 24) % 3 == 1 ? 255u : (run >> 24);
            argb[static_cast<size_t>(y) * w + x] = (a << 24) | (run & 0xFFFFFF);
        }
    }
    return Raster::FromStraight(w, h, argb.data(), w);
}

std::vector<uint32_t> Backdrop(std::mt19937& rng) {
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    for (uint32_t& p : px) p = 0xFF000000u | (rng() & 0xFFFFFF);
    return px;
}

struct Draw {
    float x, y, w, h;   // screen rectangle
    Rect uv;            // texels shown
    float turn = 0.0f;  // radians about the centre
    Color tint = Color::white();
    PaintMode mode = PaintMode::Normal;
    float clampInset = 0.0f;  // sampling held this far inside the texels shown
};

// An opaque rectangle of one colour drawn over the picture (a panel over what it hides).
struct Cover {
    float x, y, w, h;
};

std::vector<uint32_t> Paint(const std::vector<uint32_t>& backdrop, const Raster& r, const Draw& d,
                            bool reference, const std::vector<Cover>& covers = {}) {
    std::vector<uint32_t> px = backdrop;
    Painter p(px.data(), kW, kH, kW);
    p.SetReferenceLoops(reference);
    // With the fast loops the drawings are kept, so what the covers hide is left out of the picture.
    if (!reference) p.KeepDrawings();
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2, c = std::cos(d.turn), s = std::sin(d.turn);
    auto at = [&](float dx, float dy) { return engine::Vec2{cx + dx * c - dy * s, cy + dx * s + dy * c}; };
    PaintVertex v[4] = {{at(-d.w / 2, -d.h / 2), {d.uv.xMin(), d.uv.yMax()}},
                        {at(d.w / 2, -d.h / 2), {d.uv.xMax(), d.uv.yMax()}},
                        {at(d.w / 2, d.h / 2), {d.uv.xMax(), d.uv.yMin()}},
                        {at(-d.w / 2, d.h / 2), {d.uv.xMin(), d.uv.yMin()}}};
    const float ci = d.clampInset;
    const Rect clamp(d.uv.xMin() + ci, d.uv.yMin() + ci, d.uv.width - 2 * ci, d.uv.height - 2 * ci);
    p.FillConvexRaster(v, 4, r, d.tint, &clamp, d.mode);
    for (const Cover& c : covers) {
        PaintVertex q[4] = {
            {{c.x, c.y}, {}}, {{c.x + c.w, c.y}, {}}, {{c.x + c.w, c.y + c.h}, {}}, {{c.x, c.y + c.h}, {}}};
        p.FillConvex(q, 4, nullptr, Color(0.2f, 0.5f, 0.3f, 1.0f));
    }
    p.DrawKept();
    p.Flush();
    return px;
}

int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(PaintShortcutsTest, EveryShortcutGivesTheGeneralLoopsPixels) {
    std::mt19937 rng(1234);
    const Color tints[] = {Color::white(), Color(0.8f, 0.4f, 0.9f, 1.0f), Color(1, 1, 1, 0.6f)};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const bool uniform = round % 2 == 1;
        Raster r = RandomRaster(rng, 24 + round % 7, 20 + round % 5, uniform);
        const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
        std::vector<uint32_t> back = Backdrop(rng);
        const float ox = static_cast<float>(rng() % 200) - 20, oy = static_cast<float>(rng() % 150) - 20;
        const float frac = static_cast<float>(rng() % 1000) / 1000.0f;
        const Color tint = tints[round % 3];
        const PaintMode mode = round % 5 == 4 ? PaintMode::Silhouette : PaintMode::Normal;
        const Draw cases[] = {
            // At the raster's size on whole pixels: the nearest path, copied where rows are opaque.
            {ox, oy, rw, rh, Rect(0, 0, rw, rh), 0, tint, mode},
            // Stretched along a row (a nine-slice's middle), off the pixel grid.
            {ox + frac, oy, rw * 7.3f, rh, Rect(4, 0, rw - 8, rh), 0, tint, mode},
            // Stretched both ways.
            {ox, oy + frac, rw * 5.1f, rh * 3.7f, Rect(4, 4, rw - 8, rh - 8), 0, tint, mode},
            // One texel a pixel along the row, stretched down it, on and off the grid.
            {ox, oy, rw, rh * 2.5f, Rect(0, 0, rw, rh), 0, tint, mode},
            {ox + frac, oy, rw, rh * 2.5f, Rect(2, 0, rw - 4, rh), 0, tint, mode},
            // Shrunk and grown by odd factors: unclamped runs, clamped ends.
            {ox + frac, oy, rw * 0.62f, rh * 0.7f, Rect(0, 0, rw, rh), 0, tint, mode},
            {ox, oy + frac, rw * 1.37f, rh * 1.2f, Rect(1, 1, rw - 2, rh - 2), 0, tint, mode},
            // Turned, whole and with sampling held to a part.
            {ox + 40, oy + 30, rw * 1.3f, rh * 1.3f, Rect(0, 0, rw, rh), 0.4f, tint, mode},
            {ox + 40 + frac, oy + 30, rw * 2.1f, rh * 0.8f, Rect(3, 2, rw - 6, rh - 5), -2.6f, tint, mode},
        };
        for (size_t k = 0; k < std::size(cases); ++k)
            EXPECT_EQ(Differences(Paint(back, r, cases[k], false), Paint(back, r, cases[k], true)), 0)
                << "case " << k << (uniform ? " (uniform rows)" : "");
    }
}

// A colour laid over the screen (a dimming layer, a tinted panel) gives each pixel its source over
// exactly, whatever the run's length and start (the vector loop's blocks and the rest one by one),
// over opaque and see-through pixels alike, for alphas from nearly clear to nearly opaque.
TEST(PaintShortcutsTest, ASeeThroughColourIsLaidOverEachPixelAsSourceOver) {
    std::mt19937 rng(99);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<uint32_t> back(static_cast<size_t>(kW) * kH);
        for (uint32_t& p : back) {
            const uint32_t a = rng() % 4 == 0 ? rng() % 256 : 255;
            const auto channel = [&] { return (rng() % 256) * a / 255; };  // premultiplied
            p = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
        const float alpha = round == 0 ? 2.0f / 255 : round == 1 ? 254.0f / 255 : (rng() % 1000) / 1000.0f;
        const Color colour(static_cast<float>(rng() % 256) / 255, static_cast<float>(rng() % 256) / 255,
                           static_cast<float>(rng() % 256) / 255, alpha);
        // The whole width, then short runs from odd columns.
        const float x = round % 2 == 0 ? 0.0f : static_cast<float>(rng() % 40);
        const float w = round % 2 == 0 ? static_cast<float>(kW) : static_cast<float>(1 + rng() % 60);
        auto lay = [&](std::vector<uint32_t>& px) {
            Painter p(px.data(), kW, kH, kW);
            PaintVertex q[4] = {{{x, 0}, {}}, {{x + w, 0}, {}}, {{x + w, kH}, {}}, {{x, kH}, {}}};
            p.FillConvex(q, 4, nullptr, colour);
        };
        std::vector<uint32_t> laid = back, alone(back.size(), 0u);
        lay(laid);
        lay(alone);  // over clear pixels: the colour itself
        const uint32_t src = alone[static_cast<size_t>(x)];
        ASSERT_NE(src, 0u);
        int wrong = 0;
        for (size_t i = 0; i < back.size(); ++i) {
            const bool inside = alone[i] != 0;
            wrong += laid[i] != (inside ? engine::BlendOver(back[i], src) : back[i]);
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture drawn a texel a pixel lays each texel, shaded, over its pixel as source over: plain,
// tinted and as a silhouette, rows of every length (the vector loop's blocks and the rest one by
// one), over opaque and see-through pixels. The general loop lays its texels the same way, so
// this is checked against each pixel's own blend rather than against it.
TEST(PaintShortcutsTest, TexelsLaidOneAPixelAreEachBlendedAsSourceOver) {
    std::mt19937 rng(5150);
    const Color tints[] = {Color::white(), Color(0.8f, 0.4f, 0.9f, 1.0f), Color(1, 1, 1, 0.6f),
                           Color(0.3f, 0.9f, 0.5f, 0.7f)};
    for (int round = 0; round < 48; ++round) {
        SCOPED_TRACE(round);
        const Raster r = RandomRaster(rng, 1 + round * 5 % 61, 3 + round % 4, false);
        std::vector<uint32_t> back(static_cast<size_t>(kW) * kH);
        for (uint32_t& p : back) {
            const uint32_t a = rng() % 4 == 0 ? rng() % 256 : 255;
            const auto channel = [&] { return (rng() % 256) * a / 255; };  // premultiplied
            p = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
        const Color tint = tints[round % 4];
        const PaintMode mode = round % 5 == 3 ? PaintMode::Silhouette : PaintMode::Normal;
        const int x = static_cast<int>(rng() % 200), y = static_cast<int>(rng() % 150);
        const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        std::vector<uint32_t> px = back;
        Painter p(px.data(), kW, kH, kW);
        PaintVertex v[4] = {{{fx, fy}, {0, rh}},
                            {{fx + rw, fy}, {rw, rh}},
                            {{fx + rw, fy + rh}, {rw, 0}},
                            {{fx, fy + rh}, {0, 0}}};
        p.FillConvexRaster(v, 4, r, tint, nullptr, mode);
        const engine::paint::Tint t = engine::paint::MakeTint(tint, mode);
        int wrong = 0;
        for (int ty = 0; ty < r.height; ++ty)
            for (int tx = 0; tx < r.width; ++tx) {
                // Texel row ty is drawn on pixel row y + height − 1 − ty (bottom-left origin).
                const size_t at = static_cast<size_t>(kH - 1 - (y + r.height - 1 - ty)) * kW + x + tx;
                const uint32_t texel = r.pixels[static_cast<size_t>(ty) * r.width + tx];
                wrong += px[at] != engine::BlendOver(back[at], engine::paint::ApplyTint(texel, t, mode));
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A picture with clear margins of its own widths on each side (a sprite's transparent border), its
// ink random as above.
Raster MarginedRaster(std::mt19937& rng, int w, int h, int left, int top, int right, int bottom) {
    Raster inner = RandomRaster(rng, w - left - right, h - top - bottom, false);
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0u);
    for (int y = 0; y < inner.height; ++y)
        for (int x = 0; x < inner.width; ++x) {
            const uint32_t p = inner.At(x, y);  // premultiplied: back to straight for FromStraight
            const uint32_t a = p >> 24;
            uint32_t straight = 0;
            if (a != 0) {
                auto c = [&](int shift) {
                    return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
                };
                straight = (a << 24) | (c(16) << 16) | (c(8) << 8) | c(0);
            }
            argb[static_cast<size_t>(y + top) * w + x + left] = straight;
        }
    return Raster::FromStraight(w, h, argb.data(), w);
}

// Bilinear drawings pass over the pixels around their ink: turned, shrunk and grown, with sampling
// held inside the margin, on its edge and inside the ink, the pixels are the general loop's.
TEST(PaintShortcutsTest, PixelsAroundThePicturesInkAreLeftAsTheGeneralLoopLeavesThem) {
    std::mt19937 rng(99);
    const Color tints[] = {Color::white(), Color(0.3f, 0.9f, 0.5f, 0.7f)};
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        const int left = round % 4, top = (round / 2) % 3, right = (round + 1) % 4, bottom = round % 3 + 1;
        Raster r = MarginedRaster(rng, 30 + round % 5, 26 + round % 3, left, top, right, bottom);
        const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
        std::vector<uint32_t> back = Backdrop(rng);
        const float ox = static_cast<float>(rng() % 180), oy = static_cast<float>(rng() % 120);
        const float frac = static_cast<float>(rng() % 1000) / 1000.0f;
        const Color tint = tints[round % 2];
        const PaintMode mode = round % 6 == 5 ? PaintMode::Silhouette : PaintMode::Normal;
        const float in = static_cast<float>(left + 1);  // a clamp edge inside the ink
        const Draw cases[] = {
            {ox + frac, oy, rw * 1.4f, rh * 1.4f, Rect(0, 0, rw, rh), 0.5f, tint, mode},
            {ox, oy + frac, rw * 0.7f, rh * 0.9f, Rect(0, 0, rw, rh), -1.9f, tint, mode},
            {ox + frac, oy + frac, rw * 2.3f, rh * 0.6f, Rect(in, 1, rw - in - 1, rh - 2), 2.8f, tint, mode},
            {ox + frac, oy, rw * 0.8f, rh * 1.7f, Rect(0, 0, rw, rh), 0, tint, mode},
            {ox, oy + frac, rw * 3.1f, rh * 2.2f, Rect(in, 0, rw - in, rh), 0, tint, mode},
            {ox + frac, oy + frac, rw * 1.1f, rh * 1.05f, Rect(0, 0, rw, rh), 0.02f, tint, mode},
            // Sampling held well inside what the polygon shows: the clamp edge in the ink, pixels
            // far beyond it taking its texels.
            {ox + frac, oy, rw * 1.6f, rh * 1.3f, Rect(0, 0, rw, rh), 0.7f, tint, mode, 4.0f},
            {ox, oy + frac, rw * 1.2f, rh * 1.5f, Rect(0, 0, rw, rh), 0, tint, mode, 4.0f},
        };
        for (size_t k = 0; k < std::size(cases); ++k)
            EXPECT_EQ(Differences(Paint(back, r, cases[k], false), Paint(back, r, cases[k], true)), 0)
                << "case " << k;
    }
}

// An upright picture partly under opaque covers is drawn in pieces on each side of them (its rows
// mixed along where the pieces need them): stretched, shrunk and a texel a pixel along the row, on
// and off the grid, the pixels left showing are the general loop's.
TEST(PaintShortcutsTest, PiecesBesideWhatCoversHideAreTheGeneralLoopsPixels) {
    std::mt19937 rng(4321);
    const Color tints[] = {Color::white(), Color(0.7f, 0.9f, 0.4f, 1.0f), Color(1, 1, 1, 0.5f)};
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        Raster r = round % 3 == 2 ? MarginedRaster(rng, 28 + round % 5, 24, 2, 1, 3, 2)
                                  : RandomRaster(rng, 24 + round % 7, 20 + round % 5, round % 2 == 1);
        const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
        std::vector<uint32_t> back = Backdrop(rng);
        const float frac = static_cast<float>(rng() % 1000) / 1000.0f;
        const Color tint = tints[round % 3];
        const PaintMode mode = round % 5 == 4 ? PaintMode::Silhouette : PaintMode::Normal;
        const Draw cases[] = {
            {10 + frac, 8, 290, 180, Rect(3, 3, rw - 6, rh - 6), 0, tint, mode},
            {12, 6 + frac, 280, rh * 0.8f, Rect(0, 0, rw, rh), 0, tint, mode},
            {14 + frac, 5, rw * 0.7f * 9, 186, Rect(0, 0, rw, rh), 0, tint, mode},
            {30, 10, rw, 170 + frac, Rect(0, 0, rw, rh), 0, tint, mode},
        };
        // One cover inside the picture, one over its left edge, one over its top: pieces start at
        // the picture's edge, end at a cover and start again beyond it.
        const float cx = static_cast<float>(60 + rng() % 80), cy = static_cast<float>(30 + rng() % 60);
        const std::vector<Cover> covers = {
            {cx + frac, cy, 80, 70}, {0, 40, 90 - frac, 80}, {150, 120, 100, 75}};
        for (size_t k = 0; k < std::size(cases); ++k)
            EXPECT_EQ(
                Differences(Paint(back, r, cases[k], false, covers), Paint(back, r, cases[k], true, covers)),
                0)
                << "case " << k;
    }
}

// A panel: opaque but for round corners (clear and partly clear texels in its first and last rows).
Raster RoundPanel(int w, int h, int radius, uint32_t colour) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, colour);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int dx = std::max({radius - x, x - (w - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (h - 1 - radius), 0});
            const int d2 = dx * dx + dy * dy, r2 = radius * radius;
            if (d2 > r2)
                argb[static_cast<size_t>(y) * w + x] =
                    d2 > r2 + 2 * radius ? 0u : (colour & 0xFFFFFFu) | 0x80000000u;
        }
    return Raster::FromStraight(w, h, argb.data(), w);
}

// A panel with round corners drawn upright and stretched hides what lies under its opaque rows: a
// picture wholly under them is not drawn at all, one partly under them only where it shows, and
// the picture is the one drawn with everything in full by the general loop.
TEST(PaintShortcutsTest, APanelWithRoundCornersHidesWhatLiesUnderItsOpaqueRows) {
    std::mt19937 rng(777);
    const Raster panel = RoundPanel(32, 32, 6, 0xFFF4E6D2u);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const Raster under = RandomRaster(rng, 20, 18, false);
        std::vector<uint32_t> back = Backdrop(rng);
        const float frac = static_cast<float>(rng() % 1000) / 1000.0f;
        const float px = 40 + frac, py = 20 + static_cast<float>(round), pw = 230 + frac, ph = 150;
        // Under the middle of the panel; then across its round top edge.
        const bool whollyUnder = round % 2 == 0;
        const float ux = 60 + static_cast<float>(rng() % 100), uy = whollyUnder ? 70 : py + ph - 12;
        auto draw = [&](Painter& p) {
            auto quad = [](float x, float y, float w, float h, float tw, float th) {
                return std::vector<PaintVertex>{{{x, y}, {0, th}},
                                                {{x + w, y}, {tw, th}},
                                                {{x + w, y + h}, {tw, 0}},
                                                {{x, y + h}, {0, 0}}};
            };
            const auto u = quad(ux, uy, 40, 36, 20, 18), v = quad(px, py, pw, ph, 32, 32);
            p.FillConvexRaster(u.data(), 4, under, Color::white());
            p.FillConvexRaster(v.data(), 4, panel, Color(0.9f, 1.0f, 0.8f, 1.0f));
        };
        std::vector<uint32_t> kept = back, full = back;
        Painter fast(kept.data(), kW, kH, kW), reference(full.data(), kW, kH, kW);
        reference.SetReferenceLoops(true);
        fast.KeepDrawings();
        draw(fast);
        fast.DrawKept();
        draw(reference);
        EXPECT_EQ(fast.fillCount(), whollyUnder ? 1 : 2);
        EXPECT_EQ(Differences(kept, full), 0);
    }
}

}  // namespace

// Turned and scaled pictures (the fly-in's icons) take a fused vector loop where sampling is not
// clamped: random rasters with clear margins, opaque and partly clear ink and fully opaque ones,
// random turns and scales, tinted, faded and as silhouettes, placed across the frame's edges and
// with sampling held inside; the pixels are the general loop's.
// Each vector width the processor has, and none (the plain loops of other processors).
class TurnedPictureTest : public ::testing::TestWithParam<engine::paint::FusedWidth> {
  protected:
    void SetUp() override { engine::paint::SetFusedWidth(GetParam()); }
    void TearDown() override { engine::paint::SetFusedWidth(engine::paint::FusedWidth::Widest); }
};

TEST_P(TurnedPictureTest, TurnedAndScaledPicturesGiveTheGeneralLoopsPixels) {
    std::mt19937 rng(4711);
    const Color tints[] = {Color::white(), Color(0.8f, 0.4f, 0.9f, 1.0f), Color(1, 1, 1, 0.45f),
                           Color(0.2f, 0.7f, 1.0f, 0.8f)};
    auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 100000) / 100000.0f;
    };
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int w = 16 + static_cast<int>(rng() % 90), h = 16 + static_cast<int>(rng() % 90);
        const int margin = static_cast<int>(rng() % 6);
        Raster r = round % 7 == 3
                       ? RandomRaster(rng, w, h, false)
                       : MarginedRaster(rng, w, h, margin, margin / 2, (margin + 1) % 6, margin % 3);
        if (round % 9 == 4) {  // every texel opaque
            std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
            for (uint32_t& p : argb) p = 0xFF000000u | (rng() & 0xFFFFFF);
            r = Raster::FromStraight(w, h, argb.data(), w);
        }
        const float rw = static_cast<float>(r.width), rh = static_cast<float>(r.height);
        std::vector<uint32_t> back = Backdrop(rng);
        const Color tint = tints[round % 4];
        const PaintMode mode = round % 5 == 2 ? PaintMode::Silhouette : PaintMode::Normal;
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            const float scale = uniform(0.3f, 3.0f), stretch = uniform(0.8f, 1.25f);
            // Anywhere from past the left and bottom edges to past the right and top ones.
            const float x = uniform(-rw * scale, static_cast<float>(kW)), y = uniform(-rh * scale, kH);
            const float inset = k == 5 ? uniform(0.5f, 3.0f) : 0.0f;
            const Draw d{
                x,    y,    rw * scale, rh * scale * stretch, Rect(0, 0, rw, rh), uniform(-3.2f, 3.2f),
                tint, mode, inset};
            // Every other one partly under opaque covers: drawn in pieces on each side of them.
            std::vector<Cover> covers;
            if (k % 2 == 1) {
                const float cx = x + uniform(-20.0f, rw * scale), cy = y + uniform(-20.0f, rh * scale);
                covers = {
                    {cx, cy, uniform(64.0f, 90.0f), uniform(64.0f, 90.0f)},
                    {cx + uniform(-30.0f, 30.0f), cy + uniform(10.0f, 40.0f), uniform(70.0f, 90.0f), 64}};
            }
            EXPECT_EQ(Differences(Paint(back, r, d, false, covers), Paint(back, r, d, true, covers)), 0);
        }
    }
}

std::string WidthName(const ::testing::TestParamInfo<engine::paint::FusedWidth>& info) {
    static const char* const kNames[] = {"Widest", "Bits256", "Bits128", "Off"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Widths, TurnedPictureTest,
                         ::testing::Values(engine::paint::FusedWidth::Widest,
                                           engine::paint::FusedWidth::Bits256,
                                           engine::paint::FusedWidth::Bits128,
                                           engine::paint::FusedWidth::Off),
                         WidthName);

// The runs a turned row's pixels may show ink in (around) and are sure to stay unclamped in
// (within), found without dividing: around holds the divided run, within lies inside it, each at
// most two pixels off at an end. Steps either way, of every size, bounds near and far, runs that
// start before the row, end after it or miss it.
TEST(PaintShortcutsTest, EstimatedRunsHoldOrLieInsideTheDividedOnes) {
    std::mt19937_64 rng(7);
    const int64_t far = int64_t{1} << 50;
    auto span = [&rng](int64_t half) {
        return static_cast<int64_t>(rng() % static_cast<uint64_t>(2 * half)) - half;
    };
    for (int round = 0; round < 200000; ++round) {
        const int n = static_cast<int>(rng() % 700);
        const int64_t step = round % 17 == 0 ? 0 : span(round % 3 == 0 ? 150000 : 1500);
        const int64_t start = span(20000000);
        int64_t lo = span(20000000);
        int64_t hi = lo + static_cast<int64_t>(rng() % 20000000);
        if (round % 11 == 0) lo = -far;
        if (round % 13 == 0) hi = far;
        int e0 = 0, e1 = 0, a0 = 0, a1 = 0, w0 = 0, w1 = 0;
        engine::paint::RunInside(start, step, lo, hi, n, e0, e1);
        // The coordinate along u, or along u − w with w standing still.
        const engine::paint::RunBound bound = round % 2 == 0
                                                  ? engine::paint::RunBound(1, 0, lo, hi, step, 0)
                                                  : engine::paint::RunBound(1, -1, lo, hi, step, 0);
        bound.Around(start, 0, n, a0, a1);
        bound.Within(start, 0, n, w0, w1);
        SCOPED_TRACE(::testing::Message() << start << " " << step << " " << lo << " " << hi << " " << n);
        ASSERT_TRUE(0 <= a0 && a0 <= a1 && a1 <= n && 0 <= w0 && w0 <= w1 && w1 <= n);
        if (e0 < e1) {
            ASSERT_TRUE(a0 <= e0 && e1 <= a1 && e0 - a0 <= 2 && a1 - e1 <= 2);
            ASSERT_TRUE(w0 == w1 || (e0 <= w0 && w1 <= e1));
            ASSERT_TRUE(w0 == w1 ? e1 - e0 <= 4 : w0 - e0 <= 2 && e1 - w1 <= 2);
        } else {
            ASSERT_EQ(w0, w1);
            ASSERT_LE(a1 - a0, 3);
        }
    }
}

// A turned row's six bounds worked out together give the overlap of their runs taken one by one:
// the same pixels around the ink (or none) and the same unclamped run (or none), for bounds of
// every direction, near and far, with rows that start before, inside or past them.
TEST(PaintShortcutsTest, RunsOfAllBoundsAtOnceAreTheOverlapOfEachOnItsOwn) {
    using engine::paint::RunBound;
    std::mt19937_64 rng(11);
    auto span = [&rng](int64_t half) {
        return static_cast<int64_t>(rng() % static_cast<uint64_t>(2 * half)) - half;
    };
    const int directions[6][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {1, 0}, {0, 1}};
    for (int round = 0; round < 20000; ++round) {
        const int64_t du = round % 97 == 0 ? 0 : span(150000), dw = round % 89 == 0 ? 0 : span(150000);
        RunBound around[4], within[2];
        for (int k = 0; k < 6; ++k) {
            const int64_t lo = span(20000000), hi = lo + static_cast<int64_t>(rng() % 20000000);
            const RunBound b(directions[k][0], directions[k][1], round % 7 == k ? -(int64_t{1} << 50) : lo,
                             hi, du, dw);
            (k < 4 ? around[k] : within[k - 4]) = b;
        }
        const engine::paint::RowRuns runs(around, within);
        for (int row = 0; row < 8; ++row) {
            const int n = static_cast<int>(rng() % 700);
            const int64_t su = span(20000000), sw = span(20000000);
            int i0 = 0, i1 = n, c0 = 0, c1 = n;
            for (const RunBound& b : around) {
                int j0 = 0, j1 = 0;
                b.Around(su, sw, n, j0, j1);
                i0 = std::max(i0, j0), i1 = std::min(i1, j1);
            }
            for (const RunBound& b : within) {
                int j0 = 0, j1 = 0;
                b.Within(su, sw, n, j0, j1);
                c0 = std::max(c0, j0), c1 = std::min(c1, j1);
            }
            int a0 = 0, a1 = 0, w0 = 0, w1 = 0;
            runs.Around(su, sw, n, a0, a1);
            runs.Within(su, sw, n, w0, w1);
            SCOPED_TRACE(::testing::Message() << round << " " << row);
            ASSERT_EQ(a0 < a1, i0 < i1);
            if (i0 < i1) {
                ASSERT_TRUE(a0 == i0 && a1 == i1);
            }
            ASSERT_EQ(w0 < w1, c0 < c1);
            if (c0 < c1) {
                ASSERT_TRUE(w0 == c0 && w1 == c1);
            }
        }
    }
}

// Drawn in bands of rows on several threads, a frame is the frame drawn on one: random screens of
// turned and stretched pictures crossing the bands' edges, tall ones starting below a band, opaque
// covers hiding what lies under them, see-through colours, clears of part of the block and of the
// whole (held back, then dropped under a full-screen picture or done), drawn with 1 band and with
// 2, 3, 4 and 7, every pixel and the counts compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Raster.h"

using engine::Color;
using engine::Painter;
using engine::PaintMode;
using engine::PaintVertex;
using engine::Raster;

// Named: a batched build compiles this file beside the painter's other tests, whose helpers share
// some of these names.
namespace paint_bands_test {

constexpr int kW = 240, kH = 211;

// w × h texels with clear margins, see-through and opaque ink (opaque: every texel opaque).
Raster Picture(std::mt19937& rng, int w, int h, bool opaque) {
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0u);
    const int margin = opaque ? 0 : static_cast<int>(rng() % 4);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            const uint32_t c = rng();
            const uint32_t a = opaque || c % 3 == 0 ? 255u : c % 3 == 1 ? 0u : (c >> 24);
            argb[static_cast<size_t>(y) * w + x] = (a << 24) | (c & 0xFFFFFF);
        }
    return Raster::FromStraight(w, h, argb.data(), w);
}

struct Frame {
    std::vector<uint32_t> pixels;
    int64_t fills = 0, boxPixels = 0;
};

// Screen `round` drawn in `bands` bands (the same screen for the same round, whatever the bands).
Frame Draw(int round, int bands) {
    std::mt19937 rng(9000 + static_cast<unsigned>(round));
    auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(rng() % 100000) / 100000.0f;
    };
    const Raster pictures[] = {Picture(rng, 37, 29, false), Picture(rng, 64, 48, false),
                               Picture(rng, 20, 90, false), Picture(rng, 16, 16, true)};
    Frame f;
    f.pixels.resize(static_cast<size_t>(kW) * kH);
    for (uint32_t& p : f.pixels) p = 0xFF000000u | (rng() & 0xFFFFFF);
    Painter p(f.pixels.data(), kW, kH, kW);
    p.SetBands(bands, 0);  // in bands however little there is to draw
    auto turned = [&](const Raster& r, float cx, float cy, float w, float h, float turn, Color tint,
                      PaintMode mode) {
        const float c = std::cos(turn), s = std::sin(turn), rw = static_cast<float>(r.width),
                    rh = static_cast<float>(r.height);
        auto at = [&](float dx, float dy) {
            return engine::Vec2{cx + dx * c - dy * s, cy + dx * s + dy * c};
        };
        const PaintVertex v[4] = {{at(-w / 2, -h / 2), {0, rh}},
                                  {at(w / 2, -h / 2), {rw, rh}},
                                  {at(w / 2, h / 2), {rw, 0}},
                                  {at(-w / 2, h / 2), {0, 0}}};
        p.FillConvexRaster(v, 4, r, tint, nullptr, mode);
    };
    auto upright = [&](const Raster* r, float x, float y, float w, float h, Color tint) {
        const float rw = r ? static_cast<float>(r->width) : 0, rh = r ? static_cast<float>(r->height) : 0;
        const PaintVertex v[4] = {
            {{x, y}, {0, rh}}, {{x + w, y}, {rw, rh}}, {{x + w, y + h}, {rw, 0}}, {{x, y + h}, {0, 0}}};
        if (r)
            p.FillConvexRaster(v, 4, *r, tint);
        else
            p.FillConvex(v, 4, nullptr, tint);
    };
    const Color tints[] = {Color::white(), Color(0.8f, 0.4f, 0.9f, 1.0f), Color(1, 1, 1, 0.5f)};
    const Color colour(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.0f);
    // The whole block cleared, held back: as the first drawing kept, or before the keeping starts.
    if (round % 4 == 3) p.Clear(colour);
    p.KeepDrawings();
    if (round % 4 != 3) p.Clear(colour);
    if (round % 2 == 0) upright(&pictures[3], -0.3f, -0.2f, kW + 1, kH + 1, Color::white());  // and dropped
    const int drawings = 20 + static_cast<int>(rng() % 30);
    for (int i = 0; i < drawings; ++i) {
        const Raster& r = pictures[rng() % 3];
        const Color tint = tints[rng() % 3];
        switch (rng() % 10) {
            case 0:
            case 1:
            case 2:  // turned, anywhere, across the bands' edges
                turned(r, uniform(-20, kW + 20), uniform(-20, kH + 20), uniform(10, 150), uniform(10, 150),
                       uniform(-3.2f, 3.2f), tint,
                       rng() % 5 == 0 ? PaintMode::Silhouette : PaintMode::Normal);
                break;
            case 3:  // upright and stretched, often taller than the block (starting below every band)
                upright(&r, uniform(-30, kW), uniform(-60, kH / 2.0f), uniform(20, 200), uniform(40, 300),
                        tint);
                break;
            case 4:  // a texel a pixel on whole pixels
                upright(&r, std::floor(uniform(-10, kW)), std::floor(uniform(-10, kH)),
                        static_cast<float>(r.width), static_cast<float>(r.height), tint);
                break;
            case 5:  // an opaque cover: what lies under it is left out
                upright(nullptr, uniform(-10, kW - 40), uniform(-10, kH - 40), uniform(64, 140),
                        uniform(64, 140), Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.0f));
                break;
            case 6:  // a see-through colour
                upright(nullptr, uniform(-10, kW), uniform(-10, kH), uniform(5, 200), uniform(5, 200),
                        Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 0.4f));
                break;
            case 7: {  // a clear of part of the block
                const int x0 = static_cast<int>(rng() % kW), y0 = static_cast<int>(rng() % kH);
                p.PushClip({x0, y0, x0 + 30 + static_cast<int>(rng() % 150),
                            y0 + 10 + static_cast<int>(rng() % 150)});
                p.Clear(Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.0f));
                p.PopClip();
                break;
            }
            case 8: {  // a turned picture inside a clip
                const int y0 = static_cast<int>(rng() % kH);
                p.PushClip({20, y0, kW - 30, y0 + 60});
                turned(r, uniform(0, kW), static_cast<float>(y0) + uniform(-20, 80), uniform(30, 120),
                       uniform(30, 120), uniform(-3.2f, 3.2f), tint, PaintMode::Normal);
                p.PopClip();
                break;
            }
            default:  // a clear of the whole block (but over one held back before the keeping)
                if (rng() % 3 == 0 && round % 4 != 3)
                    p.Clear(Color(uniform(0, 1), uniform(0, 1), uniform(0, 1), 1.0f));
                break;
        }
    }
    if (round % 5 == 1) p.Clear(colour);  // held back past the kept drawings
    p.DrawKept();
    f.fills = p.fillCount(), f.boxPixels = p.pixelCount();
    // After them, a drawing of its own: a full-screen opaque one drops a clear still held back, a
    // small one does it first.
    if (round % 3 == 0) upright(&pictures[3], 0, 0, kW, kH, Color::white());
    if (round % 3 == 1) upright(nullptr, 10, 10, 20, 20, Color(1, 0, 0, 0.5f));
    p.Flush();
    return f;
}

TEST(PaintBandsTest, AScreenDrawnInBandsIsTheScreenDrawnOnOneThread) {
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const Frame one = Draw(round, 1);
        for (int bands : {2, 3, 4, 7}) {
            SCOPED_TRACE(bands);
            const Frame banded = Draw(round, bands);
            int differ = 0, first = -1;
            for (size_t i = 0; i < one.pixels.size(); ++i)
                if (one.pixels[i] != banded.pixels[i])
                    differ += 1, first = first < 0 ? static_cast<int>(i) : first;
            EXPECT_EQ(differ, 0) << "first at row " << (first < 0 ? -1 : kH - 1 - first / kW) << ", column "
                                 << (first < 0 ? -1 : first % kW);
            EXPECT_EQ(banded.fills, one.fills);
            EXPECT_EQ(banded.boxPixels, one.boxPixels);
        }
    }
}

}  // namespace paint_bands_test

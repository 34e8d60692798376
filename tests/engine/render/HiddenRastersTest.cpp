// A picture wholly hidden under later opaque drawings gets no raster in that frame's
// occlusion pass: it is listed for making ahead, and the frame's pixels are those of the
// frame drawn in full. A picture not sure to be hidden (partly seen, or under a cover whose
// own raster is still to be made) is made as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace {

using engine::Color;
using engine::PaintVertex;
using engine::Texture;

constexpr int kSide = 128;  // covers under 4096 pixels are not looked for

std::shared_ptr<Texture> SquaresPicture(const std::string& name, const char* outer) {
    return Texture::FromSvg(std::string("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>") +
                                "<rect width='32' height='32' fill='" + outer +
                                "'/><rect x='8' y='8' width='16' height='16' fill='#0000ff'/></svg>",
                            name);
}

// The box [x0, x1) × [y0, y1) showing the whole 32 × 32 texture.
void SetQuad(PaintVertex (&v)[4], float x0, float y0, float x1, float y1) {
    v[0] = {{x0, y0}, {0, 32}};
    v[1] = {{x1, y0}, {32, 32}};
    v[2] = {{x1, y1}, {32, 0}};
    v[3] = {{x0, y1}, {0, 0}};
}

struct HidingCover {
    const Texture* picture = nullptr;  // null: a solid fill
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The picture at (8, 8)-(72, 72) at twice its size, then the cover, kept or drawn in full.
std::vector<uint32_t> DrawCovered(const Texture& picture, const HidingCover& cover, bool keep,
                                  std::vector<std::pair<const Texture*, float>>* deferred = nullptr) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide, 0);
    engine::Painter p(pixels.data(), kSide, kSide, kSide);
    if (keep) p.KeepDrawings();
    p.Clear(Color::black());
    PaintVertex v[4];
    SetQuad(v, 8, 8, 72, 72);
    p.FillConvex(v, 4, &picture, Color::white());
    SetQuad(v, cover.x0, cover.y0, cover.x1, cover.y1);
    p.FillConvex(v, 4, cover.picture, Color::white());
    if (keep) p.DrawKept();
    p.Flush();
    if (deferred) *deferred = p.deferredRasters();
    return pixels;
}

TEST(HiddenRastersTest, APictureSureToBeHiddenIsLeftForLaterWithTheSamePixels) {
    auto opaqueCover = SquaresPicture("opaque cover", "#00ff00");
    ASSERT_TRUE(opaqueCover);
    struct Case {
        const char* what;
        HidingCover cover;
        bool coverMadeBefore;
        bool deferred;  // the picture's raster is left for later
    };
    const Case cases[] = {
        {"under a solid fill over all of it", {nullptr, 0, 0, 96, 96}, false, true},
        {"half under a solid fill", {nullptr, 0, 0, 40, 96}, false, false},
        {"under an opaque picture made before", {opaqueCover.get(), 4, 4, 84, 84}, true, true},
        {"under an opaque picture not made yet", {opaqueCover.get(), 4, 4, 84, 84}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = SquaresPicture("picture", "#ff0000");
        ASSERT_TRUE(picture);
        // The reference, drawn in full, makes its rasters: compare against fresh textures.
        auto reference = SquaresPicture("reference", "#ff0000");
        const std::vector<uint32_t> full = DrawCovered(*reference, c.cover, false);
        Texture::TrimRasters();
        // The cover's raster goes with every trim unless it is asked for again.
        if (c.cover.picture && !c.coverMadeBefore) Texture::SetRasterBudget(0);
        for (int i = 0; i < 3; ++i) Texture::TrimRasters();
        Texture::SetRasterBudget(Texture::kDefaultRasterBudget);
        if (c.cover.picture) {
            ASSERT_EQ(c.cover.picture->HasRasterFor(80.0f / 32.0f), c.coverMadeBefore);
        }

        std::vector<std::pair<const Texture*, float>> deferred;
        const std::vector<uint32_t> kept = DrawCovered(*picture, c.cover, true, &deferred);
        EXPECT_EQ(kept, full);
        EXPECT_EQ(picture->HasRasterFor(2.0f), !c.deferred);
        EXPECT_EQ(picture->rasterCount(), c.deferred ? 0u : 1u);
        ASSERT_EQ(deferred.size(), c.deferred ? 1u : 0u);
        if (!c.deferred) continue;
        EXPECT_EQ(deferred[0].first, picture.get());
        // Made ahead, it is the raster the frame that shows it would have made.
        picture->RasterFor(deferred[0].second);
        EXPECT_TRUE(picture->HasRasterFor(2.0f));
        std::vector<uint32_t> shown = DrawCovered(*picture, {nullptr, 0, 0, 0, 0}, true);
        EXPECT_EQ(picture->rasterCount(), 1u);
        EXPECT_EQ(shown, DrawCovered(*reference, {nullptr, 0, 0, 0, 0}, false));
    }
}

TEST(HiddenRastersTest, TheListIsTheLastKeptFramesOnly) {
    // Its textures may be gone after that frame: the next frame's start empties it.
    auto picture = SquaresPicture("picture", "#ff0000");
    ASSERT_TRUE(picture);
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * kSide, 0);
    engine::Painter p(pixels.data(), kSide, kSide, kSide);
    auto hiddenFrame = [&] {
        p.KeepDrawings();
        PaintVertex v[4];
        SetQuad(v, 8, 8, 72, 72);
        p.FillConvex(v, 4, picture.get(), Color::white());
        SetQuad(v, 0, 0, 96, 96);
        p.FillConvex(v, 4, nullptr, Color::white());
        p.DrawKept();
    };
    hiddenFrame();
    EXPECT_EQ(p.deferredRasters().size(), 1u);
    p.ResetCounts();
    EXPECT_TRUE(p.deferredRasters().empty());
    hiddenFrame();
    p.KeepDrawings();
    EXPECT_TRUE(p.deferredRasters().empty());
    p.DrawKept();
}

class HiddenRastersRendererTest : public rendertest::RenderTest {};

TEST_F(HiddenRastersRendererTest, AQuickFrameMakesAHiddenPicturesRasterAfterItWhileStillHidden) {
    auto picture = SquaresPicture("picture", "#ff0000");
    ASSERT_TRUE(picture);
    engine::Canvas* canvas = MakeCanvas();
    engine::Image* image = MakeImage(canvas->transform(), {0, 0}, {64, 64}, Color::white());
    image->sprite = engine::Sprite::Create(picture, {0, 0, 32, 32}, "picture");
    MakeImage(canvas->transform(), {0, 0}, {720, 1280}, Color::white());  // over all of it
    renderer->makesAheadBelowMs = 0;
    Frame();
    EXPECT_EQ(picture->rasterCount(), 0u) << "hidden: not made in the frame, nor after it";
    renderer->makesAheadBelowMs = 1e9;  // every frame counts as quick
    Frame();
    EXPECT_EQ(picture->rasterCount(), 1u) << "made after the frame";
    Frame();
    EXPECT_EQ(picture->rasterCount(), 1u) << "kept while hidden";
}

TEST(HiddenRastersTest, HasRasterForSaysWhetherRasterForWouldMakeOne) {
    auto drawing = SquaresPicture("drawing", "#ff0000");
    ASSERT_TRUE(drawing);
    EXPECT_FALSE(drawing->HasRasterFor(1.0f));
    drawing->RasterFor(1.0f);
    EXPECT_TRUE(drawing->HasRasterFor(1.0f));
    EXPECT_TRUE(drawing->HasRasterFor(0.9f));   // the same bucket
    EXPECT_FALSE(drawing->HasRasterFor(2.0f));  // a larger one
    // A bitmap has its own pixels; a smaller mip level is made on first use.
    auto bitmap = Texture::FromPixels(16, 16, std::vector<uint32_t>(256, 0xFF336699u), "bitmap");
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->HasRasterFor(1.0f));
    EXPECT_TRUE(bitmap->HasRasterFor(4.0f));
    EXPECT_FALSE(bitmap->HasRasterFor(0.25f));
    bitmap->RasterFor(0.25f);
    EXPECT_TRUE(bitmap->HasRasterFor(0.25f));
    EXPECT_TRUE(bitmap->HasRasterFor(0.5f));
}

}  // namespace

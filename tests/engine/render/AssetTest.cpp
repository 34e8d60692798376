// Textures, sprites and atlases from files: PNG and SVG, raster sizes, atlas
// tables, and the screenshot written back as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SvgText.h"

using engine::Color;
using engine::SpriteAtlas;
using engine::Texture;
using rendertest::Near;

namespace {

// 40 × 20: left half red, right half blue.
constexpr const char* kHalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect x='0' y='0' width='20' height='20' fill='#ff0000'/>"
    "<rect x='20' y='0' width='20' height='20' fill='#0000ff'/></svg>";

// The stream is a temporary, closed when the statement ends, so the file can be loaded on the
// caller's next line. Binary mode keeps line ends as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each of the four channels within one.
bool CloseArgb(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

// GoogleTest builds a new fixture for each test, so no two tests share a temp object.
class AssetTest : public rendertest::RenderTest {
  protected:
    TempFolder temp;
};

TEST_F(AssetTest, SvgIsDrawnAfreshAtTheSizeItIsShown) {
    WriteFile(temp.File("halves.svg"), kHalvesSvg);
    auto texture = Texture::Load(temp.File("halves.svg"));
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isVector());
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 20);
    const engine::Raster& big = texture->RasterFor(10.0f);
    // 40 × 10 = 400 pixels are needed; a larger raster is also accepted.
    EXPECT_GE(big.width, 400);
    EXPECT_EQ(&texture->RasterFor(10.0f), &big);  // cached

    // Shown ten times larger, the edge between the halves stays sharp.
    auto* image = MakeImage(MakeCanvas()->transform(), {0, 0}, {400, 200}, Color::white());
    image->sprite = engine::Sprite::FromTexture(texture);
    Frame();
    Save("svg_halves.png");
    // The image is centred on a 720 × 1280 screen, so it spans x 160 to 560 and y 540 to 740. The
    // colours meet at x = 360, and these two samples lie two pixels to each side of it. A small
    // raster stretched ten times would blur there.
    EXPECT_TRUE(Near(At(358, 640), Color::red()));
    EXPECT_TRUE(Near(At(362, 640), Color::blue()));
    EXPECT_TRUE(Near(At(165, 545), Color::red()));
}

TEST_F(AssetTest, APlainFillIsNeverDrawnLargerThanItsOwnSize) {
    struct Case {
        const char* what;
        const char* svg;
        bool plain;
    };
    const Case cases[] = {
        {"a veil of one colour",
         "<svg xmlns='http://www.w3.org/2000/svg' width='72' height='128'>"
         "<rect width='72' height='128' fill='#1c2350'/></svg>",
         true},
        {"a fill with an edge inside",
         "<svg xmlns='http://www.w3.org/2000/svg' width='72' height='128'>"
         "<rect width='60' height='128' fill='#1c2350'/></svg>",
         false},
        // Stripes half a pixel wide look plain at its own size only.
        {"detail finer than a pixel",
         "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'>"
         "<rect width='0.5' height='2' fill='#ff0000'/>"
         "<rect x='0.5' width='0.5' height='2' fill='#0000ff'/>"
         "<rect x='1' width='0.5' height='2' fill='#ff0000'/>"
         "<rect x='1.5' width='0.5' height='2' fill='#0000ff'/></svg>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = Texture::FromSvg(c.svg, c.what);
        ASSERT_TRUE(texture);
        const engine::Raster& r = texture->RasterFor(10.0f);
        if (c.plain) {
            EXPECT_LE(r.width, texture->width());
            EXPECT_LE(r.height, texture->height());
        } else {
            EXPECT_GE(r.width, 10 * texture->width());
        }
    }
    // Shown ten times larger, the veil is its colour all over.
    auto veil = Texture::FromSvg(cases[0].svg, "veil");
    auto* image = MakeImage(MakeCanvas()->transform(), {0, 0}, {720, 1280}, Color::white());
    image->sprite = engine::Sprite::FromTexture(veil);
    Frame();
    const Color fill = Color::FromBytes(0x1c, 0x23, 0x50);
    for (auto [x, y] : {std::pair{1, 1}, {360, 640}, {718, 1278}})
        EXPECT_TRUE(Near(At(x, y), fill)) << x << "," << y;
}

// The size and the one-colour test of an SVG, as drawing it whole at its own size gives them.
struct DrawnWhole {
    int width = 0, height = 0;
    bool plain = false;
};
DrawnWhole DrawWhole(const std::string& svg) {
    std::string error;
    engine::Raster natural = engine::ImageDecoder::DrawSvg(svg, 0, 0, error);
    auto uniform = [](const engine::Raster& r) {
        return !r.pixels.empty() && std::all_of(r.pixels.begin(), r.pixels.end(),
                                                [&](uint32_t p) { return p == r.pixels.front(); });
    };
    bool plain = false;
    if (uniform(natural)) {
        engine::Raster larger =
            engine::ImageDecoder::DrawSvg(svg, natural.width * 3, natural.height * 3, error);
        plain = uniform(larger) && larger.pixels.front() == natural.pixels.front();
    }
    return {natural.width, natural.height, plain};
}

// Loading an SVG reads its size from its root tag and tries one colour on a small drawing: both
// as the drawing at its own size says, for roots of every kind and for every shipped picture.
TEST_F(AssetTest, AnSvgsSizeAndPlainnessAreWhatItsDrawingAtItsOwnSizeGives) {
    std::vector<std::pair<std::string, std::string>> svgs;
    const char* roots[] = {
        "width='40' height='20'",          "width='40px' height=' 20 '",
        "width='10.5' height='7.2'",       "viewBox='0 0 30 12'",
        "viewBox='5,5,33.3,12.01'",        "width='64' viewBox='0 0 30 12'",
        "height='64' viewBox='0 0 30 12'", "width='0' height='9' viewBox='0 0 30 12'",
        "width='2in' height='1in'",        "width='100%' height='50%' viewBox='0 0 30 12'",
        "width='4e1' height='2E1'",
    };
    for (const char* root : roots)
        svgs.emplace_back(root, std::string("<svg xmlns='http://www.w3.org/2000/svg' ") + root +
                                    "><rect x='2' y='2' width='8' height='5' fill='#ff0000'/></svg>");
    const std::filesystem::path art =
        std::filesystem::path(CATCARDS_SOURCE_DIR) / "content" / "01BuiltInAssets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art))
        if (entry.path().extension() == ".svg") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            svgs.emplace_back(entry.path().lexically_relative(art).string(), text.str());
        }
    ASSERT_GT(svgs.size(), std::size(roots) + 50);
    int plainOnes = 0;
    for (const auto& [what, svg] : svgs) {
        SCOPED_TRACE(what);
        const DrawnWhole whole = DrawWhole(svg);
        engine::svgtext::StartTag root;
        int width = 0, height = 0;
        if (engine::svgtext::ReadRoot(svg, root) && engine::svgtext::NaturalSize(root, width, height)) {
            EXPECT_EQ(width, whole.width);
            EXPECT_EQ(height, whole.height);
        }
        auto texture = Texture::FromSvg(svg, what);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), whole.width);
        EXPECT_EQ(texture->height(), whole.height);
        const engine::Raster& r = texture->RasterFor(1.0f);
        EXPECT_EQ(r.width <= 8 && r.height <= 8 && whole.width * whole.height > 64,
                  whole.plain && whole.width * whole.height > 64);
        plainOnes += whole.plain;
    }
    EXPECT_GT(plainOnes, 0);
}

// A 64 × 64 SVG button: a red ring 16 wide around a flat blue middle.
constexpr const char* kButtonSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<rect width='64' height='64' fill='#ff0000'/><rect x='16' y='16' width='32' height='32' "
    "fill='#0000ff'/></svg>";

TEST_F(AssetTest, StretchedNineSliceIsDrawnAtItsBordersScale) {
    engine::SpriteSettings sliced;
    // The slice borders match the red ring, so the corners and edges are wholly red and the
    // stretched middle is wholly blue.
    sliced.border = {16, 16, 16, 16};
    auto texture = Texture::FromSvg(kButtonSvg, "button");
    ASSERT_TRUE(texture);
    auto* canvas = MakeCanvas();
    auto* image = MakeImage(canvas->transform(), {0, 0}, {700, 1200}, Color::white());
    image->sprite = engine::Sprite::Create(texture, {0, 0, 64, 64}, "button", sliced);
    image->type = engine::ImageType::Sliced;
    Frame();
    Save("nine_slice_stretched.png");
    // The borders are shown at scale 1: no raster near the 1200 pixels the middle spans.
    EXPECT_LE(texture->largestRasterSide(), 128);
    EXPECT_TRUE(Near(At(18, 48), Color::red()));     // a corner, 16 pixels in from (10, 40)
    EXPECT_TRUE(Near(At(360, 640), Color::blue()));  // the stretched middle
    EXPECT_TRUE(Near(At(360, 45), Color::red()));    // the bottom border

    // Twice the size on screen: the borders ask for twice the pixels, still not the middle's.
    image->rectTransform()->SetLocalScale({2, 2, 1});
    Frame();
    // Scale 2 needs 64 × 2 = 128 pixels, so the raster must have been redrawn larger. The ceiling
    // of 256 again allows one doubling, far below the 2400 pixels the image now spans.
    EXPECT_GE(texture->largestRasterSide(), 128);
    EXPECT_LE(texture->largestRasterSide(), 256);
}

TEST_F(AssetTest, RastersDrawnNowAndThenStayWhileTheyFitTheBudget) {
    const size_t budget = Texture::rasterBudget();
    Texture::SetRasterBudget(1u << 20);  // beyond what the last frames drew: one 512 × 512 raster
    auto a = Texture::FromSvg(kButtonSvg, "a");
    auto b = Texture::FromSvg(kButtonSvg, "b");
    auto c = Texture::FromSvg(kButtonSvg, "c");
    auto bitmap = rendertest::SolidTexture(600, 600, 0xFF00FF00u);  // its own pixels always stay
    ASSERT_TRUE(a && b && c && bitmap);
    const size_t before = Texture::rasterBytes();
    const engine::Raster* face = &a->RasterFor(8.0f);  // 512 × 512
    (void)b->RasterFor(8.0f);                          // and again
    EXPECT_GE(Texture::rasterBytes(), before + size_t{2} * 512 * 512 * 4);
    Texture::TrimRasters();
    EXPECT_EQ(a->largestRasterSide(), 512) << "what the last frame drew stays, over the budget or not";

    // b drawn every frame, a at every draw, 180 frames apart: a is the same raster each
    // time, never made again, as it fits the budget.
    for (int draw = 0; draw < 3; ++draw) {
        for (int i = 0; i < 180; ++i) {
            (void)b->RasterFor(8.0f);
            Texture::TrimRasters();
        }
        EXPECT_EQ(a->largestRasterSide(), 512) << "draw " << draw;
        EXPECT_EQ(&a->RasterFor(8.0f), face);
    }

    // Over the budget the least recently drawn goes first: a before c, drawn after it.
    (void)c->RasterFor(8.0f);
    for (int i = 0; i <= Texture::kWorkingFrames; ++i) {
        (void)b->RasterFor(8.0f);
        Texture::TrimRasters();
    }
    EXPECT_LT(a->largestRasterSide(), 512) << "the one drawn longest ago goes";
    EXPECT_EQ(c->largestRasterSide(), 512);
    EXPECT_EQ(b->largestRasterSide(), 512) << "the one still drawn stays";
    EXPECT_LE(Texture::rasterBytes(), size_t{2} * 512 * 512 * 4);
    EXPECT_EQ(bitmap->rasterCount(), 1u);
    EXPECT_EQ(bitmap->RasterFor(1.0f).width, 600);
    EXPECT_EQ(a->RasterFor(1.0f).width, 64) << "drawn again, it comes back";
    EXPECT_EQ(a->RasterFor(1.0f).At(32, 32), 0xFF0000FFu);
    Texture::SetRasterBudget(budget);
}

TEST_F(AssetTest, ARasterBeingMadeCountsAgainstTheBudget) {
    // Rasters not drawn lately make room for one being made before it is drawn, not at the next
    // trim: a large drawing (the map's backdrop at a new cat's zoom) is not made while all that
    // the budget keeps is still there beside it. Made one at a time or several at once alike.
    const size_t budget = Texture::rasterBudget();
    constexpr size_t kFace = size_t{512} * 512 * 4;  // a 64 × 64 button at scale 8
    for (bool atOnce : {false, true}) {
        Texture::SetRasterBudget(kFace + kFace / 2);
        auto idle = Texture::FromSvg(kButtonSvg, "idle");
        auto shown = Texture::FromSvg(kButtonSvg, "shown");
        auto fresh = Texture::FromSvg(kButtonSvg, "fresh");
        auto other = Texture::FromSvg(kButtonSvg, "other");
        ASSERT_TRUE(idle && shown && fresh && other);
        (void)idle->RasterFor(8.0f);
        for (int i = 0; i <= Texture::kWorkingFrames; ++i) {
            (void)shown->RasterFor(8.0f);
            Texture::TrimRasters();
        }
        ASSERT_EQ(idle->largestRasterSide(), 512) << "it fits the budget, not drawn lately";
        (void)shown->RasterFor(8.0f);
        if (atOnce) Texture::MakeRasters({{fresh.get(), 8.0f}, {other.get(), 1.0f}});
        EXPECT_EQ(fresh->RasterFor(8.0f).width, 512);
        EXPECT_LT(idle->largestRasterSide(), 512) << (atOnce ? "at once" : "alone") << ": it made room";
        EXPECT_EQ(shown->largestRasterSide(), 512) << "what this frame drew stays";
        EXPECT_LE(Texture::rasterBytes(), Texture::rasterBudget() + 2 * kFace);
        Texture::TrimRasters();
        EXPECT_EQ(fresh->largestRasterSide(), 512);
    }
    Texture::SetRasterBudget(budget);
}

TEST_F(AssetTest, ALargeDrawingMadeAtAnotherSizeLetsGoOfTheSizesThisFrameDidNotDraw) {
    // The map's backdrop zoomed in is drawn at its largest size and no longer at the map's: the
    // map's size goes before the larger one is made, not two frames later, so two screens of
    // one picture are not held at once. Small drawings keep theirs (a bouncing icon would make
    // them again at every bounce), and so does a size drawn in the same frame.
    auto backdrop = Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
        "<rect width='720' height='1280' fill='#D4EEFA'/><rect width='720' height='640' "
        "fill='#ff0000'/></svg>",
        "backdrop");
    auto button = Texture::FromSvg(kButtonSvg, "button");
    ASSERT_TRUE(backdrop && button);
    (void)backdrop->RasterFor(1.0f);
    (void)button->RasterFor(1.0f);
    Texture::TrimRasters();
    const engine::Raster& zoomed = backdrop->RasterFor(1.5f);
    (void)button->RasterFor(1.5f);
    EXPECT_GT(zoomed.width, 720);
    EXPECT_EQ(backdrop->rasterCount(), 1u) << "the map's size was kept beside the zoomed one";
    EXPECT_EQ(button->rasterCount(), 2u);
    EXPECT_EQ(backdrop->RasterFor(1.0f).width, 720) << "drawn at the map's size again in the same frame";
    EXPECT_EQ(backdrop->rasterCount(), 2u);
    EXPECT_EQ(&backdrop->RasterFor(1.5f), &zoomed) << "and the zoomed one drawn this frame stays";
    EXPECT_EQ(backdrop->RasterFor(1.0f).At(10, 10), 0xFFFF0000u);
}

TEST_F(AssetTest, ADrawingOfOneColourIsNeverRasterisedAgain) {
    auto dim = Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='72' height='128'>"
        "<rect width='72' height='128' fill='#1C2350'/></svg>",
        "dim");
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->width(), 72);
    const size_t before = Texture::rasterBytes();
    for (float scale : {0.1f, 1.0f, 11.3f, 100.0f}) {
        const engine::Raster& r = dim->RasterFor(scale);
        EXPECT_LE(r.width, 8);
        EXPECT_FLOAT_EQ(r.scaleX, 8.0f / 72.0f);
        EXPECT_TRUE(r.Opaque());
        EXPECT_EQ(r.At(0, 0), 0xFF1C2350u);
    }
    EXPECT_EQ(dim->rasterCount(), 1u);
    EXPECT_EQ(Texture::rasterBytes(), before);
    for (int i = 0; i <= Texture::kWorkingFrames + 1; ++i) Texture::TrimRasters();
    EXPECT_EQ(dim->rasterCount(), 1u) << "it stays: it is all there is to draw it from";

    // Drawn over the whole screen it is that colour edge to edge.
    auto* image = MakeImage(MakeCanvas()->transform(), {0, 0}, {720, 1280}, Color::white());
    image->sprite = engine::Sprite::FromTexture(dim);
    Frame();
    for (auto [x, y] : {std::pair{0, 0}, {719, 0}, {0, 1279}, {719, 1279}, {360, 640}})
        EXPECT_TRUE(Near(At(x, y), Color::FromBytes(0x1C, 0x23, 0x50), 0)) << x << "," << y;
}

TEST_F(AssetTest, ScalesNearTheLargestAreDrawnAtTheLargest) {
    // 720 × 1280 is capped near two million pixels at about 1.53: 1.1 and 1.3 round up to the
    // half octave 1.41, within a quarter octave of the cap, and so share the cap's raster.
    auto screen = Texture::FromSvg(kButtonSvg, "button");
    auto backdrop = Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
        "<rect width='720' height='640' fill='#ff0000'/></svg>",
        "backdrop");
    ASSERT_TRUE(screen && backdrop);
    const engine::Raster& largest = backdrop->RasterFor(4.0f);
    EXPECT_LE(static_cast<double>(largest.width) * largest.height, 2.2e6);
    EXPECT_EQ(&backdrop->RasterFor(1.3f), &largest);
    EXPECT_EQ(&backdrop->RasterFor(1.5f), &largest);
    EXPECT_EQ(&backdrop->RasterFor(1.1f), &largest);
    EXPECT_EQ(backdrop->RasterFor(1.0f).width, 720);
    EXPECT_EQ(screen->RasterFor(1.3f).width, 91);  // far from its own cap: the half octave
}

TEST_F(AssetTest, ALargeDrawingAtItsOwnSizeIsTheSameWhetherOrNotATrimCameFirst) {
    // Big enough to be drawn in bands at scale 1, with a curve across every band's edge: its own
    // size must not come from the drawing made at load in one case and from bands in the other.
    const std::string doc =
        "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
        "<rect width='720' height='1280' fill='#D4EEFA'/>"
        "<path d='M5,9 C300,400 100,900 715,1275' stroke='#ff8040' stroke-width='3.3' fill='none'/></svg>";
    auto early = Texture::FromSvg(doc, "early");
    auto late = Texture::FromSvg(doc, "late");
    ASSERT_TRUE(early && late);
    const engine::RasterPixels first = early->RasterFor(1.0f).pixels;
    const size_t budget = Texture::rasterBudget();
    Texture::SetRasterBudget(0);
    for (int i = 0; i <= Texture::kWorkingFrames + 1; ++i) Texture::TrimRasters();
    Texture::SetRasterBudget(budget);
    EXPECT_TRUE(late->RasterFor(1.0f).pixels == first) << "scale 1 depends on the trims before it";
}

TEST_F(AssetTest, ALargeRasterDrawnInBandsIsTheWholeDrawing) {
    // Gradients, curves and strokes crossing every band's edge, in a viewBox of other units.
    const std::string doc =
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='500' viewBox='0 0 150 250'>"
        "<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#7CC6F0'/>"
        "<stop offset='100%' stop-color='#D4EEFA'/></linearGradient></defs>"
        "<rect width='150' height='250' rx='12' fill='url(#sky)'/>"
        "<circle cx='75' cy='125' r='61.3' fill='#5FAE5A' stroke='#2a4a2a' stroke-width='1.7'/>"
        "<path d='M3,7 C60,90 20,160 147,243' stroke='#ff8040' stroke-width='2.2' fill='none'/></svg>";
    auto texture = Texture::FromSvg(doc, "bands");
    ASSERT_TRUE(texture);
    for (float scale : {std::sqrt(2.0f), 2.0f}) {
        SCOPED_TRACE(scale);
        const engine::Raster& banded = texture->RasterFor(scale);  // over a million pixels: in bands
        std::string error;
        const int w = static_cast<int>(std::lround(300 * scale)),
                  h = static_cast<int>(std::lround(500 * scale));
        const engine::Raster whole = engine::ImageDecoder::DrawSvg(doc, w, h, error);
        ASSERT_EQ(banded.width, whole.width);
        ASSERT_EQ(banded.height, whole.height);
        // Where a curve crosses a band's edge, its anti-aliased pixels may differ by a few levels
        // (the edge is stepped from another row); nowhere by more, and nowhere else.
        int off = 0, most = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                off += !CloseArgb(banded.At(x, y), whole.At(x, y));
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((banded.At(x, y) >> shift) & 0xFF) -
                                                   static_cast<int>((whole.At(x, y) >> shift) & 0xFF)));
            }
        EXPECT_LE(off, whole.width * whole.height / 10000) << "pixels unlike the drawing made whole";
        EXPECT_LE(most, 24);
    }
    // A length relative to the viewport would change in a band: such a drawing is made whole.
    const std::string half =
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='500' viewBox='0 0 300 "
        "500'><rect width='100%' height='50%' fill='#ff0000'/></svg>";
    auto relative = Texture::FromSvg(half, "relative");
    ASSERT_TRUE(relative);
    std::string error;
    const engine::Raster whole = engine::ImageDecoder::DrawSvg(half, 600, 1000, error);
    EXPECT_EQ(whole.At(10, 490), 0xFFFF0000u);
    EXPECT_EQ(whole.At(10, 510), 0u);
    EXPECT_TRUE(relative->RasterFor(2.0f).pixels == whole.pixels);
    EXPECT_EQ(Texture::VectorRegion(relative, 0, 0, 100, 100, "part"), nullptr);
}

TEST_F(AssetTest, RastersMadeAtOnceAreThoseTheDrawWouldMake) {
    const std::string large =
        "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='500'>"
        "<circle cx='150' cy='250' r='140' fill='#5FAE5A' stroke='#2a4a2a' stroke-width='3'/></svg>";
    const std::string plain =
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><rect width='30' height='30' "
        "fill='#336699'/></svg>";
    // Each set of textures made afresh: one drawn by RasterFor alone, one made at once first.
    struct Set {
        std::shared_ptr<Texture> halves, sheet, part, large, plain, bitmap;
    };
    auto make = [&] {
        Set s;
        s.halves = Texture::FromSvg(kHalvesSvg, "halves");
        s.sheet = Texture::FromSvg(kHalvesSvg, "sheet");
        s.part = Texture::VectorRegion(s.sheet, 10, 0, 20, 20, "part");
        s.large = Texture::FromSvg(large, "large");  // in bands at scale 2
        s.plain = Texture::FromSvg(plain, "plain");
        s.bitmap = Texture::FromPixels(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}, "bitmap");
        return s;
    };
    auto asks = [](const Set& s) {
        // Two scales of one bucket, one already made (scale 1), scales that are no scale, a region.
        return std::vector<std::pair<const Texture*, float>>{
            {s.halves.get(), 3.0f}, {s.halves.get(), 2.9f}, {s.halves.get(), 1.0f},
            {s.halves.get(), 0.3f}, {s.part.get(), 5.0f},   {s.large.get(), 2.0f},
            {s.plain.get(), 4.0f},  {s.bitmap.get(), 0.5f}, {s.halves.get(), std::nanf("")},
            {s.part.get(), -1.0f},  {nullptr, 1.0f}};
    };
    Set drawn = make(), ahead = make();
    ASSERT_TRUE(drawn.part && ahead.part && drawn.large && ahead.large);
    const size_t before = Texture::rasterBytes();
    for (const auto& [texture, scale] : asks(drawn))
        if (texture) texture->RasterFor(scale);
    const size_t drawnBytes = Texture::rasterBytes() - before;
    Texture::MakeRasters(asks(ahead));
    std::vector<size_t> counts;
    for (const Set* s : {&ahead, &drawn})
        for (const Texture* t :
             {s->halves.get(), s->part.get(), s->large.get(), s->plain.get(), s->bitmap.get()})
            counts.push_back(t->rasterCount());
    const auto a = asks(ahead), d = asks(drawn);
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].first) continue;
        SCOPED_TRACE(a[i].first->name() + " at " + std::to_string(a[i].second));
        const engine::Raster& made = a[i].first->RasterFor(a[i].second);
        const engine::Raster& want = d[i].first->RasterFor(d[i].second);
        EXPECT_EQ(made.width, want.width);
        EXPECT_EQ(made.height, want.height);
        EXPECT_EQ(made.scaleX, want.scaleX);
        EXPECT_TRUE(made.pixels == want.pixels);
    }
    EXPECT_EQ(Texture::rasterBytes() - before, 2 * drawnBytes) << "the budget sees the same rasters";
    // The drawings asked for made nothing more (a bitmap's mip levels are made as they were).
    size_t k = 0;
    for (const Set* s : {&ahead, &drawn})
        for (const Texture* t :
             {s->halves.get(), s->part.get(), s->large.get(), s->plain.get(), s->bitmap.get()})
            EXPECT_EQ(t->rasterCount(), counts[k++] + (t == ahead.bitmap.get() ? 1 : 0)) << t->name();
}

// A screen-sized backdrop, drawn in bands at every size, with a curve across the bands' edges.
const std::string kBackdropSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='720' height='1280'>"
    "<rect width='720' height='1280' fill='#D4EEFA'/><rect width='720' height='640' fill='#ff0000'/>"
    "<path d='M5,9 C300,400 100,900 715,1275' stroke='#2a4a2a' stroke-width='3.3' fill='none'/></svg>";

TEST_F(AssetTest, ARasterMadeAheadIsTheOneTheFrameWouldMake) {
    // Asked for, then taken at a trim once done or waited for by RasterFor while still being made:
    // the same size, scale and pixels as drawn in the frame, and made once.
    auto drawn = Texture::FromSvg(kBackdropSvg, "drawn");
    auto button = Texture::FromSvg(kButtonSvg, "button");
    ASSERT_TRUE(drawn && button);
    for (float scale : {1.0f, 1.2f}) {
        const engine::Raster want = drawn->RasterFor(scale);  // a copy: the trims below may let it go
        ASSERT_TRUE(drawn->IsDrawnInBandsAt(scale));
        for (bool trimFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (trimFirst ? ", trimmed first" : ", asked at once"));
            auto ahead = Texture::FromSvg(kBackdropSvg, "ahead");
            ASSERT_TRUE(ahead);
            ahead->StartRasterFor(scale);
            ahead->StartRasterFor(scale * 0.95f);  // the same bucket: one job
            EXPECT_EQ(ahead->aheadCount(), 1u);
            if (trimFirst) {
                // A trim takes it in only once its thread is done; RasterFor may still have to wait.
                Texture::TrimRasters();
            }
            const engine::Raster& made = ahead->RasterFor(scale);
            EXPECT_EQ(ahead->aheadCount(), 0u);
            EXPECT_EQ(made.width, want.width);
            EXPECT_EQ(made.height, want.height);
            EXPECT_EQ(made.scaleX, want.scaleX);
            EXPECT_TRUE(made.pixels == want.pixels);
            Texture::TrimRasters();
            EXPECT_EQ(ahead->rastersMade(), 1u) << "made again beside the one made ahead";
            EXPECT_EQ(ahead->rasterCount(), 1u);
        }
    }
    // Nothing is made ahead of a drawing made already, of one colour, or of a bitmap; a small
    // drawing is made as any other.
    auto plain = Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><rect width='30' height='30' "
        "fill='#336699'/></svg>",
        "plain");
    auto bitmap = Texture::FromPixels(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}, "bitmap");
    ASSERT_TRUE(plain && bitmap);
    (void)drawn->RasterFor(1.2f);
    drawn->StartRasterFor(1.2f);
    plain->StartRasterFor(3.0f);
    bitmap->StartRasterFor(0.5f);
    EXPECT_EQ(drawn->aheadCount() + plain->aheadCount() + bitmap->aheadCount(), 0u);
    EXPECT_FALSE(button->IsDrawnInBandsAt(1.0f));
    button->StartRasterFor(2.0f);
    const std::vector<uint32_t> small(button->RasterFor(2.0f).pixels.begin(),
                                      button->RasterFor(2.0f).pixels.end());
    auto fresh = Texture::FromSvg(kButtonSvg, "fresh");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(std::equal(small.begin(), small.end(), fresh->RasterFor(2.0f).pixels.begin(),
                           fresh->RasterFor(2.0f).pixels.end()));
}

TEST_F(AssetTest, ATextureLetGoWhileItsRasterIsMadeAheadIsSafe) {
    // The job reads the texture's drawing: the texture waits for it before it goes.
    for (int i = 0; i < 3; ++i) {
        auto backdrop = Texture::FromSvg(kBackdropSvg, "backdrop");
        ASSERT_TRUE(backdrop);
        backdrop->StartRasterFor(1.5f);
        if (i == 1) Texture::TrimRasters();
        backdrop.reset();
        Texture::TrimRasters();
    }
    SUCCEED();
}

TEST_F(AssetTest, RastersMadeAheadForOneViewGoOnceTheViewIsThereWithoutThem) {
    // Started in one frame for one view to come: when the view comes (one of them is asked for),
    // the others it does not draw within kWorkingFrames trims go as soon as they are done; one the
    // view draws late still comes from its thread, and one started for another view, or for no
    // view in the same frame (a picture a screen shows later), stays.
    auto shown = Texture::FromSvg(kBackdropSvg, "shown");
    auto late = Texture::FromSvg(kBackdropSvg, "late");
    auto unshown = Texture::FromSvg(kBackdropSvg, "unshown");
    auto later = Texture::FromSvg(kBackdropSvg, "later");
    auto apart = Texture::FromSvg(kBackdropSvg, "apart");
    ASSERT_TRUE(shown && late && unshown && later && apart);
    shown->StartRasterFor(1.0f, true);
    late->StartRasterFor(1.0f, true);
    unshown->StartRasterFor(1.0f, true);
    apart->StartRasterFor(1.0f);
    Texture::TrimRasters();
    later->StartRasterFor(1.0f, true);
    for (const Texture* t : {shown.get(), late.get(), unshown.get(), later.get(), apart.get()})
        while (!t->HasRasterFor(1.0f)) std::this_thread::yield();
    Texture::TrimRasters();
    (void)shown->RasterFor(1.0f);
    for (int i = 0; i < Texture::kWorkingFrames; ++i) Texture::TrimRasters();
    EXPECT_EQ(unshown->aheadCount(), 1u) << "let go before the view had its frames to ask";
    (void)late->RasterFor(1.0f);
    EXPECT_EQ(late->rastersMade(), 1u) << "made again beside the one made ahead";
    Texture::TrimRasters();
    EXPECT_EQ(unshown->aheadCount(), 0u) << "kept though the view it was made for did not draw it";
    EXPECT_FALSE(unshown->HasRasterFor(1.0f));
    EXPECT_EQ(later->aheadCount(), 1u) << "let go with a view it was not made for";
    EXPECT_TRUE(later->HasRasterFor(1.0f));
    EXPECT_EQ(apart->aheadCount(), 1u) << "let go with a view though started for none";
    EXPECT_TRUE(apart->HasRasterFor(1.0f));
}

TEST_F(AssetTest, WaitingForTheRastersMadeAheadFindsThemDone) {
    // A headless run gives the threads making rasters ahead the rest of a paced frame: once the
    // wait returns (long before its time is up here) each one is done, and the frame that asks
    // finds it made instead of waiting for it; a wait of no time, or with none being made, is none.
    Texture::WaitForRastersAhead(60000.0);
    auto first = Texture::FromSvg(kBackdropSvg, "first");
    auto second = Texture::FromSvg(kBackdropSvg, "second");
    ASSERT_TRUE(first && second);
    first->StartRasterFor(2.0f);
    second->StartRasterFor(2.0f, true);
    Texture::WaitForRastersAhead(0.0);
    Texture::WaitForRastersAhead(60000.0);
    EXPECT_TRUE(first->HasRasterFor(2.0f));
    EXPECT_TRUE(second->HasRasterFor(2.0f));
    Texture::TrimRasters();
    EXPECT_EQ(first->rastersMade(), 1u);
    (void)first->RasterFor(2.0f);
    EXPECT_EQ(first->rastersMade(), 1u) << "made again beside the one made ahead";
}

TEST_F(AssetTest, ARasterMadeAheadIsKeptOnlyOnceAskedForAndMakesRoomAsItIsStarted) {
    // Being made or made and not asked for, it is not among the rasters kept, yet the rasters not
    // drawn lately make room for it as for one being made; asked for, it is kept as RasterFor's
    // own. Not asked for, it goes after kAheadFrames trims, as does its room when its texture goes.
    const size_t budget = Texture::rasterBudget();
    auto backdrop = Texture::FromSvg(kBackdropSvg, "backdrop");
    auto idle = Texture::FromSvg(kButtonSvg, "idle");
    ASSERT_TRUE(backdrop && idle);
    const size_t idleBytes = idle->RasterFor(4.0f).pixels.size() * 4;
    const size_t before = Texture::rasterBytes();
    Texture::SetRasterBudget(before);  // the idle button fits, and nothing more
    for (int i = 0; i <= Texture::kWorkingFrames; ++i) Texture::TrimRasters();
    ASSERT_EQ(idle->rasterCount(), 1u);
    backdrop->StartRasterFor(1.0f);
    EXPECT_EQ(idle->rasterCount(), 0u) << "kept beside a large raster being made";
    while (!backdrop->HasRasterFor(1.0f)) std::this_thread::yield();  // its thread is done
    for (int i = 0; i <= Texture::kWorkingFrames; ++i) Texture::TrimRasters();
    EXPECT_EQ(Texture::rasterBytes(), before - idleBytes);
    EXPECT_EQ(backdrop->rasterCount(), 0u);
    EXPECT_EQ(backdrop->aheadCount(), 1u);
    const engine::Raster& taken = backdrop->RasterFor(1.0f);
    EXPECT_EQ(Texture::rasterBytes(), before - idleBytes + taken.pixels.size() * 4);
    EXPECT_EQ(backdrop->rastersMade(), 1u);

    // Once the backdrop is let go (and that one made ahead never asked for, and one whose texture
    // went mid-job), the idle button fits again: nothing of them holds room.
    Texture::SetRasterBudget(idleBytes);
    backdrop.reset();
    auto unasked = Texture::FromSvg(kBackdropSvg, "unasked");
    auto dropped = Texture::FromSvg(kBackdropSvg, "dropped");
    ASSERT_TRUE(unasked && dropped);
    unasked->StartRasterFor(1.0f);
    dropped->StartRasterFor(1.0f);
    dropped.reset();
    while (!unasked->HasRasterFor(1.0f)) std::this_thread::yield();
    for (int i = 0; i < Texture::kAheadFrames + 2; ++i) Texture::TrimRasters();
    EXPECT_EQ(unasked->aheadCount(), 0u) << "kept though never asked for";
    EXPECT_FALSE(unasked->HasRasterFor(1.0f));
    (void)idle->RasterFor(4.0f);
    for (int i = 0; i <= Texture::kWorkingFrames + 1; ++i) Texture::TrimRasters();
    EXPECT_EQ(idle->rasterCount(), 1u) << "room is still held for a raster that is gone";
    Texture::SetRasterBudget(budget);
}

TEST_F(AssetTest, TheFrameRecordCountsTheRastersAFrameDrawsFromAndAllThatAreHeld) {
    // Asked for since the trim: drawn from by this frame, whenever it was made. Kept from before and
    // not asked for, or made ahead: held, not drawn from. A bitmap's own pixels are both when asked for.
    auto drawn = Texture::FromSvg(kButtonSvg, "drawn");
    auto kept = Texture::FromSvg(kButtonSvg, "kept");
    auto ahead = Texture::FromSvg(kBackdropSvg, "ahead");
    auto bitmap = rendertest::SolidTexture(30, 20, 0xFF00FF00u);
    ASSERT_TRUE(drawn && kept && ahead && bitmap);
    Texture::TrimRasters();
    const size_t heldBefore = Texture::rasterMemory().held;
    EXPECT_EQ(Texture::rasterMemory().sinceTrim, 0u) << "nothing asked for since the trim";
    const size_t keptBytes = kept->RasterFor(4.0f).pixels.size() * 4;
    Texture::TrimRasters();
    const size_t drawnBytes = drawn->RasterFor(2.0f).pixels.size() * 4;
    (void)bitmap->RasterFor(1.0f);
    ahead->StartRasterFor(1.0f);
    const size_t aheadBytes = Texture::rasterMemory().held - heldBefore - keptBytes - drawnBytes;
    EXPECT_GT(aheadBytes, 0u) << "one being made is held";
    EXPECT_EQ(Texture::rasterMemory().sinceTrim, drawnBytes + size_t{30} * 20 * 4);
    Texture::TrimRasters();
    EXPECT_EQ(Texture::rasterMemory().sinceTrim, 0u);
    while (!ahead->HasRasterFor(1.0f)) std::this_thread::yield();
    Texture::TrimRasters();
    EXPECT_EQ(Texture::rasterMemory().held, heldBefore + keptBytes + drawnBytes + aheadBytes)
        << "the same once made and not asked for yet";
    const size_t takenBytes = ahead->RasterFor(1.0f).pixels.size() * 4;
    EXPECT_EQ(takenBytes, aheadBytes);
    EXPECT_EQ(Texture::rasterMemory().sinceTrim, takenBytes);
    EXPECT_EQ(Texture::rasterMemory().held, heldBefore + keptBytes + drawnBytes + aheadBytes)
        << "taken in, it is counted once";
}

TEST_F(AssetTest, BitmapsShrinkThroughMipLevels) {
    auto texture = rendertest::SolidTexture(256, 128, 0xFF00FF00u);
    EXPECT_EQ(texture->RasterFor(1.0f).width, 256);
    // Enlarging a bitmap adds no detail, so scales above 1 get the full-size pixels.
    EXPECT_EQ(texture->RasterFor(3.0f).width, 256);
    EXPECT_EQ(texture->RasterFor(0.25f).width, 64);
    // 256 × 0.3 = 76.8 falls between the levels 64 and 128, and the larger one is chosen so that
    // drawing only ever shrinks it.
    EXPECT_EQ(texture->RasterFor(0.3f).width, 128);  // never below the scale asked for
    EXPECT_EQ(texture->RasterFor(0.3f).At(10, 10), 0xFF00FF00u);
}

TEST_F(AssetTest, ScreenshotIsWhatWasDrawnTheRightWayUp) {
    auto* canvas = MakeCanvas();
    // Positions count upwards from the screen's centre: 640 + 540 = 1180, so the image covers y
    // 1080 to 1280 across the full width.
    auto* top = MakeImage(canvas->transform(), {0, 540}, {720, 200}, Color::red());  // the top of the screen
    (void)top;
    Frame();
    std::string path = temp.File("shot.png");
    ASSERT_TRUE(renderer->WritePng(path));
    auto shot = Texture::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 720);
    EXPECT_EQ(shot->height(), 1280);
    const engine::Raster& r = shot->RasterFor(1.0f);
    EXPECT_TRUE(Near(r.At(360, 10), Color::red()));  // image rows run top-down
    EXPECT_TRUE(Near(r.At(360, 1270), Color::black()));
    engine::LogCapture log;
    // The missing folders are not created; the call returns false and logs the reason.
    EXPECT_FALSE(renderer->WritePng(temp.File("no/such/folder/shot.png")));
    EXPECT_TRUE(log.Contains("Cannot write the screenshot"));
}

TEST_F(AssetTest, MissingOrBrokenFilesGiveNullAndALogLine) {
    // The capture has to exist before the loads whose messages it is asked about.
    engine::LogCapture log;
    EXPECT_EQ(Texture::Load(temp.File("none.png")), nullptr);
    EXPECT_TRUE(log.Contains("none.png"));
    WriteFile(temp.File("bad.svg"), "not an svg");
    EXPECT_EQ(Texture::Load(temp.File("bad.svg")), nullptr);
    // This is well-formed SVG, but with no width, height or viewBox there is no size to draw at.
    // The name passed in stands in for a file path in the log.
    EXPECT_EQ(Texture::FromSvg("<svg xmlns='http://www.w3.org/2000/svg'></svg>", "sizeless"), nullptr);
    EXPECT_TRUE(log.Contains("sizeless"));
    WriteFile(temp.File("bad.png"), "not a png");
    EXPECT_EQ(Texture::Load(temp.File("bad.png")), nullptr);
    EXPECT_EQ(engine::Sprite::FromTexture(nullptr), nullptr);
    // The rectangle starts at 20, beyond the 10 × 10 texture, so no sprite is made.
    EXPECT_EQ(
        engine::Sprite::Create(rendertest::SolidTexture(10, 10, 0xFFFFFFFFu), {20, 20, 5, 5}, "outside"),
        nullptr);
}

// A sheet of two parts 6 px apart, an anti-aliased disc with a gradient and a striped square,
// given in its own units (twice its pixels) through a viewBox, or with none.
std::string PartsSheet(bool viewBox) {
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='70' height='36'") +
           (viewBox ? " viewBox='0 0 140 72'><g transform='scale(2)'>" : "><g>") +
           "<defs><radialGradient id='g'><stop offset='0' stop-color='#fff3b0'/>"
           "<stop offset='1' stop-color='#c04020'/></radialGradient></defs>"
           "<circle cx='17' cy='18' r='14.3' fill='url(#g)' stroke='#202020' stroke-width='1.5'/>"
           "<rect x='40' y='3' width='27' height='30' fill='#3060c0'/>"
           "<path d='M40,10 L67,20 M40,25 L67,12' stroke='#fff' stroke-width='2.5'/></g></svg>";
}

TEST_F(AssetTest, AVectorRegionIsThatPartOfTheDrawing) {
    struct Case {
        bool viewBox;
        int x, y, w, h;
        float scale;
    };
    const Case cases[] = {{false, 0, 0, 36, 36, 1.0f},
                          {false, 37, 0, 33, 36, 2.0f},
                          {true, 0, 0, 36, 36, 2.0f},
                          {true, 37, 1, 33, 34, 1.0f},
                          {true, 2, 3, 30, 30, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "viewBox " << c.viewBox << " at " << c.x << "," << c.y << " scale " << c.scale);
        auto sheet = Texture::FromSvg(PartsSheet(c.viewBox), "sheet");
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->width(), 70);
        auto part = Texture::VectorRegion(sheet, c.x, c.y, c.w, c.h, "part");
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->isVector());
        EXPECT_EQ(part->width(), c.w);
        EXPECT_EQ(part->height(), c.h);
        const engine::Raster& whole = sheet->RasterFor(c.scale);
        const engine::Raster& own = part->RasterFor(c.scale);
        const int s = static_cast<int>(c.scale);
        ASSERT_EQ(own.width, c.w * s);
        ASSERT_EQ(own.height, c.h * s);
        int off = 0;
        for (int y = 0; y < own.height; ++y)
            for (int x = 0; x < own.width; ++x)
                off += !CloseArgb(own.At(x, y), whole.At(c.x * s + x, c.y * s + y));
        EXPECT_EQ(off, 0) << "pixels unlike the sheet's own at the same place";
    }
    auto sheet = Texture::FromSvg(PartsSheet(true), "sheet");
    // At a scale the two sides round to differently, the part is still drawn at one scale both
    // ways, and its raster says that scale: its pixels sit where the sheet's would.
    auto part = Texture::VectorRegion(sheet, 37, 1, 33, 34, "part");
    ASSERT_TRUE(part);
    const engine::Raster& odd = part->RasterFor(1.4f);
    EXPECT_EQ(odd.scaleX, odd.scaleY);
    EXPECT_EQ(odd.width, static_cast<int>(std::ceil(33 * odd.scaleX)));
    EXPECT_EQ(odd.height, static_cast<int>(std::ceil(34 * odd.scaleY)));
    EXPECT_EQ(Texture::VectorRegion(sheet, 40, 0, 31, 36, "over"), nullptr);
    EXPECT_EQ(Texture::VectorRegion(sheet, 0, 0, 0, 36, "empty"), nullptr);
    EXPECT_EQ(Texture::VectorRegion(rendertest::SolidTexture(8, 8, 0xFFFFFFFFu), 0, 0, 4, 4, "bitmap"),
              nullptr);
    auto kept = Texture::FromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 40'></svg>", "kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(Texture::VectorRegion(kept, 0, 0, 10, 10, "centred"), nullptr)
        << "a viewBox of another shape is centred: no region of it is placed";
}

TEST_F(AssetTest, ARegionNamingItsElementReadsThatElementAlone) {
    // The root's <defs> stay (the gradient), comments and other parts go; so does a mark
    // that lies in the region but outside the named element (which the convention forbids,
    // and which shows here what was read).
    auto sheet = Texture::FromSvg(
        "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
        "<!-- parts --><defs><linearGradient id='g'><stop offset='0' stop-color='#00ff00'/>"
        "<stop offset='1' stop-color='#00ff00'/></linearGradient></defs>"
        "<g id='left'><rect x='0' y='0' width='20' height='20' fill='url(#g)'/></g>"
        "<rect x='2' y='2' width='4' height='4' fill='#ff0000'/>"
        "<g id='right'><rect x='20' y='0' width='20' height='20' fill='#0000ff'/><g/></g></svg>",
        "sheet");
    ASSERT_TRUE(sheet);
    auto alone = Texture::VectorRegion(sheet, 0, 0, 20, 20, "left", "left");
    auto whole = Texture::VectorRegion(sheet, 0, 0, 20, 20, "left", "no such id");
    auto right = Texture::VectorRegion(sheet, 20, 0, 20, 20, "right", "right");
    ASSERT_TRUE(alone && whole && right);
    EXPECT_EQ(alone->RasterFor(1.0f).At(4, 4), 0xFF00FF00u);
    EXPECT_EQ(whole->RasterFor(1.0f).At(4, 4), 0xFFFF0000u);
    EXPECT_EQ(whole->RasterFor(1.0f).At(10, 10), 0xFF00FF00u);
    EXPECT_EQ(right->RasterFor(1.0f).At(10, 10), 0xFF0000FFu);
}

TEST_F(AssetTest, ASpriteOfAVectorSheetRastersOnlyItsOwnPart) {
    auto sheet = Texture::FromSvg(PartsSheet(true), "sheet");
    ASSERT_TRUE(sheet);
    auto atlas =
        SpriteAtlas::FromSheet(sheet, "sprite disc 1.5 2 33 33\nsprite square 40 3 27 30\n", "Parts");
    ASSERT_TRUE(atlas);
    auto disc = atlas->GetSprite("disc");
    ASSERT_TRUE(disc);
    EXPECT_NE(disc->texture(), sheet);
    EXPECT_EQ(disc->texture()->width(), 34);  // 1.5 .. 34.5 rounded out to 1 .. 35
    EXPECT_EQ(disc->texture()->height(), 33);
    EXPECT_EQ(disc->rect(), (engine::Rect{0.5f, 0, 33, 33}));
    EXPECT_EQ(disc->nativeSize(), engine::Vec2(33, 33));
    const size_t budget = Texture::rasterBudget();
    Texture::SetRasterBudget(0);
    for (int i = 0; i <= Texture::kWorkingFrames; ++i) Texture::TrimRasters();
    Texture::SetRasterBudget(budget);
    ASSERT_EQ(sheet->rasterCount(), 0u);

    // Drawn eight times larger, the disc is drawn from its own raster alone, edge to edge.
    auto* image = MakeImage(MakeCanvas()->transform(), {0, 0}, {264, 264}, Color::white());
    image->sprite = disc;
    Frame();
    EXPECT_EQ(sheet->rasterCount(), 0u) << "the whole sheet was rasterised for one part";
    EXPECT_EQ(disc->texture()->largestRasterSide(), 34 * 8);
    // The disc spans 231..472 across and 523..764 down (as drawn from the whole sheet): its
    // gradient's light middle, its dark outline, and nothing of the square beside it.
    EXPECT_TRUE(Near(At(352, 644), Color::FromBytes(0xff, 0xf3, 0xb0), 12));
    EXPECT_TRUE(Near(At(352, 529), Color::FromBytes(0x20, 0x20, 0x20), 2));
    EXPECT_TRUE(Near(At(486, 644), Color::black(), 0)) << "right of the disc, still within its rectangle";
}

TEST_F(AssetTest, SheetAtlasReadsItsTable) {
    auto sheet = rendertest::SolidTexture(64, 32, 0xFFFFFFFFu);
    engine::LogCapture log;
    // A bad line is logged and skipped while the rest of the table still counts. Text after "#" is
    // ignored, even behind a command.
    auto atlas = SpriteAtlas::FromSheet(sheet,
                                        "# icons\n"
                                        "ppu 50\n"
                                        "sprite fish 0 0 32 32\n"
                                        "sprite gold 32 0 32 16   # top right\n"
                                        "border fish 4 5 6 7\n"
                                        "pivot gold 0 1\n"
                                        "sprite broken 1 2\n",
                                        "Main");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 2u);
    // Lines count from 1 and include the comment line, which makes the incomplete sprite line
    // number 7.
    EXPECT_TRUE(log.Contains("Atlas Main line 7"));
    auto fish = atlas->GetSprite("fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->border(), (engine::SpriteBorder{4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(fish->pixelsPerUnit(), 50);
    // The 32-pixel side at 50 pixels per unit gives 32 × 100 / 50 = 64, so a lower density makes a
    // sprite larger.
    EXPECT_EQ(fish->nativeSize(), engine::Vec2(64, 64));
    EXPECT_EQ(fish->name(), "Main[fish]");
    EXPECT_EQ(atlas->GetSprite("fish"), fish);  // the same object each time
    auto gold = atlas->GetSprite("gold");
    EXPECT_EQ(gold->rect(), (engine::Rect{32, 0, 32, 16}));
    EXPECT_EQ(gold->pivot(), engine::Vec2(0, 1));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_TRUE(log.Contains("The atlas Main has no sprite missing"));

    std::string a, s;
    EXPECT_TRUE(SpriteAtlas::SplitSpriteAddress("Assets/01BuiltInAssets/Atlas/Main.png[fish]", a, s));
    EXPECT_EQ(a, "Assets/01BuiltInAssets/Atlas/Main.png");
    EXPECT_EQ(s, "fish");
    // Without brackets no sprite is named, so this fails, whereas ContentPath::SplitAddress
    // accepts such an address as a plain base.
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("Main.png", a, s));
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("[fish]", a, s));
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("Main[]", a, s));
}

TEST_F(AssetTest, FolderAtlasLoadsEachImageOnFirstUse) {
    // The folder must come first, since opening a file for writing does not create its parents.
    std::filesystem::create_directories(temp.Path() / "Card");
    WriteFile(temp.File("Card/card_back.svg"), kHalvesSvg);
    WriteFile(temp.File("Card/readme.txt"), "not a sprite");
    // The folder's table uses the same commands as a sheet's, but needs no sprite line: the
    // image's file name without its extension is the sprite's name.
    WriteFile(temp.File("Card/atlas.txt"), "border card_back 2 2 2 2\n");
    auto atlas = SpriteAtlas::LoadFolder(temp.File("Card"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "Card");
    // Neither text file is listed as a sprite, the table included.
    EXPECT_EQ(atlas->spriteNames(), std::vector<std::string>{"card_back"});
    auto back = atlas->GetSprite("card_back");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->texture()->isVector());
    EXPECT_EQ(back->border(), (engine::SpriteBorder{2, 2, 2, 2}));
    engine::LogCapture log;
    EXPECT_EQ(SpriteAtlas::LoadFolder(temp.File("nowhere")), nullptr);
    EXPECT_TRUE(log.Contains("nowhere"));
}

}  // namespace

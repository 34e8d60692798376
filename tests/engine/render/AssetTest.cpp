// Textures, sprites and atlases from files: PNG and SVG, raster sizes, atlas
// tables, and the screenshot written back as a PNG.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteAtlas.h"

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

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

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
    EXPECT_GE(big.width, 400);
    EXPECT_EQ(&texture->RasterFor(10.0f), &big);  // cached

    // Shown ten times larger, the edge between the halves stays sharp.
    auto* image = MakeImage(MakeCanvas()->transform(), {0, 0}, {400, 200}, Color::white());
    image->sprite = engine::Sprite::FromTexture(texture);
    Frame();
    Save("svg_halves.png");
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

// A 64 × 64 SVG button: a red ring 16 wide around a flat blue middle.
constexpr const char* kButtonSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<rect width='64' height='64' fill='#ff0000'/><rect x='16' y='16' width='32' height='32' "
    "fill='#0000ff'/></svg>";

TEST_F(AssetTest, StretchedNineSliceIsDrawnAtItsBordersScale) {
    engine::SpriteSettings sliced;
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
    EXPECT_GE(texture->largestRasterSide(), 128);
    EXPECT_LE(texture->largestRasterSide(), 256);
}

TEST_F(AssetTest, RastersFitTheBudgetAndGoWhenNotDrawn) {
    const size_t budget = Texture::rasterBudget();
    Texture::SetRasterBudget(1u << 20);  // 1 MB: one 512 × 512 raster
    auto a = Texture::FromSvg(kButtonSvg, "a");
    auto b = Texture::FromSvg(kButtonSvg, "b");
    auto bitmap = rendertest::SolidTexture(600, 600, 0xFF00FF00u);  // its own pixels always stay
    ASSERT_TRUE(a && b && bitmap);
    const size_t before = Texture::rasterBytes();
    (void)a->RasterFor(8.0f);  // 512 × 512
    (void)b->RasterFor(8.0f);  // and again: over the budget
    EXPECT_GE(Texture::rasterBytes(), before + size_t{2} * 512 * 512 * 4);
    Texture::TrimRasters();
    EXPECT_EQ(a->largestRasterSide(), 512) << "what the last frame drew stays, over the budget or not";
    for (int i = 0; i < Texture::kWorkingFrames; ++i) {
        (void)b->RasterFor(8.0f);
        Texture::TrimRasters();
    }
    EXPECT_LE(Texture::rasterBytes(), 1u << 20);
    EXPECT_EQ(b->largestRasterSide(), 512) << "the one still drawn stays";
    EXPECT_LT(a->largestRasterSide(), 512) << "the one no longer drawn goes";
    EXPECT_EQ(bitmap->RasterFor(1.0f).width, 600);

    // Not drawn for a while: every evictable raster goes, drawn again it comes back.
    for (int i = 0; i <= Texture::kKeepFrames; ++i) {
        (void)bitmap->RasterFor(1.0f);
        Texture::TrimRasters();
    }
    EXPECT_EQ(a->rasterCount(), 0u);
    EXPECT_EQ(b->rasterCount(), 0u);
    EXPECT_EQ(bitmap->rasterCount(), 1u);
    EXPECT_EQ(b->RasterFor(1.0f).width, 64);
    EXPECT_EQ(b->RasterFor(1.0f).At(32, 32), 0xFF0000FFu);
    Texture::SetRasterBudget(budget);
}

TEST_F(AssetTest, BitmapsShrinkThroughMipLevels) {
    auto texture = rendertest::SolidTexture(256, 128, 0xFF00FF00u);
    EXPECT_EQ(texture->RasterFor(1.0f).width, 256);
    EXPECT_EQ(texture->RasterFor(3.0f).width, 256);
    EXPECT_EQ(texture->RasterFor(0.25f).width, 64);
    EXPECT_EQ(texture->RasterFor(0.3f).width, 128);  // never below the scale asked for
    EXPECT_EQ(texture->RasterFor(0.3f).At(10, 10), 0xFF00FF00u);
}

TEST_F(AssetTest, ScreenshotIsWhatWasDrawnTheRightWayUp) {
    auto* canvas = MakeCanvas();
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
    EXPECT_FALSE(renderer->WritePng(temp.File("no/such/folder/shot.png")));
    EXPECT_TRUE(log.Contains("Cannot write the screenshot"));
}

TEST_F(AssetTest, MissingOrBrokenFilesGiveNullAndALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(Texture::Load(temp.File("none.png")), nullptr);
    EXPECT_TRUE(log.Contains("none.png"));
    WriteFile(temp.File("bad.svg"), "not an svg");
    EXPECT_EQ(Texture::Load(temp.File("bad.svg")), nullptr);
    EXPECT_EQ(Texture::FromSvg("<svg xmlns='http://www.w3.org/2000/svg'></svg>", "sizeless"), nullptr);
    EXPECT_TRUE(log.Contains("sizeless"));
    WriteFile(temp.File("bad.png"), "not a png");
    EXPECT_EQ(Texture::Load(temp.File("bad.png")), nullptr);
    EXPECT_EQ(engine::Sprite::FromTexture(nullptr), nullptr);
    EXPECT_EQ(
        engine::Sprite::Create(rendertest::SolidTexture(10, 10, 0xFFFFFFFFu), {20, 20, 5, 5}, "outside"),
        nullptr);
}

TEST_F(AssetTest, SheetAtlasReadsItsTable) {
    auto sheet = rendertest::SolidTexture(64, 32, 0xFFFFFFFFu);
    engine::LogCapture log;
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
    EXPECT_TRUE(log.Contains("Atlas Main line 7"));
    auto fish = atlas->GetSprite("fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->border(), (engine::SpriteBorder{4, 5, 6, 7}));
    EXPECT_FLOAT_EQ(fish->pixelsPerUnit(), 50);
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
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("Main.png", a, s));
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("[fish]", a, s));
    EXPECT_FALSE(SpriteAtlas::SplitSpriteAddress("Main[]", a, s));
}

TEST_F(AssetTest, FolderAtlasLoadsEachImageOnFirstUse) {
    std::filesystem::create_directories(temp.Path() / "Card");
    WriteFile(temp.File("Card/card_back.svg"), kHalvesSvg);
    WriteFile(temp.File("Card/readme.txt"), "not a sprite");
    WriteFile(temp.File("Card/atlas.txt"), "border card_back 2 2 2 2\n");
    auto atlas = SpriteAtlas::LoadFolder(temp.File("Card"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name(), "Card");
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

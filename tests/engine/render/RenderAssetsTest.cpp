// The renderer's types loaded by address through the asset catalog: atlas
// manifests, sprites by "atlas[name]", textures and font descriptors.
#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "support/TestContent.h"

using engine::Assets;

namespace {

// Loads atlases, sprites, textures and fonts by address and checks what the loaders make of their
// files. SetUp writes the small files and their catalog to a temporary folder, opens the catalog
// and registers the loaders, which has to happen before a test can load anything. TearDown closes
// the catalog again, because Assets is shared state reached through static calls.
constexpr const char* kHalves =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect width='20' height='20' fill='#f00'/><rect x='20' width='20' height='20' fill='#00f'/></svg>";
// An address and not a file: the catalog maps it to the manifest Atlas/Main.atlas, so no PNG is
// needed.
const std::string kMain = "Assets/01BuiltInAssets/Atlas/Main.png";

class RenderAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each entry pairs an address with a file name inside the folder and that file's text.
        std::string catalog = testcontent::WriteContent(
            folder.Path(),
            {
                {kMain,
                 {"Atlas/Main.atlas",
                  "# the Main atlas\n"
                  "image Assets/01BuiltInAssets/Atlas/Main/sheet.svg\n"
                  "sprite left 0 0 20 20\n"
                  "border left 2 3 4 5\n"
                  "file icon_fish Assets/01BuiltInAssets/Atlas/Main/icon_fish.svg\n"}},
                {"Assets/01BuiltInAssets/Atlas/Main/sheet.svg", {"Atlas/Main/sheet.svg", kHalves}},
                {"Assets/01BuiltInAssets/Atlas/Main/icon_fish.svg", {"Atlas/Main/icon_fish.svg", kHalves}},
                {"Assets/01BuiltInAssets/Texture/background.svg", {"Texture/background.svg", kHalves}},
                {"Fonts/Thai", {"Fonts/Thai.font", "language th\n"}},
                {"Fonts/Custom",
                 {"Fonts/Custom.font",
                  "face /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf 0\nfallback Fonts/Thai\n"}},
                {"Fonts/Elsewhere", {"Fonts/Elsewhere.font", "face /etc/hostname\n"}},
            });
        // A failed assertion here also keeps the test body from running, so no test loads from a
        // catalog that did not open.
        ASSERT_TRUE(Assets::Open(catalog));
        engine::RegisterRenderAssetLoaders();
    }
    void TearDown() override { Assets::Close(); }

    // Declared before the engine, so it is destroyed after it and the files outlast the engine.
    TempFolder folder;
    engine::Engine engine;
};

TEST_F(RenderAssetsTest, SpritesComeFromAtlasManifestsByName) {
    auto left = Assets::Load<engine::Sprite>(kMain + "[left]");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->rect(), (engine::Rect{0, 0, 20, 20}));
    EXPECT_EQ(left->border(), (engine::SpriteBorder{2, 3, 4, 5}));
    EXPECT_TRUE(left->texture()->isVector());
    // Loading the same address again must give the very same object, not an equal copy.
    EXPECT_EQ(Assets::Load<engine::Sprite>(kMain + "[left]"), left);
    auto fish = Assets::Load<engine::Sprite>(kMain + "[icon_fish]");
    ASSERT_TRUE(fish);
    // The manifest's file line gives no rect, so the sprite takes the whole 40 × 20 picture.
    EXPECT_EQ(fish->rect().size(), engine::Vec2(40, 20));
    // Has to exist before the load, or the message about the unknown name would be missed.
    engine::LogCapture log;
    EXPECT_EQ(Assets::Load<engine::Sprite>(kMain + "[icon_gold]"), nullptr);
    EXPECT_TRUE(log.Contains("icon_gold"));
    auto atlas = Assets::Load<engine::SpriteAtlas>(kMain);
    ASSERT_TRUE(atlas);
    // The manifest lists left first, so the names come back sorted and not in file order.
    EXPECT_EQ(atlas->spriteNames(), (std::vector<std::string>{"icon_fish", "left"}));
}

TEST_F(RenderAssetsTest, TexturesAndWholeTextureSprites) {
    auto texture = Assets::Load<engine::Texture>("Assets/01BuiltInAssets/Texture/background.svg");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 40);
    // The same address loaded as another type: the sprite must wrap the texture already loaded and
    // not make a second one.
    auto sprite = Assets::Load<engine::Sprite>("Assets/01BuiltInAssets/Texture/background.svg");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
}

TEST_F(RenderAssetsTest, FontDescriptorsNameLanguagesOrSystemFaces) {
    // A language descriptor hands back the font that Fonts already has for that language.
    EXPECT_EQ(Assets::Load<engine::Font>("Fonts/Thai"), engine::Fonts::ForLanguage("th"));
    auto custom = Assets::Load<engine::Font>("Fonts/Custom");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->path(), "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf");
    EXPECT_EQ(custom->fallback(), engine::Fonts::ForLanguage("th"));
    // Needs the Noto font installed at the path named in the descriptor.
    EXPECT_TRUE(custom->IsAvailable());
    engine::LogCapture log;
    // The descriptor names a file outside the system font folder. The load must give null, and the
    // log must mention the folder where faces are expected.
    EXPECT_EQ(Assets::Load<engine::Font>("Fonts/Elsewhere"), nullptr);
    EXPECT_TRUE(log.Contains("/usr/share/fonts/"));
}

}  // namespace

// Atlas sprites put on UI images and world sprites; a sprite that is not there
// leaves the previous one.
#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Defs/DefsNames.h"
#include "game/GameTestEnv.h"
#include "game/System/ResourceManager.h"
#include "support/TestContent.h"

namespace {

constexpr const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' height='20'/></svg>";

// Builds a small content set with one atlas and one sprite, so loading runs through the real asset
// path.
class DefsSpriteTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        // The atlas text maps the sprite name to its asset path, which must match the key of the
        // second entry.
        ASSERT_TRUE(engine::Assets::Open(testcontent::WriteContent(
            folder.Path(),
            {{"Assets/01BuiltInAssets/Atlas/Card.png",
              {"Atlas/Card.atlas", "file ic_fish Assets/01BuiltInAssets/Atlas/Card/ic_fish.svg\n"}},
             {"Assets/01BuiltInAssets/Atlas/Card/ic_fish.svg", {"Atlas/Card/ic_fish.svg", kSquare}}})));
        // The loaders must be registered and the atlas name set before AtlasInit, which loads the
        // atlases named there.
        engine::RegisterRenderAssetLoaders();
        auto* resources = Make<ResourceManager>("ResourceManager");
        resources->builtInAtlasName = {"Card"};
        ASSERT_TRUE(resources->AtlasInit());
    }
    // The objects go first, while the assets they use are still open. The folder is a member, so
    // it outlives both steps.
    void TearDown() override {
        GameTestEnv::TearDown();
        engine::Assets::Close();
    }
    TempFolder folder;
};

TEST_F(DefsSpriteTest, TheSpriteIsSetOnlyWhenTheLoaderGivesOne) {
    auto* image = Make<engine::Image>("Icon");
    DefsSprite::UpdateSprite(image, DefsSprite::card_atlas, "ic_fish");
    ASSERT_TRUE(image->sprite);
    // Holding the pointer lets the later checks compare identity, not just that some sprite is
    // set.
    std::shared_ptr<engine::Sprite> fish = image->sprite;
    // A missing sprite, a missing atlas and empty names are tried in turn, each against the same
    // image.
    DefsSprite::UpdateSprite(image, DefsSprite::card_atlas, "no_such_sprite");
    DefsSprite::UpdateSprite(image, "NoSuchAtlas", "ic_fish");
    DefsSprite::UpdateSprite(image, "", "");
    EXPECT_EQ(image->sprite, fish) << "the previous sprite stays";

    auto* world = Make<engine::SpriteRenderer>("Tomb");
    DefsSprite::UpdateSprite(world, DefsSprite::card_atlas, "ic_fish");
    // The renderer gets the very same sprite object, so both kinds of target share one loaded
    // sprite.
    EXPECT_EQ(world->sprite, fish);
    // The cast selects the version for images; a null target is ignored.
    DefsSprite::UpdateSprite(static_cast<engine::Image*>(nullptr), DefsSprite::card_atlas, "ic_fish");
}

}  // namespace

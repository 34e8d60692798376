// The title's idle frames load ahead what the start of play draws, one step a
// frame, never in the first drawn frame; what is left goes with the scene. In
// play, once the comic is read, the inventory's pictures are made at their size, and made
// again when a large picture has let them go.
// The title's own pictures are made before its first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Find.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "game/Scene/AssetWarmUp.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UserDataManager.h"
#include "tests/game/GameBootTestEnv.h"

namespace {

class AssetWarmUpTest : public GameBootTestEnv {
  protected:
    static AssetWarmUp* WarmUp() {
        auto all = engine::FindAll<AssetWarmUp>(true);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(AssetWarmUpTest, TheTitleLoadsOneStepAFrameAfterItsFirstDrawnFrame) {
    AssetWarmUp* lobby = WarmUp();
    ASSERT_NE(lobby, nullptr);
    const size_t planned = lobby->pending();
    // A newcomer's comic (4 pages and the first one's raster), the map's background, the listed
    // pictures and the inventory's atlas.
    EXPECT_EQ(planned, 4u + 1u + 1u + lobby->textures.size() + lobby->atlases.size());
    Frame();
    EXPECT_EQ(lobby->pending(), planned) << "nothing is added to the first drawn frame";
    Frame();
    EXPECT_EQ(lobby->pending(), planned - 1);
    Frame();
    EXPECT_EQ(lobby->pending(), planned - 2);
    // The inventory's atlas becomes one step a sprite; all of them end within a few seconds.
    ASSERT_TRUE(RunUntil([lobby] { return lobby->pending() == 0; }, 200));
    EXPECT_TRUE(InScene("Lobby"));
    // The comic's first page is drawn at once when play starts: its raster is there already.
    auto page = ResourceManager::Instance()->LoadAsset<engine::Texture>(lobby->comicTextures.front());
    ASSERT_TRUE(page);
    const float scale = engine::Canvas::RootCanvases().front()->scaleFactor() * lobby->comicPageWidth /
                        static_cast<float>(page->width());
    EXPECT_TRUE(page->HasRasterFor(scale));
}

TEST_F(AssetWarmUpTest, TheFirstFrameFindsTheTitlesPicturesAndTextsMade) {
    // Rasters made by earlier tests go (the title's pictures are shared for the process's life).
    engine::Texture::SetRasterBudget(0);
    for (int i = 0; i <= engine::Texture::kWorkingFrames; ++i) engine::Texture::TrimRasters();
    engine::Texture::SetRasterBudget(engine::Texture::kDefaultRasterBudget);
    game->MakeFirstFrameAhead();
    game->Renderer()->SetFrameStats(true);
    game->Renderer()->DrawNextFrame();
    Frame();
    const std::string line = game->Renderer()->frameStats()->Summary();
    EXPECT_NE(line.find("screens: TitleUI"), std::string::npos) << line;
    // The title's pictures, the backdrop most of all (a button's nine-slice may move with the
    // title's first step and be made in the frame, a small raster).
    for (const char* picture : {"ui_backdrop", "ui_cat_face", "ui_fish_card"})
        EXPECT_EQ(line.find(picture), std::string::npos) << line;
    EXPECT_EQ(line.find("texts laid out"), std::string::npos) << line;
}

TEST_F(AssetWarmUpTest, ATapStopsTheTitlesWarmUpAndTheGameSceneFinishesTheScreens) {
    Frames(3);
    engine::Ref<AssetWarmUp> lobby(WarmUp());
    ASSERT_TRUE(lobby.IsAlive());
    input.Tap({360, 640});
    Frame();  // the press: still a step
    ASSERT_GT(lobby.Get()->pending(), 0u);
    for (int frame = 0; frame < 10 && lobby.IsAlive(); ++frame) Frame();
    EXPECT_FALSE(lobby.IsAlive()) << "the rest goes with the Lobby scene";
    ASSERT_TRUE(RunUntil([] { return InScene("Game"); }));
    AssetWarmUp* inPlay = WarmUp();
    ASSERT_NE(inPlay, nullptr);
    EXPECT_TRUE(inPlay->textures.empty());
    // A newcomer reads the comic first: nothing is made meanwhile.
    const size_t planned = inPlay->pending();
    Frames(30);
    EXPECT_EQ(inPlay->pending(), planned);
    UserDataManager::Instance()->UpdateTutorial(TutorialType::Cartoon, false);
    ASSERT_TRUE(RunUntil([inPlay] { return inPlay->pending() == 0; }, 200));
    // The inventory's pictures are there at the size its cells draw them.
    auto sprite = ResourceManager::Instance()->LoadSpriteFromAtlas(inPlay->atlases.front(), "cat_1001");
    ASSERT_TRUE(sprite);
    const float scale = engine::Canvas::RootCanvases().front()->scaleFactor() * inPlay->atlasSpriteSide /
                        std::max(sprite->rect().width, sprite->rect().height);
    EXPECT_TRUE(sprite->texture()->HasRasterFor(scale));

    // A large picture's making let every raster not drawn lately go (the new cat's zoom does):
    // the inventory's pictures are made again, one a frame, before the inventory next opens.
    engine::Texture::SetRasterBudget(0);
    for (int i = 0; i <= engine::Texture::kWorkingFrames; ++i) engine::Texture::TrimRasters();
    engine::Texture::SetRasterBudget(engine::Texture::kDefaultRasterBudget);
    ASSERT_FALSE(sprite->texture()->HasRasterFor(scale));
    ASSERT_TRUE(RunUntil([&] { return sprite->texture()->HasRasterFor(scale); }, 200));
}

}  // namespace

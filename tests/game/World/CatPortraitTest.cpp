// Every cat's portrait (the inventory's and the collection's picture) is the cat
// the map shows: drawn over the same crop, the portrait and the skeleton in the
// cat's skin agree pixel for pixel wherever the skeleton covers its picture.
// Portraits are drawn by tools/CatArt from the skins; this is what fails when a
// portrait and its skin part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/world/SkeletonAddresses.h"
#include "engine/anim/SkeletonModel.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/assets/Assets.h"
#include "engine/render/Painter.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CatData.h"
#include "tests/game/GameBootTestEnv.h"

namespace {

// The portrait's crop in skeleton units (y up, origin at the cat's feet), drawn 160 px wide.
constexpr float kLeft = -66.0f, kTop = 184.0f, kSize = 132.0f, kPixels = 160.0f;

class CatPortraitTest : public GameBootTestEnv {
  protected:
    void SetUp() override {
        GameBootTestEnv::SetUp();
        StartPlay();  // the tables loaded
    }
    static int Difference(uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu));
        return d;
    }
    // With CATCARDS_TEST_PNG_DIR set, keeps both pictures of a cat that failed.
    static void Keep(const std::string& name, const uint32_t* pixels, int size) {
        const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(engine::WritePngFile((std::filesystem::path(dir) / name).string(), pixels, size, size,
                                         size, error))
            << error;
    }
};

TEST_F(CatPortraitTest, EveryPortraitIsItsCatsSkinOverTheSameCrop) {
    auto model = engine::Assets::Load<engine::SkeletonModel>(Content::World::kCatSkeletonAddress);
    ASSERT_NE(model, nullptr);
    const int size = static_cast<int>(kPixels);
    const float perUnit = kPixels / kSize;
    const auto& cats = Tavo::CSVData::CSVDataManager::Instance()->GetCatDatas();
    ASSERT_EQ(cats.size(), 36u);
    for (const Tavo::CSVData::CatData* cat : cats) {
        const std::string skin = cat->prefab_path + "/" + cat->prefab_name;
        SCOPED_TRACE(skin);
        auto portrait = engine::Assets::Load<engine::Sprite>("Assets/01BuiltInAssets/Atlas/" +
                                                             cat->icon_path + ".png[" + cat->icon_name + "]");
        ASSERT_NE(portrait, nullptr);
        const engine::Raster& picture = portrait->texture()->RasterFor(1.0f);
        ASSERT_EQ(picture.width, size);
        ASSERT_EQ(picture.height, size);

        engine::SkeletonPose pose(model);
        ASSERT_TRUE(pose.SetSkin(skin));
        pose.SetToSetupPose();
        // The skeleton alone, over black and over white: where both agree it covers the pixel.
        auto draw = [&](engine::Color backdrop) {
            std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0u);
            engine::Painter painter(pixels.data(), size, size, size);
            painter.Clear(backdrop);
            // Skeleton units to the picture's pixels (the painter's y runs up from the bottom row).
            pose.Draw(
                painter,
                engine::Affine2{perUnit, 0.0f, 0.0f, perUnit, -kLeft * perUnit, (kSize - kTop) * perUnit},
                engine::Color::white());
            painter.Flush();
            return pixels;
        };
        const std::vector<uint32_t> drawn = draw(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        const std::vector<uint32_t> onWhite = draw(engine::Color::white());
        // Compared by 8 × 8 blocks the skeleton covers whole: the two are drawn from the same
        // parts, but one through the parts' sheet and one directly, so their edges blend apart.
        constexpr int kBlock = 8;
        int blocks = 0, unlike = 0, worst = 0;
        for (int by = 0; by < size; by += kBlock)
            for (int bx = 0; bx < size; bx += kBlock) {
                int sum[2][3] = {};
                bool covered = true;
                for (int y = by; y < by + kBlock && covered; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        const size_t i = static_cast<size_t>(y) * size + x;
                        if (Difference(drawn[i], onWhite[i]) > 6) {  // the backdrop shows through
                            covered = false;
                            break;
                        }
                        for (int c = 0; c < 3; ++c) {
                            sum[0][c] += static_cast<int>((drawn[i] >> (c * 8)) & 0xFFu);
                            sum[1][c] += static_cast<int>((picture.At(x, y) >> (c * 8)) & 0xFFu);
                        }
                    }
                if (!covered) continue;
                ++blocks;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(sum[0][c] - sum[1][c]) / (kBlock * kBlock);
                worst = std::max(worst, d);
                if (d > 24) ++unlike;
            }
        EXPECT_GT(blocks, 80) << "the skeleton fills the crop";
        EXPECT_EQ(unlike, 0) << unlike << " of " << blocks << " blocks differ, by up to " << worst;
        if (HasFailure()) {
            Keep(cat->icon_name + "_skin.png", drawn.data(), size);
            Keep(cat->icon_name + "_portrait.png", picture.pixels.data(), size);
            return;
        }
    }
}

}  // namespace

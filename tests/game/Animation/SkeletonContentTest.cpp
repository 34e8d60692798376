// The built skeletons: every animation loops without a jump and really moves,
// and the cat has a skin for every cat of the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/scenes/GameBoot.h"
#include "content/world/CatSkeleton.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/SkeletonText.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderAssets.h"
#include "game/CSV/CSVDataManager.h"

namespace {

// The parameter is the asset address of a skeleton. The catalog is opened and closed around each
// test, while the engine member lives from before SetUp until after TearDown.
class SkeletonContentTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(engine::Assets::Open(Content::GameBoot::BuildCatalogPath()));
        engine::RegisterRenderAssetLoaders();
        engine::RegisterSkeletonAssetLoader();
    }
    void TearDown() override { engine::Assets::Close(); }
    engine::Engine engine;
};

// The largest distance between the bones' world placements of two poses.
float Distance(const engine::SkeletonPose& a, const engine::SkeletonPose& b) {
    float worst = 0;
    // Both poses must come from the same model, since only the bone count of the first is used to
    // index both.
    for (size_t i = 0; i < a.model().bones.size(); ++i) {
        const auto& p = a.bone(static_cast<int>(i)).world;
        const auto& q = b.bone(static_cast<int>(i)).world;
        // Corners of a 20-unit square at the bone show turns and stretches as well as moves.
        for (engine::Vec2 c : {engine::Vec2{0, 0}, engine::Vec2{20, 0}, engine::Vec2{0, 20}}) {
            // A bone at unit scale turned by 90° in place keeps corner (0, 0) but takes (20, 0) to
            // (0, 20), a distance of about 28.3.
            engine::Vec2 d = p.Apply(c) - q.Apply(c);
            worst = std::max(worst, std::sqrt(d.x * d.x + d.y * d.y));
        }
    }
    return worst;
}

TEST_P(SkeletonContentTest, EveryAnimationLoopsCleanlyAndMoves) {
    auto model = engine::Assets::Load<engine::SkeletonModel>(GetParam());
    ASSERT_TRUE(model);
    // With no clips the loop below would pass without checking anything.
    ASSERT_FALSE(model->clips.empty());
    for (const engine::SkeletonClip& clip : model->clips) {
        engine::SkeletonPose start(model), end(model), middle(model);
        engine::SkeletonPlayer::Pose(clip, 0.0f, start);
        engine::SkeletonPlayer::Pose(clip, clip.duration, end);
        // At 0.4 rather than halfway, a symmetric swing is caught away from its start: sin(2πt) is
        // back at 0 for t = 0.5 but about 0.59 for t = 0.4.
        engine::SkeletonPlayer::Pose(clip, clip.duration * 0.4f, middle);
        // At 20 units from the bone, 0.05 allows a turn of only about 0.14°.
        EXPECT_LT(Distance(start, end), 0.05f) << clip.name << " jumps where it loops";
        // Distance sees bones only, so a swapped attachment or a colour jump at the loop has to be
        // compared slot by slot.
        for (size_t s = 0; s < model->slots.size(); ++s) {
            EXPECT_EQ(start.slot(static_cast<int>(s)).attachment, end.slot(static_cast<int>(s)).attachment)
                << clip.name << ", slot " << model->slots[s].name;
            EXPECT_EQ(start.slot(static_cast<int>(s)).color, end.slot(static_cast<int>(s)).color)
                << clip.name << ", slot " << model->slots[s].name;
        }
        // One bone is enough to pass, for example by turning about 6° at unit scale.
        EXPECT_GT(Distance(start, middle), 2.0f) << clip.name << " hardly moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Skeletons, SkeletonContentTest,
                         ::testing::Values(Content::World::kCatSkeletonAddress,
                                           Content::World::kFishSkeletonAddress,
                                           Content::World::kGoldFishSkeletonAddress));

// Runs once, outside the parameterised suite, so it names the cat's address itself and must not
// call GetParam().
TEST_F(SkeletonContentTest, TheCatHasTheEightAnimationsOfTheNameTable) {
    auto model = engine::Assets::Load<engine::SkeletonModel>(Content::World::kCatSkeletonAddress);
    ASSERT_TRUE(model);
    for (const auto& [type, name] : Content::World::CatAnimationNames())
        EXPECT_GE(model->FindClip(name), 0) << name;
    // The loop checks only names that are in the table; the count catches an entry dropped from
    // it.
    EXPECT_EQ(Content::World::CatAnimationNames().size(), 8u);
}

}  // namespace

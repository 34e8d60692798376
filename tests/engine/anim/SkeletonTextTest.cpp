// The skeleton text form: what it reads, and a clear error (source and line) for
// each kind of bad file, also through the asset catalog.
#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/SkeletonText.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "support/TestContent.h"

namespace {

// Feeds skeleton text to the parser and checks both the model it builds and the way it refuses
// faulty input. Good text becomes lists of bones, slots, skins and clips that refer to each other
// by index. Bad text gives null plus a message with source and line, which goes to the caller's
// string and to the log. The last test takes the longer route, in which the catalog finds the file
// and registered loaders turn it, its atlas and its image into a model.
TEST(SkeletonTextTest, ReadsBonesSlotsSkinsAndAnimations) {
    auto model = animtest::ArmModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->name, "Arm");
    ASSERT_EQ(model->bones.size(), 3u);
    // Parents are indices into the bone list: the hand's parent is the arm, the second bone
    // declared.
    EXPECT_EQ(model->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(model->bones[1].rotation, 90);
    ASSERT_EQ(model->slots.size(), 3u);
    EXPECT_EQ(model->slots[0].name, "back") << "slots keep their order";
    ASSERT_EQ(model->skins.size(), 3u);
    EXPECT_EQ(model->skins[0].name, "default");
    EXPECT_EQ(model->FindSkin("cat/white"), 2);
    // Asserted before the index is used: a negative one cast to size_t would become a huge
    // subscript.
    ASSERT_GE(model->FindClip("Wave"), 0);
    const auto& wave = model->clips[static_cast<size_t>(model->FindClip("Wave"))];
    EXPECT_FLOAT_EQ(wave.duration, 2);
    // Wave turns only the arm, so it holds one bone curve, with that curve's three keys.
    ASSERT_EQ(wave.bones.size(), 1u);
    EXPECT_EQ(wave.bones[0].keys.size(), 3u);
    EXPECT_EQ(wave.attachments[0].keys[2].attachment, -1) << "\"-\" shows nothing";
}

// A faulty text, the line to be blamed (counted from 1) and a piece of the message expected for
// it.
struct BadCase {
    const char* text;
    int line;
    const char* fragment;
};

class SkeletonTextErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkeletonTextErrorTest, NamesTheSourceTheLineAndTheFault) {
    const BadCase& c = GetParam();
    std::string error;
    engine::LogCapture log;
    EXPECT_EQ(engine::SkeletonText::Parse(c.text, "bad.skel", nullptr, &error), nullptr);
    EXPECT_NE(error.find("bad.skel:" + std::to_string(c.line) + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(error));
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SkeletonTextErrorTest,
    ::testing::Values(
        BadCase{"bone root\nbone arm parent=leg\n", 2, "unknown bone \"leg\""},
        BadCase{"bone root\nbone root2\n", 2, "needs a parent"},
        BadCase{"bone root\nbone root parent=root\n", 2, "declared twice"},
        BadCase{"bone root x=ten\n", 1, "\"ten\" is not a number"},
        BadCase{"bone root\nslot s\n", 2, "needs bone="},
        BadCase{"bone root\nslot s bone=root color=12345\n", 2, "RRGGBB"},
        BadCase{"bone root\nslot s bone=root\nattach s a\n", 3, "sprite= or a size"},
        BadCase{"bone root\nslot s bone=root\nattach s a sprite=nose\n", 3, "sprite \"nose\""},
        BadCase{"bone root\nrotate root 0=1\n", 2, "must follow an animation"},
        BadCase{"bone root\nanimation A\n", 2, "needs duration="},
        BadCase{"bone root\nanimation A duration=1\nrotate root 0=0 2=1\n", 3, "outside"},
        BadCase{"bone root\nanimation A duration=1\nrotate root 0.5=0 0.5=1\n", 3, "does not come after"},
        BadCase{"bone root\nanimation A duration=1\nrotate root 0=0@Wobbly\n", 3, "unknown ease"},
        BadCase{"bone root\nanimation A duration=1\ntranslate root 0=1\n", 3, "two numbers"},
        BadCase{"bone root\nwiggle root\n", 2, "unknown statement"},
        BadCase{"bone root wobble=1\n", 1, "unknown option"}, BadCase{"# nothing\n", 1, "no bones"}));

TEST(SkeletonAssetTest, LoadsThroughTheCatalogWithItsAtlasSpritesAndReportsABadFile) {
    engine::Engine engine;
    TempFolder folder;
    const char* square =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10'/></svg>";
    std::string good =
        "skeleton Good\natlas Assets/Parts.atlas\nbone root\nslot s bone=root attachment=a\n"
        "skin default\nattach s a sprite=square x=3\n";
    // Maps each address to a file path and its content. The skeleton names its atlas by address,
    // the atlas names the image, and so one load has to go through all three.
    ASSERT_TRUE(engine::Assets::Open(testcontent::WriteContent(
        folder.Path(), {{"Assets/Parts.atlas", {"Parts.atlas", "file square Assets/square.svg\n"}},
                        {"Assets/square.svg", {"square.svg", square}},
                        {"Assets/Good.skel", {"Good.skel", good}},
                        {"Assets/Bad.skel", {"Bad.skel", "bone root\n\nslot s bone=hip\n"}}})));
    engine::RegisterRenderAssetLoaders();
    engine::RegisterSkeletonAssetLoader();

    auto model = engine::Assets::Load<engine::SkeletonModel>("Assets/Good.skel");
    ASSERT_TRUE(model);
    const engine::SkinAttachment* a = model->skins[0].Find(0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->sprite);
    // The attach line gives no size, so the 20 × 10 of the image is taken.
    EXPECT_EQ(a->size, engine::Vec2(20, 10)) << "the size of its sprite";
    EXPECT_FLOAT_EQ(a->x, 3);

    engine::LogCapture log;
    EXPECT_EQ(engine::Assets::Load<engine::SkeletonModel>("Assets/Bad.skel"), nullptr);
    EXPECT_TRUE(log.Contains("Bad.skel:3: unknown bone \"hip\"")) << "file and line";
    // Closed here, while the temporary folder and the engine still exist.
    engine::Assets::Close();
}

}  // namespace

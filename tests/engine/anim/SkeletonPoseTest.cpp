// Poses of a small skeleton: bone world transforms at chosen times, looping,
// per-key eases, skins, setup poses and slot draw order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimTestSupport.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/log/Log.h"
#include "engine/render/Painter.h"

using engine::SkeletonPlayer;
using engine::SkeletonPose;
using engine::Vec2;

namespace {

// Checks the numbers behind a pose without rendering a scene. The player holds the clip and its
// time, and Apply writes the values for that time into the pose, from which the tests read bone
// transforms and slot states. A test therefore sets an animation, updates, applies and only then
// looks at the pose. Most expected positions are those of the hand bone, because it depends on the
// root, the arm's turn and the arm's scale together.
Vec2 Origin(const engine::Affine2& m) {
    return {m.tx, m.ty};
}

class SkeletonPoseTest : public ::testing::Test {
  protected:
    // Declared before the pose and the player because both initialisers use it, and members are
    // built in declaration order.
    std::shared_ptr<engine::SkeletonModel> model = animtest::ArmModel();
    SkeletonPose pose{model};
    SkeletonPlayer player{*model};

    // Plays the animation from its start and moves seconds on.
    void PlayAt(const char* animation, float seconds, bool loop = true) {
        // A failed ASSERT returns only from this helper. The calling test carries on with the pose
        // it had.
        ASSERT_TRUE(player.SetAnimation(0, animation, loop));
        player.Update(seconds);
        player.Apply(pose);
    }
    float ArmAngle() const {
        // Turns the arm's own x axis into world space and measures its direction in degrees
        // (57.29578 is 180/π). atan2 gives -180 to 180, so an arm at 190° reads as -170.
        Vec2 x = pose.BoneWorld("arm").ApplyVector({1, 0});
        return std::atan2(x.y, x.x) * 57.29578f;
    }
};

TEST_F(SkeletonPoseTest, SetupPoseChainsParentsIntoWorldTransforms) {
    EXPECT_NEAR(Origin(pose.BoneWorld("arm")).x, 10, 1e-4);
    Vec2 hand = Origin(pose.BoneWorld("hand"));  // 5 along an arm turned 90°: straight up
    EXPECT_NEAR(hand.x, 10, 1e-4);
    EXPECT_NEAR(hand.y, 5, 1e-4);
}

// One animation sampled at one time, with the world position expected for the hand in skeleton
// units.
struct PoseCase {
    const char* animation;
    float time;
    bool loop;
    float handX, handY;
};

class PoseAtTimeTest : public SkeletonPoseTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseAtTimeTest, HandLandsWhereTheCurvesPutIt) {
    const PoseCase& c = GetParam();
    PlayAt(c.animation, c.time, c.loop);
    Vec2 hand = Origin(pose.BoneWorld("hand"));
    EXPECT_NEAR(hand.x, c.handX, 1e-3) << c.animation << " at " << c.time;
    EXPECT_NEAR(hand.y, c.handY, 1e-3) << c.animation << " at " << c.time;
}

// The hand's offset along each axis when the arm stands at 45° to the axes: 5 × 0.7071, about
// 3.54. Half way up Wave the arm is at 90 + 45 = 135°, which puts the hand at (10 - 3.54, 3.54).
const float kR45 = 5.0f * std::sqrt(0.5f);

// At 1 s Wave has turned the arm to 180°, so the hand lies 5 to the left of (10, 0), at (5, 0).
// Looped, 2.5 s wraps to 0.5 s and 4 s to 0. Slide at 0.5 s has the root at (2, 1) and scaleX 2,
// which gives x 10 + 2 and y 1 + 10.
INSTANTIATE_TEST_SUITE_P(
    Times, PoseAtTimeTest,
    ::testing::Values(
        // Wave adds 0..90..0 to the arm's 90°.
        PoseCase{"Wave", 0.0f, true, 10, 5}, PoseCase{"Wave", 0.5f, true, 10 - kR45, kR45},
        PoseCase{"Wave", 1.0f, true, 5, 0}, PoseCase{"Wave", 1.5f, true, 10 - kR45, kR45},
        // Looping wraps past the end; a single play holds the last key.
        PoseCase{"Wave", 2.5f, true, 10 - kR45, kR45}, PoseCase{"Wave", 4.0f, true, 10, 5},
        PoseCase{"Wave", 2.5f, false, 10, 5}, PoseCase{"Wave", 1.0f, false, 5, 0},
        // Slide moves the root and stretches the arm: the hand goes 5 × 3 along x of the arm,
        // which points up, so scaleX lengthens it.
        PoseCase{"Slide", 0.5f, false, 12, 1 + 5 * 2.0f}, PoseCase{"Slide", 1.0f, false, 14, 2 + 15}));

TEST_F(SkeletonPoseTest, ALoopPlayedForHoursKeepsItsTimeWithinOneTurn) {
    ASSERT_TRUE(player.SetAnimation(0, "Wave", true));
    // Each step is 18 whole turns of the 2 s clip, 3600 s in all, so only the 0.5 s added
    // afterwards should remain. An unwrapped float near 3600 moves in steps of about 0.00024,
    // which would make the motion coarser the longer it idles.
    for (int i = 0; i < 100; ++i) player.Update(36.0f);  // an hour of idling
    player.Update(0.5f);
    EXPECT_NEAR(player.trackTime(), 0.5f, 1e-3);
    player.Apply(pose);
    Vec2 hand = Origin(pose.BoneWorld("hand"));
    EXPECT_NEAR(hand.x, 10 - kR45, 1e-2);
    EXPECT_NEAR(hand.y, kR45, 1e-2);
}

// One animation sampled at one time, with the turn its curve should have added by then.
struct EaseCase {
    const char* animation;
    float time;
    float added;  // degrees added to the arm's 90
};

class KeyEaseTest : public SkeletonPoseTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(KeyEaseTest, EachKeyEasesTowardTheNext) {
    const EaseCase& c = GetParam();
    PlayAt(c.animation, c.time, false);
    float expected = 90 + c.added;
    // The remainder compares angles across the wrap. At the end of Eased the arm should be at
    // 190°, ArmAngle gives -170, and the difference of -360 counts as 0.
    EXPECT_NEAR(std::remainder(ArmAngle() - expected, 360.0f), 0.0f, 1e-2) << c.animation << " at " << c.time;
}

INSTANTIATE_TEST_SUITE_P(Eases, KeyEaseTest,
                         ::testing::Values(EaseCase{"Eased", 0.5f, 25},     // InQuad: 0.25 of the way
                                           EaseCase{"OutEased", 0.5f, 75},  // OutQuad: 0.75
                                           EaseCase{"Held", 0.25f, 0},      // Stepped: holds the key
                                           EaseCase{"Held", 0.49f, 0},
                                           EaseCase{"Held", 0.75f, 60},  // the next key is linear again
                                           EaseCase{"Eased", 1.0f, 100}));

TEST_F(SkeletonPoseTest, SlotCurvesSwitchAttachmentsAndFadeColours) {
    PlayAt("Wave", 0.5f);
    EXPECT_EQ(pose.AttachmentOf("hand"), "fist");
    // The alpha runs from 1 to 0 over 2 s, so a quarter of the way through it is 0.75.
    EXPECT_NEAR(pose.slot(model->FindSlot("arm")).color.a, 0.75f, 1e-4);
    player.Update(0.6f);  // 1.1
    player.Apply(pose);
    // Attachment keys switch rather than blend: "open" from 1 s holds until the key at 1.5 s.
    EXPECT_EQ(pose.AttachmentOf("hand"), "open");
    player.Update(0.5f);  // 1.6: the key "-" shows nothing
    player.Apply(pose);
    EXPECT_EQ(pose.AttachmentOf("hand"), "");
    EXPECT_EQ(pose.slot(model->FindSlot("hand")).shown, nullptr);
}

TEST_F(SkeletonPoseTest, StartingAnotherAnimationLeavesNoTraceOfTheLast) {
    PlayAt("Wave", 1.6f);  // hand hidden, arm half faded, arm turned
    // Slide has no curve for the hand's attachment, the arm's colour or the arm's rotation.
    // Whatever Wave left in them would stay visible unless they go back to the setup pose.
    PlayAt("Slide", 0.0f);
    EXPECT_EQ(pose.AttachmentOf("hand"), "fist") << "slots back to their setup pose";
    EXPECT_NEAR(pose.slot(model->FindSlot("arm")).color.a, 1.0f, 1e-4);
    EXPECT_NEAR(ArmAngle(), 90, 1e-3) << "bones start from the setup pose";
}

TEST_F(SkeletonPoseTest, SkinsSwapAttachmentsAndFallBackToTheDefaultSkin) {
    // Looks the slot up again on every call, because changing the skin or the attachment changes
    // what it shows.
    auto shown = [&](const char* slot) { return pose.slot(model->FindSlot(slot)).shown; };
    const engine::SkinAttachment* defaultArm = shown("arm");
    ASSERT_NE(defaultArm, nullptr);
    EXPECT_EQ(defaultArm->color, engine::Color::green());

    ASSERT_TRUE(pose.SetSkin("cat/blue"));
    EXPECT_EQ(pose.skinName(), "cat/blue");
    EXPECT_EQ(shown("arm")->color, engine::Color::blue());
    // The fallback works per attachment, not per skin: the arm's box comes from cat/blue while the
    // fist still comes from the default skin.
    EXPECT_EQ(shown("hand")->color, engine::Color::blue()) << "cat/blue has no fist: the default one";

    ASSERT_TRUE(pose.SetSkin("cat/white"));
    EXPECT_EQ(shown("hand")->color, engine::Color::white());
    ASSERT_TRUE(pose.SetAttachment("hand", "open"));
    EXPECT_EQ(shown("hand")->color, engine::Color(1, 1, 0)) << "open from the default skin";

    engine::LogCapture log;
    EXPECT_FALSE(pose.SetSkin("cat/purple"));
    EXPECT_EQ(pose.skinName(), "cat/white") << "an unknown skin keeps the current one";
    EXPECT_EQ(shown("arm")->color, engine::Color::white());
    EXPECT_TRUE(log.Contains("no skin \"cat/purple\""));
}

TEST_F(SkeletonPoseTest, AnUnknownAnimationLogsAndKeepsThePose) {
    PlayAt("Wave", 0.5f);
    Vec2 before = Origin(pose.BoneWorld("hand"));
    engine::LogCapture log;
    EXPECT_FALSE(player.SetAnimation(0, "Moonwalk", true));
    // Uses an animation that does exist, so the refusal can come only from the track number.
    EXPECT_FALSE(player.SetAnimation(1, "Slide", true)) << "only track 0";
    EXPECT_TRUE(log.Contains("no animation \"Moonwalk\""));
    ASSERT_NE(player.current(), nullptr);
    EXPECT_EQ(player.current()->name, "Wave");
    // Applying again shows that the refused calls left both the clip and its time alone: the hand
    // lands where it was.
    player.Apply(pose);
    Vec2 after = Origin(pose.BoneWorld("hand"));
    EXPECT_NEAR(after.x, before.x, 1e-4);
    EXPECT_NEAR(after.y, before.y, 1e-4);
}

TEST_F(SkeletonPoseTest, SetupPoseResetPutsSlotsAndBonesBack) {
    pose.SetAttachment("hand", "open");
    pose.SetAttachment("back", "-");
    pose.slot(model->FindSlot("arm")).color = engine::Color::clear();
    pose.bone(model->FindBone("arm")).rotation = 0;
    // The rotation was written straight into the local pose. ArmAngle reads world transforms, so
    // they have to be worked out again first.
    pose.UpdateWorldTransforms();

    pose.SetSlotsToSetupPose();
    EXPECT_EQ(pose.AttachmentOf("hand"), "fist");
    EXPECT_EQ(pose.AttachmentOf("back"), "plate");
    EXPECT_EQ(pose.slot(model->FindSlot("arm")).color, engine::Color::white());
    EXPECT_NEAR(ArmAngle(), 0, 1e-3) << "bones are left to SetBonesToSetupPose";
    pose.SetBonesToSetupPose();
    // No UpdateWorldTransforms is needed here: resetting the bones brings their world transforms
    // up to date as well.
    EXPECT_NEAR(ArmAngle(), 90, 1e-3);
}

TEST_F(SkeletonPoseTest, SlotsDrawInTheirOrderBackToFront) {
    // 64 × 64 pixels, the skeleton's origin at the middle. The plate (40 × 40, red) is
    // at the back; the arm's box (20 × 20, green) sits on it at (10, 0); the fist
    // (6 × 6, blue) on the box at (10, 5).
    std::vector<uint32_t> pixels(size_t{64} * 64, 0xFF000000u);
    engine::Painter painter(pixels.data(), 64, 64, 64);
    // The translation adds 32 to both coordinates. The plate then covers 12 to 52 each way, the
    // box x 32 to 52 and y 22 to 42, and the fist x 39 to 45 and y 34 to 40. Each sample below
    // picks a point where a different one of them is on top.
    pose.Draw(painter, engine::Affine2::Translation({32, 32}), engine::Color::white());
    EXPECT_EQ(painter.PixelAt(32 - 15, 32), 0xFFFF0000u) << "the plate alone";
    EXPECT_EQ(painter.PixelAt(32 + 5, 32 - 5), 0xFF00FF00u) << "the box over the plate";
    EXPECT_EQ(painter.PixelAt(32 + 10, 32 + 5), 0xFF0000FFu) << "the fist over the box";
    EXPECT_EQ(painter.PixelAt(32 + 25, 32), 0xFF000000u) << "nothing past the plate";
}

}  // namespace

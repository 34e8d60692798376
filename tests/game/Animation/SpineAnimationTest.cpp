// The game's two skeleton wrappers: an animation starts only on a change of type
// that has a name, skins are "group/name" with the slots back to setup, the
// sorting order, and the debug keys of the world one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonText.h"
#include "engine/anim/UISkeleton.h"
#include "engine/anim/WorldSkeleton.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/GameTestEnv.h"

namespace {

// One bone and a slot with two looks; every animation turns the bone its own way.
constexpr const char* kRig = R"(skeleton Rig
bone root
slot face bone=root attachment=smile
skin default
attach face smile size=4x4
attach face frown size=4x4
skin cat/cat_1
skin cat/cat_2
animation Idle1 duration=1
rotate root 0=0 1=10
animation Idle2 duration=1
rotate root 0=0 1=20
animation Dance1 duration=1
rotate root 0=0 1=30
animation Dance2 duration=1
rotate root 0=0 1=40
animation BodyTouch duration=1
rotate root 0=0 1=50
animation Rotating duration=1
rotate root 0=0 1=60
animation Cry duration=1
rotate root 0=0 1=70
)";

// Every type named after itself but Punch, which has no name.
DefsCustomDics::UserAnimationNameDictionary Names() {
    // These names are the animation names in kRig, so the two lists have to change together; Punch
    // is in neither.
    return {{UserAnimationType::Idle1, "Idle1"},
            {UserAnimationType::Idle2, "Idle2"},
            {UserAnimationType::Dance1, "Dance1"},
            {UserAnimationType::Dance2, "Dance2"},
            {UserAnimationType::BodyTouch, "BodyTouch"},
            {UserAnimationType::Rotating, "Rotating"},
            {UserAnimationType::Cry, "Cry"}};
}

// The animation a wrapper's skeleton plays, and for how long it has played.
template <class Wrapper>
std::string Playing(Wrapper* s) {
    engine::SkeletonRig* rig = s->skeletonAnimation->Rig();
    // Without a rig or a current animation the answer is an empty string, so a comparison fails
    // with a readable message instead of following a null pointer.
    return rig && rig->player().current() ? rig->player().current()->name : "";
}
template <class Wrapper>
float TrackTime(Wrapper* s) {
    // Unlike Playing, this follows the rig unchecked: call it only once the skeleton is known to
    // have one.
    return s->skeletonAnimation->Rig()->player().trackTime();
}

class SpineAnimationTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        // Input state is static and outlives a test, so keys held by an earlier one are cleared
        // before and after each run.
        engine::Input::Reset();
        model = engine::SkeletonText::Parse(kRig, "rig.skel", nullptr);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // model without checking it.
        ASSERT_TRUE(model);
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTestEnv::TearDown();
    }
    // A world cat whose skeleton starts with the editor animation `start`.
    SpineAnimation* MakeWorld(const char* start = "Idle2") {
        engine::GameObject* go = engine::GameObject::Create("Spine");
        auto* skeleton = go->AddComponent<engine::WorldSkeleton>();
        skeleton->model = model;
        skeleton->startAnimation = start;
        auto* spine = go->AddComponent<SpineAnimation>();
        spine->skeletonAnimation = skeleton;
        // The same component fills both fields, so an order set through one is seen through the
        // other.
        spine->meshRenderer = skeleton;
        spine->animationNameDic = Names();
        return spine;
    }
    SpineUIAnimation* MakeUI(const char* start = "Idle2") {
        engine::GameObject* go = engine::GameObject::CreateUI("Spine");
        auto* skeleton = go->AddComponent<engine::UISkeleton>();
        skeleton->model = model;
        skeleton->startAnimation = start;
        auto* spine = go->AddComponent<SpineUIAnimation>();
        spine->skeletonAnimation = skeleton;
        spine->animationNameDic = Names();
        return spine;
    }
    std::shared_ptr<engine::SkeletonModel> model;
};

// The rules both wrappers share, run on each.
template <class Wrapper>
void CheckPlayRules(Wrapper* spine, const std::function<void(int)>& frames) {
    // Idle1 counts as no change on a new wrapper, even though the skeleton itself is playing
    // Idle2. No frame has run yet, so the start animation must already be there.
    spine->PlayAnimation(UserAnimationType::Idle1);
    EXPECT_EQ(Playing(spine), "Idle2") << "a fresh wrapper keeps its start animation";

    spine->PlayAnimation(UserAnimationType::Dance1);
    EXPECT_EQ(Playing(spine), "Dance1");
    // Track time has to leave zero first: at 0 a restarted animation would look the same as one
    // left running.
    frames(10);
    float played = TrackTime(spine);
    EXPECT_GT(played, 0.1f);
    spine->PlayAnimation(UserAnimationType::Dance1);
    EXPECT_FLOAT_EQ(TrackTime(spine), played) << "the same type again starts nothing";

    spine->PlayAnimation(UserAnimationType::Punch);
    EXPECT_EQ(Playing(spine), "Dance1") << "a type without a name is ignored";
    // The ignored type must not be remembered either, or the next request for Dance1 would count
    // as a change and restart it.
    EXPECT_EQ(spine->currentType(), UserAnimationType::Dance1);

    // The same call that did nothing at the top starts Idle1 here, because the current type is now
    // Dance1. No frame follows it, so the track time is exactly 0.
    spine->PlayAnimation(UserAnimationType::Idle1);
    EXPECT_EQ(Playing(spine), "Idle1") << "the end of fever goes back to Idle1";
    EXPECT_FLOAT_EQ(TrackTime(spine), 0.0f);
}

TEST_F(SpineAnimationTest, WorldWrapperStartsAnAnimationOnlyOnAChangeOfANamedType) {
    // The shared check is a free function with no fixture of its own, so stepping frames is handed
    // to it as a callback.
    CheckPlayRules(MakeWorld(), [this](int n) { Frames(n); });
}

TEST_F(SpineAnimationTest, UIWrapperKeepsTheSameRules) {
    CheckPlayRules(MakeUI(), [this](int n) { Frames(n); });
}

template <class Wrapper>
void CheckSkinRules(Wrapper* spine) {
    auto* skeleton = spine->skeletonAnimation.Get();
    // The rig's setup look is smile; without moving the slot to frown first, the check below would
    // pass even if SetSkin left the slots alone.
    skeleton->Rig()->pose().SetAttachment("face", "frown");
    spine->SetSkin("cat", "cat_2");
    EXPECT_EQ(skeleton->Rig()->pose().skinName(), "cat/cat_2");
    EXPECT_EQ(skeleton->Rig()->pose().AttachmentOf("face"), "smile") << "slots back to their setup pose";

    // Capturing starts after the valid change, so the message found can only come from the unknown
    // skin.
    engine::LogCapture log;
    spine->SetSkin("dog", "rex");
    EXPECT_EQ(skeleton->Rig()->pose().skinName(), "cat/cat_2") << "an unknown skin keeps the current one";
    EXPECT_TRUE(log.Contains("no skin \"dog/rex\""));
}

TEST_F(SpineAnimationTest, SkinsAreGroupSlashNameAndResetTheSlots) {
    CheckSkinRules(MakeWorld());
    CheckSkinRules(MakeUI());
}

TEST_F(SpineAnimationTest, OrderInLayerSetsTheRenderersSortingOrder) {
    SpineAnimation* spine = MakeWorld();
    spine->UpdateOrderInLayer(1012);
    EXPECT_EQ(spine->meshRenderer->sortingOrder, 1012);
    // 999999 is beyond the 32767 a signed 16-bit order could hold, so this also shows that large
    // orders arrive uncut.
    spine->UpdateOrderInLayer(999999);
    EXPECT_EQ(spine->skeletonAnimation->sortingOrder, 999999);
}

// The keys are listed in the order they are pressed, which may differ from their order on the
// keyboard row.
struct KeyCase {
    std::vector<engine::Key> keys;
    const char* playing;
};

class SpineKeyTest : public SpineAnimationTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpineKeyTest, TheFirstKeyDownInQWERTYOrderPicksTheAnimation) {
    SpineAnimation* spine = MakeWorld();
    Frames(1);
    // Without this the Q case would stay on Idle2, since Idle1 is no change for a new wrapper.
    spine->PlayAnimation(UserAnimationType::Cry);  // so that every key is a change
    engine::InputInjector input;
    for (engine::Key k : GetParam().keys) input.KeyDown(k);
    // The queued presses are handed over together here, before the frame in which the wrapper
    // reads them, so several keys go down in one frame.
    input.BeginFrame();
    Frames(1);
    EXPECT_EQ(Playing(spine), GetParam().playing);
}

// With E pressed before Q, Q still wins because it comes first on the row; likewise Y then E gives
// E's Dance1. A is not one of the debug keys and leaves U's choice alone.
INSTANTIATE_TEST_SUITE_P(Keys, SpineKeyTest,
                         ::testing::Values(KeyCase{{engine::Key::E, engine::Key::Q}, "Idle1"},
                                           KeyCase{{engine::Key::W}, "Idle2"},
                                           KeyCase{{engine::Key::Y, engine::Key::E}, "Dance1"},
                                           KeyCase{{engine::Key::R}, "Dance2"},
                                           KeyCase{{engine::Key::T}, "BodyTouch"},
                                           KeyCase{{engine::Key::Y}, "Rotating"},
                                           KeyCase{{engine::Key::U, engine::Key::A}, "Cry"}));

}  // namespace

/*
 * Drives the TweenAnimation component as a scene would: fields are filled in on an inactive
 * object, activation wakes the component and builds its tween, and Play, Restart, Rewind, Pause,
 * Complete and Kill then control it. The fixture remembers the latest object it made, and
 * Position() reads that one. Steps are fixed at 60 per second, so 30 frames are half a second. The
 * last tests cover cloning from a template and finding animations by id.
 */
#include <gtest/gtest.h>

#include "engine/TweenTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenTargets.h"

using engine::GameObject;
using engine::Transform;
using engine::TweenAnimation;
using engine::TweenAnimationType;
using engine::Vec3;
using tweentest::FixedStepTest;

namespace {

// A stand-in for a canvas group.
class Group : public engine::Behaviour, public engine::ITweenAlpha {
  public:
    // Starts opaque, which is the value a fade reads as its start and a rewind has to bring back.
    float alpha = 1.0f;
    float tweenAlpha() const override { return alpha; }
    void SetTweenAlpha(float a) override { alpha = a; }
};

// Counts completions through the editor event.
class Counter : public engine::Behaviour {
  public:
    int count = 0;
    void Add() { ++count; }
};

// Holds the object under test, so that the tests can activate it and read its position after
// MakeAnimation returns the component.
class TweenAnimationTest : public FixedStepTest {
  protected:
    // An inactive object with one animation, so the fields are set before Awake.
    TweenAnimation* MakeAnimation(TweenAnimationType type, float delay, float duration, bool autoPlay) {
        // Replaces the object of an earlier call, which stays in the scene but is no longer what
        // Position() reads.
        go = GameObject::Create("screen");
        go->SetActive(false);
        auto* a = go->AddComponent<TweenAnimation>();
        a->id = "Show";
        a->animationType = type;
        a->delay = delay;
        a->duration = duration;
        a->autoPlay = autoPlay;
        // Linear, so that halfway in time is halfway in value and the expected numbers can be
        // worked out directly.
        a->easeType = engine::Ease::Linear;
        return a;
    }
    Vec3 Position() const { return go->transform()->localPosition(); }

    GameObject* go = nullptr;
};

TEST_F(TweenAnimationTest, BuiltInAwakePausedAtItsStartUnlessAutoPlay) {
    auto* a = MakeAnimation(TweenAnimationType::LocalMove, 0.0f, 0.5f, false);
    a->endValueV3 = {10, 0, 0};
    // No tween exists before Awake, even though the component and its fields do.
    EXPECT_FALSE(a->tween().IsActive());
    go->SetActive(true);
    EXPECT_TRUE(a->tween().IsActive());
    EXPECT_FALSE(a->IsPlaying());
    // A full second, twice the duration, so a tween that had started by mistake would have reached
    // 10.
    Frames(60);
    EXPECT_EQ(Position(), Vec3(0, 0, 0));

    auto* b = MakeAnimation(TweenAnimationType::LocalMove, 0.0f, 0.5f, true);
    b->endValueV3 = {10, 0, 0};
    go->SetActive(true);
    EXPECT_TRUE(b->IsPlaying());
    // 15 frames are 0.25 s of 0.5 s, half of the way to 10.
    Frames(15);
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, RestartPlaysFromTheAwakeStartThroughTheDelayToCompletion) {
    auto* a = MakeAnimation(TweenAnimationType::LocalMove, 0.2f, 0.3f, false);
    a->endValueV3 = {10, 0, 0};
    auto* counter = go->AddComponent<Counter>();
    a->onComplete.AddListener(engine::BindWeak(counter, &Counter::Add));
    go->SetActive(true);
    // Moved after Awake: the restart still starts from the value read at Awake.
    go->transform()->SetLocalPosition({3, 0, 0});

    a->Restart();
    // The start value is written by Restart itself, before any frame has run.
    EXPECT_EQ(Position(), Vec3(0, 0, 0));
    EXPECT_TRUE(a->IsPlaying());
    Frames(12);  // the delay: still playing, not moving
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(Position(), Vec3(0, 0, 0));
    // 12 + 17 = 29 frames, one short of the 0.2 s delay plus the 0.3 s move, so it must still be
    // playing.
    Frames(17);
    EXPECT_TRUE(a->IsPlaying());
    Frames(1);  // 0.5 s: complete
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_EQ(Position(), Vec3(10, 0, 0));
    EXPECT_EQ(counter->count, 1);
    // Completion never kills it: it restarts any number of times.
    EXPECT_TRUE(a->tween().IsActive());
    a->Restart();
    EXPECT_EQ(Position(), Vec3(0, 0, 0));
    Frames(30);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(TweenAnimationTest, FromAppliesInAwakeAndRewindReturnsToIt) {
    auto* a = MakeAnimation(TweenAnimationType::Scale, 0.0f, 0.5f, false);
    a->endValueV3 = {0, 0, 0};
    // Turns the move around: the given value 0 becomes the start, and the scale the object had, 1,
    // becomes the end.
    a->isFrom = true;
    go->SetActive(true);
    EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0));
    a->Play();
    Frames(30);
    EXPECT_EQ(go->transform()->localScale(), Vec3(1, 1, 1));
    // Rewind goes back to the "from" value of 0, not to the scale the object had before Awake.
    a->Rewind();
    EXPECT_EQ(go->transform()->localScale(), Vec3(0, 0, 0));
    EXPECT_FALSE(a->IsPlaying());
}

// A toast's hide fade, rewound when the next toast starts, shows the text again at once.
TEST_F(TweenAnimationTest, RewindAfterAFinishedFadeRestoresTheStartAlpha) {
    auto* a = MakeAnimation(TweenAnimationType::Fade, 0.0f, 0.5f, false);
    auto* group = go->AddComponent<Group>();
    a->endValueFloat = 0.0f;
    go->SetActive(true);
    a->Restart();
    Frames(30);
    EXPECT_EQ(group->alpha, 0.0f);
    // Switching the object off and on again must neither lose the finished tween nor the start
    // value it read.
    go->SetActive(false);
    go->SetActive(true);
    a->Rewind();
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(TweenAnimationTest, PauseCompleteAndKill) {
    auto* a = MakeAnimation(TweenAnimationType::LocalMove, 0.0f, 1.0f, true);
    a->endValueV3 = {60, 0, 0};
    go->SetActive(true);
    Frames(15);
    a->Pause();
    // The speed is 60 units over 60 frames, one per frame, so x stays at 15 through the pause
    // instead of reaching 30.
    Frames(15);
    EXPECT_NEAR(Position().x, 15.0f, 1e-3f);
    // Complete jumps to the end even from a paused state, and the tween survives it; only Kill
    // ends it for good.
    a->Complete();
    EXPECT_EQ(Position(), Vec3(60, 0, 0));
    EXPECT_TRUE(a->tween().IsActive());
    a->Kill();
    EXPECT_FALSE(a->tween().IsActive());
    a->Restart();  // nothing to restart
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(TweenAnimationTest, DestroyingTheComponentKillsItsTween) {
    auto* a = MakeAnimation(TweenAnimationType::LocalMove, 0.0f, 1.0f, true);
    a->endValueV3 = {60, 0, 0};
    go->SetActive(true);
    // Takes its own handle first, so the check afterwards does not go through the destroyed
    // component.
    auto t = a->tween();
    engine::Destroy(a);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenAnimationTest, ClonesBuildTheirOwnTweensOnTheirOwnTargets) {
    GameObject* tmpl = GameObject::CreateTemplate("popup");
    GameObject* child = GameObject::Create("panel", tmpl->transform());
    for (const char* tag : {"Show", "Hide"}) {
        auto* a = tmpl->AddComponent<TweenAnimation>();
        a->id = tag;
        a->animationType = TweenAnimationType::LocalMove;
        // The target is a child inside the template, so cloning must point the copy's animation at
        // the copy's own child.
        a->target = child->transform();
        // Opposite end values tell the two animations apart: playing the wrong one would end at
        // -5.
        a->endValueV3 = {tag[0] == 'S' ? 5.0f : -5.0f, 0, 0};
        a->duration = 0.5f;
        // Both animations move the same panel, so neither may start by itself.
        a->autoPlay = false;
    }
    GameObject* copy = engine::Instantiate(tmpl);
    std::vector<TweenAnimation*> shows = TweenAnimation::Gather(*copy, "Show", false);
    ASSERT_EQ(shows.size(), 1u);
    shows[0]->Restart();
    Frames(30);
    Transform* copiedPanel = copy->transform()->GetChild(0);
    EXPECT_EQ(copiedPanel->localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(child->transform()->localPosition(), Vec3(0, 0, 0));  // the template is untouched
}

TEST_F(TweenAnimationTest, GatherMatchesIdsExactlyOnTheObjectOrTheWholeTree) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    auto tag = [](GameObject* o, const char* id) { o->AddComponent<TweenAnimation>()->id = id; };
    tag(root, "Show");
    tag(root, "show");
    tag(hidden, "Show");
    tag(hidden, "Hide");
    // The lower-case "show" on the root must not match, and the one on the child is outside a
    // search of the object alone.
    EXPECT_EQ(TweenAnimation::Gather(*root, "Show", false).size(), 1u);
    // The search of the whole tree also reaches the inactive child.
    EXPECT_EQ(TweenAnimation::Gather(*root, "Show", true).size(), 2u);
    EXPECT_EQ(TweenAnimation::Gather(*root, "Hide", false).size(), 0u);
}

}  // namespace

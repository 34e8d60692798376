// The show/hide state machine of a tween group: lengths, completion actions,
// repeated and interrupted motions, and which animations a group gathers.
#include "engine/tween/TweenAnimation.h"
#include "game/UI/Common/UITween.h"
#include "game/UI/Common/UITweenAll.h"
#include "tests/game/GameTestEnv.h"

namespace {

using Motion = UITween::E_UIMotionType;

// Drives tween groups built from bare game objects. A test puts scale animations labelled by id on
// an object, adds the group component after them, then calls Show or Hide. Results are read from
// the returned length, from the motion state and from local flags that the completion actions set.
// Those flags are polled once per frame, so an expected frame count is the motion's length at 60
// frames a second: 0.3 seconds is 18 frames.
class UITweenTest : public GameTestEnv {
  protected:
    engine::TweenAnimation* AddAnimation(engine::GameObject* go, const char* id, float delay,
                                         float duration) {
        auto* t = go->AddComponent<engine::TweenAnimation>();
        t->id = id;
        t->animationType = engine::TweenAnimationType::Scale;
        t->endValueV3 = {2.0f, 2.0f, 1.0f};
        t->delay = delay;
        t->duration = duration;
        // With autoplay off the animation waits for its group, so a frame count starts at Show or
        // Hide and not at creation.
        t->autoPlay = false;
        return t;
    }
    // Frames until the flag is set (checked after each frame); -1 if never.
    int FramesUntil(const bool& flag, int max = 200) {
        // The count starts at 1 because a frame runs before the first check; the result includes
        // the frame that set the flag. The flag comes by reference, since the action writes to the
        // caller's variable while the frames run.
        for (int i = 1; i <= max; ++i) {
            Frames(1);
            if (flag) return i;
        }
        return -1;
    }
};

// The latest end decides, not the longest duration. In the second case 0.5 + 0.3 = 0.8 beats 0.0 +
// 0.6, although its own duration is shorter. No animations give 0.
TEST_F(UITweenTest, TheLengthIsTheLongestDelayPlusDuration) {
    struct Case {
        std::vector<std::pair<float, float>> animations;
        float length;
    } cases[] = {
        {{{0.2f, 0.3f}, {0.0f, 0.6f}}, 0.6f},
        {{{0.5f, 0.3f}, {0.0f, 0.6f}}, 0.8f},
        {{}, 0.0f},
    };
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Group");
        for (auto [delay, duration] : c.animations) AddAnimation(go, "Show", delay, duration);
        auto* tween = go->AddComponent<UITween>();
        EXPECT_FLOAT_EQ(tween->GetShowDuration(), c.length);
        EXPECT_FLOAT_EQ(tween->Show(nullptr), c.length);
    }
}

TEST_F(UITweenTest, ASecondShowInARowDoesNothing) {
    auto* go = engine::GameObject::Create("Group");
    AddAnimation(go, "Show", 0.0f, 0.3f);
    auto* tween = go->AddComponent<UITween>();
    bool first = false, second = false;
    EXPECT_FLOAT_EQ(tween->Show([&] { first = true; }), 0.3f);
    // The zero returned here means nothing was started; the first motion keeps running with its
    // own action.
    EXPECT_FLOAT_EQ(tween->Show([&] { second = true; }), 0.0f);
    EXPECT_EQ(FramesUntil(first), 18) << "the first action comes when its length has passed";
    // Half a second more is longer than the whole motion, so a second action that had been kept
    // would have fired by now.
    Frames(30);
    EXPECT_FALSE(second) << "the second action is neither kept nor called";
    EXPECT_EQ(tween->UiMotionType(), Motion::Show) << "the state stays after the motion ended";
}

TEST_F(UITweenTest, HideDuringTheShowPausesItAndDropsItsAction) {
    auto* go = engine::GameObject::Create("Group");
    engine::TweenAnimation* show = AddAnimation(go, "Show", 0.0f, 0.5f);
    engine::TweenAnimation* hide = AddAnimation(go, "Hide", 0.0f, 0.25f);
    auto* tween = go->AddComponent<UITween>();
    bool shown = false, hidden = false;
    tween->Show([&] { shown = true; });
    // Five frames are about 0.08 of the 0.5 seconds, which leaves the show well under way when
    // Hide interrupts it.
    Frames(5);
    EXPECT_TRUE(tween->IsShowPlaying());
    EXPECT_FLOAT_EQ(tween->Hide([&] { hidden = true; }), 0.25f);
    EXPECT_FALSE(show->IsPlaying()) << "the show tweens are paused";
    EXPECT_TRUE(hide->IsPlaying());
    EXPECT_EQ(tween->UiMotionType(), Motion::Hide);
    EXPECT_EQ(FramesUntil(hidden), 15);
    // Left alone, the show would have ended 30 frames after its start. 5 + 15 + 60 frames go well
    // past that, so a surviving action would be noticed.
    Frames(60);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(tween->IsHidePlaying());
}

// With nothing to wait for, the action runs before Show returns and the state is back at None. If
// it stayed at Show, the guard against repeated shows would swallow the second call.
TEST_F(UITweenTest, AnEmptyGroupEndsAtOnceAndLeavesTheStateNone) {
    auto* tween = Make<UITween>("Group");
    int calls = 0;
    EXPECT_FLOAT_EQ(tween->Show([&] { ++calls; }), 0.0f);
    EXPECT_EQ(calls, 1) << "called during Show itself";
    EXPECT_EQ(tween->UiMotionType(), Motion::None);
    tween->Show([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "so the next Show runs again";
    EXPECT_FALSE(tween->IsShowPlaying());
    EXPECT_FALSE(tween->IsHidePlaying()) << "never gathered: not playing";
}

TEST_F(UITweenTest, NoneStateAndStopLetTheSameMotionPlayAgain) {
    auto* go = engine::GameObject::Create("Group");
    engine::TweenAnimation* show = AddAnimation(go, "Show", 0.0f, 0.3f);
    auto* tween = go->AddComponent<UITween>();
    tween->Show(nullptr);
    Frames(30);
    // The finished motion still leaves the state at Show, which would make the next Show return 0.
    // Clearing the state lets it play again; StopCurrentMotion below halts the animation as well
    // as clearing the state.
    tween->SetNoneState();
    EXPECT_FLOAT_EQ(tween->Show(nullptr), 0.3f);
    EXPECT_TRUE(show->IsPlaying());
    tween->StopCurrentMotion();
    EXPECT_FALSE(show->IsPlaying());
    EXPECT_EQ(tween->UiMotionType(), Motion::None);
}

TEST_F(UITweenTest, AMotionStartedFromTheCompletionKeepsItsOwnAction) {
    auto* go = engine::GameObject::Create("Group");
    AddAnimation(go, "Show", 0.0f, 0.1f);
    AddAnimation(go, "Hide", 0.0f, 0.1f);
    auto* tween = go->AddComponent<UITween>();
    bool hidden = false;
    // Hide stores its action while the show's action is still being called. The group must
    // therefore let go of the old action before calling it, or it would wipe the new one.
    tween->Show([&] { tween->Hide([&] { hidden = true; }); });
    EXPECT_EQ(FramesUntil(hidden), 12) << "6 frames of show, then 6 of hide";
}

TEST_F(UITweenTest, AllGathersTheWholeSubTreeInactiveOnesIncluded) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    AddAnimation(root, "Show", 0.0f, 0.2f);
    AddAnimation(child, "Show", 0.0f, 0.7f);
    // Were this one gathered, the length would be 5.0 and the count 3, instead of 0.7 and 2.
    AddAnimation(child, "show", 0.0f, 5.0f);  // ids are exact, case included
    child->SetActive(false);
    auto* own = root->AddComponent<UITween>();
    auto* allOnRoot = root->AddComponent<UITweenAll>();
    EXPECT_FLOAT_EQ(own->GetShowDuration(), 0.2f);
    EXPECT_FLOAT_EQ(allOnRoot->GetShowDuration(), 0.7f);
    EXPECT_EQ(allOnRoot->ShowAnimations()->size(), 2u);
}

}  // namespace

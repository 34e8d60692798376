/*
 * Builds tween sequences, moves them on with frames of exact length, and checks where the tweened
 * floats stand and in which order the callbacks ran. The fixture takes the step from the argument
 * of engine.Frame, so one call can cross several parts, callbacks or loops at once. Callbacks made
 * with Note append a text to the shared events list, which the tests compare as a whole. Sequences
 * are built before the first frame that is meant to move them, because a running sequence refuses
 * new parts. Expected values follow from linear easing: start + (end - start) * elapsed /
 * duration.
 */
#include <gtest/gtest.h>

#include "engine/TweenTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using tweentest::VariableStepTest;
using Strings = std::vector<std::string>;

namespace {

class TweenSequenceTest : public VariableStepTest {};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsPlaceTheParts) {
    float a = 0, b = 0, c = 0, d = 0;
    auto seq = Tween::NewSequence();
    seq.Append(Linear(a, 1.0f, 1.0f))          // 0 .. 1
        .Join(Linear(b, 1.0f, 0.5f))           // 0 .. 0.5
        .AppendInterval(0.5f)                  // end at 1.5
        .Append(Linear(c, 1.0f, 1.0f))         // 1.5 .. 2.5
        .Insert(0.25f, Linear(d, 1.0f, 0.5f))  // 0.25 .. 0.75
        .PrependInterval(0.5f);                // everything 0.5 s later
    // The parts end at 2.5 and the prepended interval moves that to 3.0. Inserting d does not
    // lengthen anything, since it ends at 0.75.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);

    // Time 1.0 is 0.5 on the timeline noted above, before the shift: a is half way, b has ended, d
    // is at (0.5 - 0.25) / 0.5 = 0.5, and c is still waiting for 1.5.
    engine.Frame(1.0);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_NEAR(d, 0.5f, 1e-5f);
    EXPECT_EQ(c, 0.0f);
    // Now at 2.5; c runs from 2.0 to 3.0 after the shift, so it is half way.
    engine.Frame(1.5);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    // At 3.5 the sequence is past its end and no longer active, as auto-kill was left on.
    engine.Frame(1.0);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweensReadStartValuesWhenReached) {
    float x = 0.0f;
    auto seq = Tween::NewSequence();
    // Both parts move the same x. The second reads its start as 1 when it is reached, giving 1 +
    // (3 - 1) * 0.5 = 2; a start of 0 read while building would give 1.5.
    seq.Append(Linear(x, 1.0f, 1.0f)).Append(Linear(x, 3.0f, 1.0f));
    engine.Frame(1.5);  // the second part starts from where the first ended
    EXPECT_NEAR(x, 2.0f, 1e-5f);
}

TEST_F(TweenSequenceTest, ABigStepRunsCrossedCallbacksInTimeOrder) {
    float x = 0.0f;
    std::vector<float> seen;
    auto seq = Tween::NewSequence();
    // The callbacks are inserted as 0.3, 0.1, 0.2, so the expected list holds only if they run by
    // time and not by insertion.
    seq.Append(Linear(x, 1.0f, 0.4f))
        .InsertCallback(0.3f, [&] { events.push_back("c@0.3"), seen.push_back(x); })
        .InsertCallback(0.1f, [&] { events.push_back("a@0.1"), seen.push_back(x); })
        .InsertCallback(0.2f, [&] { events.push_back("b@0.2"), seen.push_back(x); })
        .AppendCallback([&] { events.push_back("end"), seen.push_back(x); })
        .OnComplete(Note("complete"));
    engine.Frame(1.0);
    EXPECT_EQ(events, (Strings{"a@0.1", "b@0.2", "c@0.3", "end", "complete"}));
    // Each callback sees the nested tween at its own time.
    ASSERT_EQ(seen.size(), 4u);
    // The tween lasts 0.4 s, so at 0.1 s x is 0.1 / 0.4 = 0.25. Had the whole step been applied
    // first, each callback would see 1.
    EXPECT_NEAR(seen[0], 0.25f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.5f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.75f, 1e-5f);
    EXPECT_EQ(seen[3], 1.0f);
}

TEST_F(TweenSequenceTest, ABigStepRunsEveryCrossedLoopOfASequence) {
    auto seq = Tween::NewSequence();
    seq.AppendInterval(0.5f).AppendCallback(Note("tick")).SetLoops(3).OnStepComplete(Note("loop"));
    // Loops end at 0.5, 1.0 and 1.5. The first step reaches 1.2 and crosses two ends, the next
    // reaches 2.2 and crosses the last. The callback at a loop's end runs before that loop's
    // OnStepComplete.
    engine.Frame(1.2);
    EXPECT_EQ(events, (Strings{"tick", "loop", "tick", "loop"}));
    engine.Frame(1.0);
    EXPECT_EQ(events, (Strings{"tick", "loop", "tick", "loop", "tick", "loop"}));
}

TEST_F(TweenSequenceTest, RestartLoopsRewindNestedTweensToTheFirstStart) {
    float x = 0.0f;
    auto seq = Tween::NewSequence();
    // The second loop must begin from x = 0, the value before the first part ran. Starting from
    // the 5 left by the first loop would give 4 instead of 0.25 at the check.
    seq.Append(Linear(x, 1.0f, 1.0f)).Append(Linear(x, 5.0f, 1.0f)).SetLoops(2);
    engine.Frame(2.25);  // second loop, a quarter into the first part
    EXPECT_NEAR(x, 0.25f, 1e-5f);
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackwardsWithItsCallbacks) {
    float x = 0.0f;
    auto seq = Tween::NewSequence();
    seq.Append(Linear(x, 1.0f, 1.0f)).InsertCallback(0.5f, Note("half")).SetLoops(2, LoopType::Yoyo);
    // The second loop runs backwards from 1.0, so 1.25 shows the value of 0.75 and, after the next
    // step, 1.75 shows that of 0.25. The callback at 0.5 is crossed forwards at 0.5 and again
    // backwards at 1.5.
    engine.Frame(1.25);
    EXPECT_NEAR(x, 0.75f, 1e-5f);
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    EXPECT_EQ(events, (Strings{"half", "half"}));
}

TEST_F(TweenSequenceTest, ACallbackKillingItsSequenceStopsTheRestOfTheStep) {
    float x = 0.0f;
    // The callback captures this handle by reference, so the handle has to live as long as the
    // frames that may run it.
    Sequence seq = Tween::NewSequence();
    seq.Append(Linear(x, 1.0f, 1.0f))
        .InsertCallback(0.2f, [&] { events.push_back("kill"), seq.Kill(); })
        .InsertCallback(0.3f, Note("after"))
        .OnComplete(Note("complete"));
    engine.Frame(1.0);
    EXPECT_EQ(events, Strings{"kill"});
    EXPECT_NEAR(x, 0.2f, 1e-5f);  // brought to the callback's time, then left there
    engine.Frame(1.0);
    EXPECT_NEAR(x, 0.2f, 1e-5f);
}

TEST_F(TweenSequenceTest, ACallbackRestartingItsSequenceStartsOverNextFrame) {
    int runs = 0;
    auto seq = Tween::NewSequence();
    // Without SetAutoKill(false) the sequence would be killed on completing instead of staying
    // available for Restart.
    seq.AppendInterval(0.5f).AppendCallback(Note("tick")).SetAutoKill(false);
    seq.OnComplete([&] {
        if (++runs < 3) seq.Restart();
    });
    // Each frame is exactly one run long. The restart made in OnComplete adds no second tick to
    // the same frame, and the third completion does not restart.
    engine.Frame(0.5);
    engine.Frame(0.5);
    engine.Frame(0.5);
    EXPECT_EQ(events, (Strings{"tick", "tick", "tick"}));
    EXPECT_EQ(runs, 3);
}

TEST_F(TweenSequenceTest, CompletingFromItsOwnCallbackRunsEachCallbackOnce) {
    Sequence seq = Tween::NewSequence();
    seq.InsertCallback(0.1f, [&] { events.push_back("a"), seq.Complete(); })
        .InsertCallback(0.2f, Note("b"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .OnComplete(Note("complete"));
    // The step reaches only "a" at 0.1; Complete, called from inside it, runs the later callbacks.
    // "a" must not run again, although the sequence is completed while its callback is still in
    // progress.
    engine.Frame(0.15);
    EXPECT_EQ(events, (Strings{"a", "b", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, NestedSequencesKeepTimeOrderAcrossLevels) {
    auto inner = Tween::NewSequence();
    inner.AppendInterval(0.3f).InsertCallback(0.1f, Note("inner")).SetLoops(2);
    auto outer = Tween::NewSequence();
    outer.AppendInterval(0.5f)
        .InsertCallback(0.2f, Note("outer@0.2"))
        .Append(inner)
        .InsertCallback(1.0f, Note("outer@1.0"));
    // The inner sequence is appended at 0.5 and takes two loops of 0.3 s, so the end is 0.5 + 0.6
    // = 1.1.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.1f);
    engine.Frame(0.65);
    EXPECT_EQ(events, (Strings{"outer@0.2", "inner"}));
    engine.Frame(0.5);
    EXPECT_EQ(events, (Strings{"outer@0.2", "inner", "inner", "outer@1.0"}));
}

TEST_F(TweenSequenceTest, RewindPutsSharedValuesBackToTheFirstStart) {
    float x = 0.0f;
    auto seq = Tween::NewSequence();
    seq.Append(Linear(x, 1.0f, 1.0f)).Append(Linear(x, 5.0f, 1.0f)).SetAutoKill(false);
    engine.Frame(1.5);
    // At 1.5 x is 3. Rewinding has to end on the first part's start, 0, and not on 1, where the
    // second part began.
    seq.Rewind();
    EXPECT_EQ(x, 0.0f);
    seq.Play();
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

TEST_F(TweenSequenceTest, CallbacksKillingAndBuildingOtherTweensDuringTheStep) {
    float later = 0.0f, built = 0.0f, first = 0.0f;
    // Declared ahead of the callback that captures it by reference and assigned below; the
    // callback runs during Frame, when the handle is already set.
    engine::Tweener<float> victim;
    // Built before the victim, so it is advanced first and its OnComplete can kill the victim
    // within the same step.
    Linear(first, 1.0f, 0.5f).OnComplete([&] {
        victim.Kill();
        Linear(built, 1.0f, 1.0f);
    });
    victim = Linear(later, 1.0f, 1.0f).OnUpdate(Note("victim moved"));
    engine.Frame(0.5);
    EXPECT_EQ(later, 0.0f);  // killed before its turn in the same step
    EXPECT_EQ(built, 0.0f);  // built during the step: joins next frame
    EXPECT_TRUE(events.empty());
    engine.Frame(0.25);
    EXPECT_NEAR(built, 0.25f, 1e-5f);
    EXPECT_EQ(later, 0.0f);
}

TEST_F(TweenSequenceTest, ADeadNestedTargetIsSkippedAndTheSequenceGoesOn) {
    auto* gone = engine::GameObject::Create("gone");
    auto* kept = engine::GameObject::Create("kept");
    auto seq = Tween::NewSequence();
    seq.Append(engine::TweenMoveX(gone->transform(), 5.0f, 1.0f))
        .Append(engine::TweenMoveX(kept->transform(), 5.0f, 1.0f).SetEase(engine::Ease::Linear))
        .OnComplete(Note("complete"));
    engine.Frame(0.5);
    engine::Destroy(gone);
    // At 1.5 the dead part has still taken up its full second, so the kept object is half way
    // through its own: 2.5 of 5.
    engine.Frame(1.0);
    EXPECT_NEAR(kept->transform()->position().x, 2.5f, 1e-4f);
    engine.Frame(1.0);
    EXPECT_EQ(events, Strings{"complete"});
    EXPECT_FLOAT_EQ(kept->transform()->position().x, 5.0f);
}

TEST_F(TweenSequenceTest, PartsAreRefusedOnceTheSequenceRuns) {
    float x = 0.0f, y = 0.0f;
    auto seq = Tween::NewSequence();
    seq.Append(Linear(x, 1.0f, 1.0f));
    engine.Frame(0.1);
    engine::LogCapture log;
    auto late = Linear(y, 1.0f, 1.0f);
    seq.Append(late).AppendCallback(Note("late"));
    // One line for the refused Append and one for the refused AppendCallback.
    EXPECT_EQ(log.Count("sequence takes new parts"), 2);
    EXPECT_FALSE(late.IsActive());  // not left running on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
}

TEST_F(TweenSequenceTest, NestedTweensAreControlledThroughTheirSequence) {
    float x = 0.0f;
    auto part = Linear(x, 1.0f, 1.0f);
    auto seq = Tween::NewSequence();
    seq.Append(part);
    engine::LogCapture log;
    // A tween inside a sequence refuses direct control: Kill logs a line and changes nothing.
    // Killing the sequence below does end the part.
    part.Kill();
    EXPECT_TRUE(part.IsActive());
    EXPECT_EQ(log.Count("control the sequence"), 1);
    engine.Frame(0.5);
    EXPECT_TRUE(part.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(part.IsActive());
}

TEST_F(TweenSequenceTest, AnEndlessPartKeepsTheSequenceRunning) {
    float bob = 0.0f, x = 0.0f;
    auto seq = Tween::NewSequence();
    seq.Append(Linear(x, 1.0f, 0.5f)).Append(Linear(bob, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo));
    // Each bob loop lasts 0.5 s, so 0.75 is 0.25 into the backward loop, which is half way down
    // again.
    engine.Frame(1.25);  // 0.75 into the bob: on its way back
    EXPECT_NEAR(bob, 0.5f, 1e-5f);
    engine.Frame(100.0);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(TweenSequenceTest, AnEmptyTimerRunsItsCallbackInTheNextFrame) {
    auto seq = Tween::NewSequence();
    seq.AppendInterval(0.0f).AppendCallback(Note("done"));
    EXPECT_TRUE(events.empty());
    // A frame of zero length is enough to run the callback, but building the sequence is not.
    engine.Frame(0.0);
    EXPECT_EQ(events, Strings{"done"});
}

}  // namespace

/*
 * Checks the playback rules of a single tween: loops, killing, restarting, rewinding, jumping,
 * start values and errors. Each test ties a tween to a local float, advances the engine by chosen
 * amounts of time and compares the float with the value that linear progress gives. Callbacks
 * count or note names in order, which shows which of them ran. Unless auto-kill is turned off,
 * completing a tween also kills it, so a handle kept past that point reports itself inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/TweenTestSupport.h"
#include "engine/tween/Tween.h"

using engine::LoopType;
using engine::Tween;
using tweentest::VariableStepTest;
using Strings = std::vector<std::string>;

namespace {

class TweenControlTest : public VariableStepTest {};

TEST_F(TweenControlTest, RestartLoopsJumpBackAndCountEachLoop) {
    float x = 0.0f;
    int steps = 0, completes = 0;
    Linear(x, 1.0f, 1.0f).SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    // Time is now 1.25 s, a quarter into the second loop, so the value has jumped back and climbed
    // to 0.25.
    engine.Frame(0.75);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    EXPECT_EQ(steps, 1);
    // The time left over beyond the second loop is dropped: the value rests at 1, with one step
    // per loop and a single completion.
    engine.Frame(1.0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenControlTest, YoyoLoopsPlayEverySecondLoopBackwards) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
    // A quarter into the second loop, which runs from 1 to 0, so the value is 1 - 0.25 = 0.75.
    engine.Frame(1.25);
    EXPECT_NEAR(x, 0.75f, 1e-5f);
    engine.Frame(0.75);
    EXPECT_NEAR(x, 0.0f, 1e-5f);  // end of the backward loop
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    engine.Frame(5.0);
    EXPECT_EQ(x, 1.0f);  // an odd number of loops rests at the end
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, YoyoWithAnEaseRunsTheEaseBackwards) {
    float x = 0.0f;
    engine::Tween::ToFloat([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(2, LoopType::Yoyo);
    // The backward loop retraces the curve: at 0.25 s into it, progress is 0.75 and the value is
    // 0.75 squared, 0.5625. Easing the way back afresh would give 1 - 0.0625 = 0.9375.
    engine.Frame(1.25);
    EXPECT_NEAR(x, 0.75f * 0.75f, 1e-5f);
}

TEST_F(TweenControlTest, IncrementalLoopsAddTheChangeEachLoop) {
    float x = 0.0f;
    Linear(x, 1.0f, 1.0f).SetLoops(3, LoopType::Incremental);
    // Each loop starts where the one before ended, so halfway through the third the value is 2 +
    // 0.5.
    engine.Frame(2.5);
    EXPECT_NEAR(x, 2.5f, 1e-5f);
    engine.Frame(1.0);
    EXPECT_NEAR(x, 3.0f, 1e-5f);
}

TEST_F(TweenControlTest, EndlessLoopsNeverComplete) {
    float x = 0.0f;
    int steps = 0;
    bool completed = false;
    auto t = Linear(x, 1.0f, 1.0f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    // One long frame crosses ten loop ends, and each of them must still be reported.
    engine.Frame(10.25);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(t.IsPlaying());
    // Asking for completion makes no difference to an endless tween: it dies without its
    // completion callback.
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenControlTest, KillWithoutCompleteLeavesTheValueWhereItIs) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill"));
    engine.Frame(0.5);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    // Another second for the killed tween, which must not move the value from 0.5.
    engine.Frame(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_EQ(events, Strings{"kill"});
    t.Kill();  // a dead handle is harmless
    t.Restart();
    EXPECT_EQ(events, Strings{"kill"});
}

TEST_F(TweenControlTest, KillWithCompleteJumpsToTheEndFirst) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetLoops(2).OnComplete(Note("complete")).OnKill(Note("kill"));
    engine.Frame(0.5);
    // The jump goes to the end of the last loop, and completion is reported before the kill.
    t.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (Strings{"complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, AutoKillOffKeepsACompletedTweenForRestart) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetDelay(0.5f).SetAutoKill(false);
    // Long enough for the 0.5 s delay and the 1 s run together.
    engine.Frame(2.0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();  // nothing once complete
    EXPECT_FALSE(t.IsPlaying());

    t.Restart();  // back to the start value it read, delay included
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    engine.Frame(0.25);
    EXPECT_EQ(x, 0.0f);
    // 0.75 s since the restart, less the 0.5 s delay, leaves 0.25 s of movement.
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    t.Restart(false);  // without the delay
    engine.Frame(0.25);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
}

TEST_F(TweenControlTest, RewindGoesBackToTheStartAndWaits) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).OnComplete(Note("complete"));
    engine.Frame(0.5);
    t.Rewind();
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    engine.Frame(1.0);
    EXPECT_EQ(x, 0.0f);
    // Play picks up from the start, so the second spent waiting does not count; the tween is never
    // completed and no event is noted.
    t.Play();
    engine.Frame(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControlTest, RewindOfATweenThatNeverStartedWritesNothing) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetDelay(1.0f);
    engine.Frame(0.5);
    // The delay is not over, so no start value has been read yet and Rewind has nothing to write
    // back.
    x = 7.0f;
    t.Rewind();
    EXPECT_EQ(x, 7.0f);
}

TEST_F(TweenControlTest, FromValuesApplyWhenBuilt) {
    float x = 5.0f;
    // From() swaps the ends: the tween starts at the given 1 and finishes at the 5 that x held.
    Linear(x, 1.0f, 1.0f).From();
    EXPECT_EQ(x, 1.0f);  // before any frame
    engine.Frame(0.5);
    EXPECT_NEAR(x, 3.0f, 1e-5f);
    engine.Frame(0.5);
    EXPECT_EQ(x, 5.0f);

    float y = 0.0f;
    // With an explicit start the given end stays the end, so it runs from 3 to 1 and passes 2
    // halfway.
    Linear(y, 1.0f, 1.0f).From(3.0f);
    EXPECT_EQ(y, 3.0f);
    engine.Frame(0.5);
    EXPECT_NEAR(y, 2.0f, 1e-5f);

    float z = 10.0f;
    Linear(z, 2.0f, 1.0f).From(true);  // relative: from 12 back to 10
    EXPECT_EQ(z, 12.0f);
}

TEST_F(TweenControlTest, RelativeEndIsAnOffsetFromTheStartValue) {
    float x = 4.0f;
    Linear(x, 1.0f, 1.0f).SetRelative().SetDelay(0.5f);
    x = 6.0f;  // the start is read after the delay
    // Starting from the 6 read late, the offset of 1 gives 7; a start read when the tween was
    // built would give 5.
    engine.Frame(2.0);
    EXPECT_EQ(x, 7.0f);
}

TEST_F(TweenControlTest, GotoJumpsSilently) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start")).OnComplete(Note("complete"));
    // The position leaves out the delay, and the tween stays paused unless the second argument
    // asks it to play.
    t.Goto(0.25f);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(0.75f, true);
    engine.Frame(0.125);
    EXPECT_NEAR(x, 0.875f, 1e-5f);
    // A position beyond the end is held to the end and counts as complete, still without any
    // callback.
    t.Goto(5.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenControlTest, ElapsedAndDurationLeaveTheDelayOut) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 2.0f).SetDelay(1.0f).SetLoops(3);
    EXPECT_FLOAT_EQ(t.Duration(), 6.0f);
    EXPECT_FLOAT_EQ(t.Duration(false), 2.0f);
    EXPECT_FLOAT_EQ(t.Delay(), 1.0f);
    // 4.5 s less the 1 s delay is 3.5 s in all: one full loop of 2 s and 1.5 s of the next.
    engine.Frame(4.5);
    EXPECT_NEAR(t.Elapsed(), 3.5f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(false), 1.5f, 1e-5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenControlTest, TimelineSettingsAreRefusedOnceStarted) {
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f);
    engine.Frame(0.5);
    engine::LogCapture log;
    // Each refused setter logs its own message, hence two, and the chain still goes on through the
    // returned handle.
    t.SetDelay(3.0f).SetLoops(4);
    EXPECT_FLOAT_EQ(t.Delay(), 0.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    EXPECT_EQ(log.Count("is ignored"), 2);
}

TEST_F(TweenControlTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    float x = 0.0f;
    engine::LogCapture log;
    Linear(x, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    engine.Frame(0.5);
    // The callback throws again on the second frame, which proves that the tween kept both its
    // callback and its progress.
    engine.Frame(0.25);
    EXPECT_NEAR(x, 0.75f, 1e-5f);
    EXPECT_EQ(log.Count("boom"), 2);
}

TEST_F(TweenControlTest, ASetterThatThrowsKillsOnlyItsTween) {
    float x = 0.0f;
    engine::LogCapture log;
    auto bad =
        Tween::ToFloat([] { return 0.0f; }, [](float) { throw std::runtime_error("no target"); }, 1.0f, 1.0f);
    // A second, healthy tween in the same frame shows that the failure does not stop the others.
    Linear(x, 1.0f, 1.0f);
    engine.Frame(0.5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_TRUE(log.Contains("no target"));
}

}  // namespace

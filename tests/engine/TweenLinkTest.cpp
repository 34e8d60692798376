/*
 * Checks how long tweens live in relation to the objects and the engine around them. A tween can
 * be linked to an object, whose destruction ends it silently, while a callback can be bound to a
 * receiver, whose destruction only skips that callback. The tests destroy owners between frames
 * and in the middle of one, then look at the handle, the value and the noted events. The last two
 * cover an engine that goes away and the case of no engine at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/TweenTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using engine::GameObject;
using engine::Tween;
using tweentest::Hook;
using tweentest::VariableStepTest;
using Strings = std::vector<std::string>;

namespace {

class TweenLinkTest : public VariableStepTest {};

// A receiver for weak callbacks.
class Listener : public engine::Behaviour {
  public:
    // Counts calls per receiver, so a skipped callback shows up as a missing count.
    int calls = 0;
    void Call() { ++calls; }
};

TEST_F(TweenLinkTest, DestroyingTheLinkKillsTheTweenAtOnceUncompleted) {
    auto* owner = GameObject::Create("owner");
    float x = 0.0f;
    auto t = Linear(x, 1.0f, 1.0f).SetLink(owner).OnComplete(Note("complete")).OnKill(Note("kill"));
    engine.Frame(0.5);
    engine::Destroy(owner);
    EXPECT_FALSE(t.IsActive());  // before the frame end frees the object
    engine.Frame(1.0);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    // Not even the kill callback runs when the link dies, unlike after an explicit Kill().
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenLinkTest, ATransformTweenIsLinkedToItsTransform) {
    auto* go = GameObject::Create("mover");
    // No SetLink here: the factory links the tween itself, and destroying the object takes its
    // transform along.
    auto t = engine::TweenMoveX(go->transform(), 10.0f, 1.0f);
    engine.Frame(0.5);
    engine::Destroy(go);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLinkTest, DeactivatingTheLinkDoesNothing) {
    auto* go = GameObject::Create("mover");
    auto t = engine::TweenMoveX(go->transform(), 10.0f, 1.0f).SetEase(engine::Ease::Linear);
    engine.Frame(0.25);
    go->SetActive(false);
    // Half of the one-second move is done by now, 5 of 10 units, although the object was inactive
    // for the second quarter.
    engine.Frame(0.25);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(go->transform()->position().x, 5.0f, 1e-4f);
}

TEST_F(TweenLinkTest, NoCallbackRunsAfterTheLinkDies) {
    auto* owner = GameObject::Create("owner");
    auto seq = Tween::NewSequence(owner);
    // The callback runs later, from inside the sequence, so it holds a Ref and asks it for the
    // object at that moment.
    engine::Ref<GameObject> ref(owner);
    seq.InsertCallback(0.1f, [this, ref] { events.push_back("destroy"), engine::Destroy(ref.Get()); })
        .InsertCallback(0.2f, Note("after"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // One frame covers both callbacks and the end, so the sequence has to stop in the middle of
    // its own update once the first callback destroys the owner.
    engine.Frame(1.0);
    EXPECT_EQ(events, Strings{"destroy"});
}

TEST_F(TweenLinkTest, ReceiverBoundCallbacksSkipADeadReceiver) {
    auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
    auto* other = GameObject::Create("other")->AddComponent<Listener>();
    auto seq = Tween::NewSequence();
    seq.InsertCallback(0.1f, listener, &Listener::Call)
        .InsertCallback(0.2f, other, [](Listener& l) { l.Call(); })
        .InsertCallback(0.3f, listener, &Listener::Call)
        .OnComplete(Note("complete"));
    // Stops between the first callback and the second, so the listener can be destroyed with one
    // of its calls still to come.
    engine.Frame(0.15);
    EXPECT_EQ(listener->calls, 1);
    engine::Destroy(listener->gameObject());
    // The call at 0.3 s is skipped, and the one at 0.2 s on the other receiver still runs. The
    // listener's count is not read again, because the object has been destroyed.
    engine.Frame(1.0);
    EXPECT_EQ(other->calls, 1);
    EXPECT_EQ(events, Strings{"complete"});  // the sequence itself is not linked to the listener
}

TEST_F(TweenLinkTest, KillLinkedKillsTheTweensOfOneObject) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto ta = engine::TweenScale(a->transform(), 2.0f, 1.0f);
    auto tb = engine::TweenScale(b->transform(), 2.0f, 1.0f);
    // Takes the transform, since that is what the scale tweens are linked to.
    Tween::KillLinked(a->transform());
    EXPECT_FALSE(ta.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenLinkTest, AFreshEngineStartsWithNoTweens) {
    // Declared outside the block so that the handle outlives the engine its tween belongs to.
    engine::Tween kept;
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    {
        engine::Engine inner;
        float x = 0.0f;
        kept = Linear(x, 1.0f, 1.0f).OnComplete([token] { (void)token; });
        // The copy in the callback is now the only owner, so the weak pointer expires exactly when
        // the callback is freed.
        token.reset();
        EXPECT_EQ(Tween::ActiveCount(), 1);
        inner.Frame();
    }
    // The inner Engine's tweens, and what their callbacks held, went with it.
    EXPECT_TRUE(watch.expired());
    // The handle must notice that its engine is gone and report an inactive tween.
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// A plain TEST without a fixture, so no engine exists when the tween is requested.
TEST(TweenWithoutEngineTest, FactoriesReturnEmptyHandles) {
    engine::LogCapture log;
    float x = 0.0f;
    auto t = Tween::ToFloat([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(t.IsActive());
    // The empty handle accepts the usual calls and ignores them, so callers need not check it
    // first.
    t.Kill();
    t.Restart();
    EXPECT_TRUE(log.Contains("no Engine"));
}

}  // namespace

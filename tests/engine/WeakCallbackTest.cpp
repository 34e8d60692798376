/*
 * Checks callbacks that hold their receiver weakly, and the event built on them. BindWeak pairs a
 * component with a method; calling the result reports whether the receiver was still alive, and
 * its key identifies the pair. WeakEvent relies on that key to refuse duplicates and to remove
 * listeners. The tests destroy receivers between calls and expect the calls to do nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/WeakCallback.h"

using engine::BindWeak;
using engine::GameObject;

namespace {

class Listener : public engine::Behaviour {
  public:
    int total = 0;
    void Add(int n) { total += n; }
    void Other(int n) { total -= n; }
    // Binds the same pair afresh just to get an equal key, so no callback has to be stored. The
    // event pointer must be set before this runs.
    void RemoveSelf(int) { event->RemoveListener(BindWeak(this, &Listener::RemoveSelf).key()); }
    engine::WeakEvent<int>* event = nullptr;
};

class WeakCallbackTest : public coretest::EngineTest {
  protected:
    // Each listener gets its own GameObject, so destroying one leaves the others alive.
    Listener* NewListener() { return GameObject::Create("l")->AddComponent<Listener>(); }
};

TEST_F(WeakCallbackTest, DeadReceiverIsSkippedEvenThroughStdFunction) {
    auto* l = NewListener();
    auto cb = BindWeak(l, &Listener::Add);
    std::function<void(int)> f = cb;
    EXPECT_TRUE(cb(2));
    f(3);
    EXPECT_EQ(l->total, 5);
    engine::Destroy(l->gameObject());
    // Refused right after Destroy, before a frame has passed.
    EXPECT_FALSE(cb(1));
    f(1);  // nothing happens
    Frames(1);
    EXPECT_FALSE(cb(1));  // after the memory is gone too
    f(1);
}

TEST_F(WeakCallbackTest, IdentityIsReceiverAndOperation) {
    auto* a = NewListener();
    auto* b = NewListener();
    EXPECT_TRUE(BindWeak(a, &Listener::Add).key() == BindWeak(a, &Listener::Add).key());
    EXPECT_FALSE(BindWeak(a, &Listener::Add).key() == BindWeak(a, &Listener::Other).key());
    EXPECT_FALSE(BindWeak(a, &Listener::Add).key() == BindWeak(b, &Listener::Add).key());
    // One lambda object is bound twice below, and both bindings must have equal keys.
    auto lambda = [](Listener& l, int n) { l.total += 10 * n; };
    auto bound = engine::WeakCallback<int>::Bind(a, lambda);
    EXPECT_TRUE(bound.key() == engine::WeakCallback<int>::Bind(a, lambda).key());
    bound(1);
    EXPECT_EQ(a->total, 10);
}

TEST_F(WeakCallbackTest, EventSkipsDuplicatesDeadReceiversAndRemovalDuringInvoke) {
    engine::WeakEvent<int> event;
    auto* a = NewListener();
    auto* b = NewListener();
    auto* remover = NewListener();
    remover->event = &event;
    event.AddListener(BindWeak(a, &Listener::Add));
    event.AddListener(BindWeak(a, &Listener::Add));  // same handler: once
    event.AddListener(BindWeak(remover, &Listener::RemoveSelf));
    event.AddListener(BindWeak(b, &Listener::Add));
    event.Invoke(1);  // the removal does not skip b
    EXPECT_EQ(a->total, 1);
    EXPECT_EQ(b->total, 1);
    // a counts once despite being added twice and the remover has gone, which leaves a and b.
    EXPECT_EQ(event.size(), 2u);
    engine::Destroy(a->gameObject());
    event.Invoke(1);
    EXPECT_EQ(b->total, 2);
    EXPECT_EQ(event.size(), 1u);  // the dead one is dropped
}

}  // namespace

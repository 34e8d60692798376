/*
 * Destroying takes two stages: Destroy marks an object with its children and components, so Refs
 * to them read null at once, while the lifecycle calls and the freeing wait for the frame end.
 * DestroyImmediate makes the calls at once and leaves only the freeing for later. The tests mark
 * something, run Frames(1) and compare the shared event list, where both the order and the number
 * of calls matter. Raw pointers to destroyed things are used only before that frame; after it,
 * only Refs are asked.
 */
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using coretest::Events;
using coretest::EventsOf;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

namespace {

class DestroyTest : public coretest::EngineTest {
  protected:
    // Derived destructors run first, so stderr is back on before the base class tears down the
    // engine.
    DestroyTest() { engine::Log::SetStderrEnabled(false); }
    ~DestroyTest() override { engine::Log::SetStderrEnabled(true); }
};

// Shares no base with Component, so reaching it from a Ref<Component> takes a cast based on the
// object's real type.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};
class Greeter : public engine::Behaviour, public IGreeter {
  public:
    int Greet() override { return 7; }
};

// Destroys another object from its Update.
class Killer : public Recorder {
  public:
    // A Ref, so an Update that runs after the victim is freed reads null and not a dangling
    // pointer.
    Ref<GameObject> victim;

  protected:
    void Update() override {
        Recorder::Update();
        engine::Destroy(victim.Get());
    }
};

// Destroys another object from its OnDestroy.
class ChainKiller : public Recorder {
  public:
    Ref<GameObject> next;

  protected:
    void OnDestroy() override {
        Recorder::OnDestroy();
        // When the owner goes at the frame end, this marks another object while that pass is still
        // at work.
        engine::Destroy(next.Get());
    }
};

TEST_F(DestroyTest, RefsOfTheWholeSubTreeReadNullAtOnceAndMemoryGoesAtTheFrameEnd) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    Ref<GameObject> parentRef = parent->gameObject();
    Ref<Recorder> childRef = child;
    Ref<engine::Transform> childTransform = child->transform();
    size_t before = engine.world().objectCount();

    engine::Destroy(parent->gameObject());
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childTransform);
    EXPECT_TRUE(child->isDestroyed());  // memory still there
    EXPECT_EQ(engine.world().objectCount(), before);
    EXPECT_EQ(engine::FindFirstActive<Recorder>(), nullptr);  // queries skip it

    Frames(1);
    // Two fewer for the two GameObjects; their transforms and recorders are not counted
    // separately.
    EXPECT_EQ(engine.world().objectCount(), before - 2);
    EXPECT_EQ(childRef.Get(), nullptr);  // safe after the memory is gone
    // OnDisable reaches the whole sub-tree, parent first, before any OnDestroy. There is no Start
    // or Update, though a frame ran, because both were marked before their first frame.
    EXPECT_EQ(Events(), (Strings{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.OnDisable",
                                 "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(DestroyTest, ImmediateRunsCallsAndLeavesTheHierarchyNow) {
    auto* parent = Make("p");
    auto* child = Make("c", parent->transform());
    Events().clear();
    engine::DestroyImmediate(child->gameObject());
    EXPECT_EQ(Events(), (Strings{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(parent->transform()->childCount(), 0);
    Frames(1);  // freed here, no second call
    // The child's two calls from before, plus Start, Update and LateUpdate of the parent in its
    // first frame.
    EXPECT_EQ(Events().size(), 2u + 3u);
}

TEST_F(DestroyTest, DestroyedDuringUpdateGetsNoUpdateOfItsOwn) {
    // Creation order matters: the killer is made first and updates first, so the victim is marked
    // before its own turn comes.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    auto* victim = Make("victim");
    killer->victim = victim->gameObject();
    Frames(1);
    EXPECT_EQ(EventsOf("Update"), (Strings{"killer.Update"}));
    EXPECT_EQ(EventsOf("OnDestroy"), (Strings{"victim.OnDestroy"}));
}

TEST_F(DestroyTest, CallsOnlyWhereTheMatchingCallRan) {
    auto* go = GameObject::Create("never");
    // Has to come before AddComponent, since a component added to an active object is awoken.
    go->SetActive(false);
    go->AddComponent<Recorder>();  // never awoken
    auto* off = Make("off");
    off->SetEnabled(false);  // awoken, not enabled
    Events().clear();
    engine::Destroy(go);
    engine::Destroy(off->gameObject());
    Frames(1);
    // The first object is owed nothing, as its recorder never awoke. The second had its OnDisable
    // at SetEnabled(false), before the list was cleared, so only OnDestroy remains.
    EXPECT_EQ(Events(), (Strings{"off.OnDestroy"}));
}

TEST_F(DestroyTest, CallsOnDestroyedThingsDoNothing) {
    auto* r = Make("a");
    GameObject* go = r->gameObject();
    engine::Destroy(go);
    Events().clear();
    go->SetActive(false);
    r->SetEnabled(false);
    // SetActive(false) was ignored on the marked object, so the flag keeps the value it had at
    // creation.
    EXPECT_TRUE(go->activeSelf());
    auto* added = go->AddComponent<Recorder>();  // born destroyed, no calls
    EXPECT_TRUE(added->isDestroyed());
    auto* child = GameObject::Create("late", go->transform());
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_TRUE(Events().empty());
    Frames(1);
    // OnDisable comes once, from the frame end, despite the SetActive and SetEnabled calls above,
    // and the recorder added late gets no calls even now.
    EXPECT_EQ(Events(), (Strings{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(DestroyTest, DestroysMarkedDuringTheFrameEndRunInTheSameFrameEnd) {
    auto* first = GameObject::Create("first")->AddComponent<ChainKiller>();
    auto* second = Make("second");
    first->next = second->gameObject();
    // Gets the Start calls and a first Update out of the way, so the list cleared next holds only
    // what the destroy causes.
    Frames(1);
    Events().clear();
    engine::Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(EventsOf("OnDestroy"), (Strings{"first.OnDestroy", "second.OnDestroy"}));
    EXPECT_EQ(EventsOf("Update"), (Strings{"second.Update"}));  // marked only at the frame end
}

TEST_F(DestroyTest, ComponentOnItsOwnLeavesItsObject) {
    auto* go = GameObject::Create("x");
    auto* a = go->AddComponent<Recorder>();
    auto* b = go->AddComponent<Greeter>();
    engine::Destroy(a);
    // Lookups skip a marked component at once, before the frame end takes it off the object.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Greeter>(), b);
    Frames(1);
    EXPECT_EQ(go->components().size(), 2u);  // Transform and Greeter
    EXPECT_FALSE(go->isDestroyed());
}

TEST_F(DestroyTest, TemplatesAndTransformsAreRefused) {
    engine::LogCapture log;
    auto* tmpl = GameObject::CreateTemplate("tmpl");
    engine::Destroy(tmpl);
    auto* go = GameObject::Create("x");
    // Refused as a whole: the transform stays, and the object that owns it is not destroyed in its
    // place.
    engine::Destroy(go->transform());
    EXPECT_FALSE(tmpl->isDestroyed());
    EXPECT_FALSE(go->isDestroyed());
    EXPECT_TRUE(log.Contains("templates live for the run"));
    EXPECT_TRUE(log.Contains("cannot be destroyed on its own"));
}

TEST_F(DestroyTest, RefIdentityCastsAndInterfaces) {
    auto* go = GameObject::Create("x");
    auto* g = go->AddComponent<Greeter>();
    Ref<engine::Component> asComponent = g;
    Ref<Greeter> asGreeter = g;
    // Refs of different types compare by the object they refer to, not by their declared type.
    EXPECT_TRUE(asComponent == asGreeter);
    EXPECT_EQ(asComponent.Get<IGreeter>()->Greet(), 7);
    EXPECT_EQ(engine::RefCast<Greeter>(asComponent).Get(), g);
    // A cast to a type the object does not have gives a Ref that reads false.
    EXPECT_FALSE(engine::RefCast<Recorder>(asComponent));
    EXPECT_NE(go->instanceId(), g->instanceId());
    EXPECT_TRUE(Ref<GameObject>().isEmpty());

    engine::DestroyImmediate(go);
    EXPECT_EQ(asComponent.Get<IGreeter>(), nullptr);
    // Empty means that the Ref was never given a target; one whose target is destroyed reads null
    // but is not empty.
    EXPECT_FALSE(asComponent.isEmpty());
    Frames(1);
    // The freed slot is reused with a new generation: the old handle stays dead.
    auto* other = GameObject::Create("y")->AddComponent<Greeter>();
    EXPECT_EQ(asGreeter.Get(), nullptr);
    EXPECT_TRUE(Ref<Greeter>(other));
}

}  // namespace

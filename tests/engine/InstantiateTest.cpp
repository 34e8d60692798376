/*
 * Checks what a clone takes over from its source: listed fields are copied, references into the
 * source's own tree are redirected to the matching parts of the copy, and other references stay as
 * they are. Templates serve as sources that get no lifecycle calls and that queries do not find. A
 * copy is complete, with its fields remapped and its parent set, before its first Awake, and the
 * shared event list shows which calls follow.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/Find.h"
#include "engine/core/Instantiate.h"
#include "engine/core/WeakCallback.h"
#include "engine/scene/SceneManagement.h"

using coretest::Events;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

namespace {

class InstantiateTest : public coretest::EngineTest {};

// Holds a reference inside a struct inside a vector, so remapping has to descend through Fields of
// the nested type as well.
struct Slot {
    Ref<GameObject> icon;
    int count = 0;
    void Fields(engine::FieldVisitor& v) {
        v.Field("icon", icon);
        v.Field("count", count);
    }
};

// Carries references in several shapes (single, vector, vector of structs, map values, event
// receiver) so that one clone exercises the remapping of each of them.
class Panel : public Recorder {
  public:
    // Editor fields.
    int gold = 0;
    Ref<Panel> self;
    Ref<engine::Transform> outside;
    std::vector<Ref<GameObject>> items;
    std::vector<Slot> slots;
    std::map<std::string, Ref<engine::Component>> byName;
    engine::WeakEvent<int> onPick;
    // Runtime state, not listed.
    int opened = 0;
    // What Awake saw.
    bool awakeSawCopiedFields = false;
    engine::Transform* awakeParent = nullptr;

    // This list decides what a clone receives. A member that is not visited here, such as opened,
    // is neither copied nor remapped.
    void Fields(engine::FieldVisitor& v) override {
        v.Field("gold", gold);
        v.Field("self", self);
        v.Field("outside", outside);
        v.Field("items", items);
        v.Field("slots", slots);
        v.Field("byName", byName);
        v.Field("onPick", onPick);
    }
    void Pick(int n) { picked += n; }
    int picked = 0;

  protected:
    void Awake() override {
        Recorder::Awake();
        // self can equal this only if the reference was remapped before Awake; otherwise it would
        // still point at the source. 42 is the value the tests give the source.
        awakeSawCopiedFields = gold == 42 && self.Get() == this;
        awakeParent = transform()->parent();
    }
};

TEST_F(InstantiateTest, RefsIntoTheSourceAreRemappedAndOthersKept) {
    auto* world = GameObject::Create("world");
    auto* src = GameObject::Create("panel")->AddComponent<Panel>();
    auto* icon = GameObject::Create("icon", src->transform());
    auto* deep = GameObject::Create("deep", icon->transform());
    src->gold = 42;
    src->self = src;
    src->outside = world->transform();
    // icon lies inside the cloned tree and world outside it, so one vector has to come out with
    // one entry remapped and one kept.
    src->items = {icon, world};
    src->slots = {Slot{deep, 3}, Slot{world, 4}};
    src->byName["deep"] = deep->transform();
    src->onPick.AddListener(engine::BindWeak(src, &Panel::Pick));
    src->opened = 9;

    auto* copy = engine::Instantiate(src);
    ASSERT_NE(copy, src);
    GameObject* cgo = copy->gameObject();
    GameObject* cicon = cgo->transform()->GetChild(0)->gameObject();
    GameObject* cdeep = cicon->transform()->GetChild(0)->gameObject();
    // Only the top object's name gets the suffix; children keep theirs.
    EXPECT_EQ(cgo->name, "panel(Clone)");
    EXPECT_EQ(cicon->name, "icon");
    EXPECT_EQ(copy->gold, 42);
    EXPECT_EQ(copy->opened, 0);  // runtime state stays as constructed
    EXPECT_EQ(copy->self.Get(), copy);
    EXPECT_EQ(copy->outside.Get(), world->transform());
    EXPECT_EQ(copy->items[0].Get(), cicon);
    EXPECT_EQ(copy->items[1].Get(), world);
    EXPECT_EQ(copy->slots[0].icon.Get(), cdeep);
    EXPECT_EQ(copy->slots[0].count, 3);
    EXPECT_EQ(copy->slots[1].icon.Get(), world);
    // Map keys are copied unchanged and only the values are remapped.
    EXPECT_EQ(copy->byName["deep"].Get(), cdeep->transform());
    copy->onPick.Invoke(2);  // the bound receiver is the copy
    EXPECT_EQ(copy->picked, 2);
    EXPECT_EQ(src->picked, 0);
    EXPECT_EQ(src->slots[0].icon.Get(), deep);  // the source is untouched
}

TEST_F(InstantiateTest, AwakeSeesRemappedFieldsAndItsParentThenPreOrder) {
    auto* tmpl = GameObject::CreateTemplate("tmpl");
    auto* top = tmpl->AddComponent<Panel>();
    top->gold = 42;
    top->self = top;
    // Being created under a template makes kid a template as well, so adding a Recorder to it logs
    // nothing.
    auto* kid = GameObject::Create("kid", tmpl->transform());
    kid->AddComponent<Recorder>();
    auto* hidden = GameObject::Create("hidden", tmpl->transform());
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* off = GameObject::Create("off", tmpl->transform())->AddComponent<Recorder>();
    off->SetEnabled(false);
    EXPECT_TRUE(Events().empty());  // templates get no calls
    EXPECT_TRUE(kid->isTemplate());

    auto* parent = GameObject::Create("parent");
    auto* copy = engine::Instantiate(top, parent->transform());
    EXPECT_TRUE(copy->awakeSawCopiedFields);
    EXPECT_EQ(copy->awakeParent, parent->transform());
    // Calls go parent before child, with Awake and OnEnable together for each object. hidden's
    // copy is inactive and gets neither call; off's object is active but its component is
    // disabled, so it gets Awake alone.
    EXPECT_EQ(Events(), (Strings{"tmpl(Clone).Awake", "tmpl(Clone).OnEnable", "kid.Awake", "kid.OnEnable",
                                 "off.Awake"}));
    // Child 1 is the copy of hidden: an object's own inactive flag is cloned along with it.
    EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(copy->gameObject()->isTemplate());
}

TEST_F(InstantiateTest, TemplatesAreInvisibleToQueriesAndTheirChildrenAreTemplates) {
    auto* tmpl = GameObject::CreateTemplate("tmpl");
    tmpl->AddComponent<Panel>();
    EXPECT_EQ(tmpl->scene(), nullptr);
    EXPECT_EQ(engine::FindFirstActive<Panel>(), nullptr);
    EXPECT_TRUE(engine::FindAll<Panel>(true).empty());
    auto* copy = engine::Instantiate(tmpl);
    EXPECT_EQ(engine::FindFirstActive<Panel>(), copy->GetComponent<Panel>());
    EXPECT_EQ(engine::FindAll<Panel>().size(), 1u);
    // The template has no scene to pass on, so a copy made without a parent goes into the active
    // scene.
    EXPECT_EQ(copy->scene(), engine::SceneManagement::GetActiveScene());
    // A copy made under a template is a template too.
    auto* nested = engine::Instantiate(tmpl, tmpl->transform());
    EXPECT_TRUE(nested->isTemplate());
    // Still one, the first copy: nested sits under the template and stays out of the results.
    EXPECT_EQ(engine::FindAll<Panel>(true).size(), 1u);
}

TEST_F(InstantiateTest, LiveInactiveObjectsCloneInactiveAndPlacementFollowsTheFlag) {
    auto* src = GameObject::Create("src");
    src->transform()->SetLocalPosition({10, 0, 0});
    src->AddComponent<Recorder>();
    src->SetActive(false);
    Events().clear();
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 0, 0});

    // With false the local position (10,0,0) is kept under a parent at 100, which gives world x =
    // 110. With true the world position stays at 10, so the local x becomes -90.
    auto* keepLocal = engine::Instantiate(src, parent->transform(), false);
    auto* keepWorld = engine::Instantiate(src, parent->transform(), true);
    // The source had its Awake while active, but its copies are new components on inactive objects
    // and have to wait for theirs.
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(keepLocal->activeSelf());
    EXPECT_EQ(keepLocal->transform()->position(), (engine::Vec3{110, 0, 0}));
    EXPECT_EQ(keepWorld->transform()->position(), (engine::Vec3{10, 0, 0}));
    EXPECT_EQ(parent->transform()->GetChild(1), keepWorld->transform());  // last sibling

    engine::Destroy(src);
    // No frame has run since Destroy, so the source's teardown is still pending, yet cloning it is
    // refused at once.
    EXPECT_EQ(engine::Instantiate(src), nullptr);
}

}  // namespace

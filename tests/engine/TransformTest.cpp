/*
 * Checks how transforms place objects in the world, how they are ordered and reparented, and how
 * rects are worked out from anchors, pivot and size. The tests build small trees of objects
 * through the engine, change one property and compare the numbers read back with values computed
 * by hand. The last test has no such table: it compares a layout read straight after a change with
 * one read after all kept rects are marked stale. Frames are run where a tween or a destruction
 * needs them to take effect.
 */
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// Frames is made public here because the change functions of the layout test reach the fixture
// through a TransformTest reference, from outside its own members.
class TransformTest : public coretest::EngineTest {
  public:
    using coretest::EngineTest::Frames;

  protected:
    // Without a parent the new object becomes a root.
    Transform* T(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

TEST_F(TransformTest, WorldPlacementFollowsParentsTranslationRotationAndScale) {
    Transform* p = T("p");
    p->SetLocalPosition({10, 0, 1});
    p->SetLocalRotationZ(90);
    p->SetLocalScale({2, 2, 1});
    Transform* c = T("c", p);
    c->SetLocalPosition({1, 0, 2});
    // The child's offset goes through the parent's scale, then rotation, then translation: (1, 0)
    // doubles to (2, 0), turns by 90 degrees to (0, 2) and lands at (10, 2). Depth just adds up, 1
    // + 2 = 3.
    EXPECT_EQ(c->position(), (Vec3{10, 2, 3}));
    EXPECT_FLOAT_EQ(c->rotationZ(), 90.0f);
    EXPECT_EQ(c->lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(c->InverseTransformPoint(c->TransformPoint({3, 4, 0})), (Vec3{3, 4, 0}));
    c->SetPosition({0, 0, 0});
    EXPECT_EQ(c->position(), (Vec3{0, 0, 0}));
    // The same steps undone in reverse: the world origin is (-10, 0, -1) from the parent, turning
    // back by 90 degrees gives (0, 10), and dividing by the scale of 2 gives (0, 5).
    EXPECT_EQ(c->localPosition(), (Vec3{0, 5, -1}));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessToldOtherwise) {
    Transform* a = T("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    Transform* b = T("b");
    b->SetLocalPosition({1, 1, 0});
    b->SetLocalRotationZ(30);

    b->SetParent(a);  // world stays
    EXPECT_EQ(b->position(), (Vec3{1, 1, 0}));
    EXPECT_NEAR(b->rotationZ(), 30.0f, 1e-4);
    // World scale stays 1 under a parent scaled by 2, so the local scale has to become a half.
    EXPECT_EQ(b->lossyScale(), (Vec3{1, 1, 1}));
    // From the parent at (5, 5) with scale 2: (1 - 5) / 2 = -2 on both axes.
    EXPECT_EQ(b->localPosition(), (Vec3{-2, -2, 0}));

    Transform* c = T("c");
    c->SetLocalPosition({1, 0, 0});
    c->SetParent(a, false);  // local stays
    EXPECT_EQ(c->localPosition(), (Vec3{1, 0, 0}));
    // The kept local (1, 0) is now read in the parent's space: 5 + 1 * 2 = 7 across, 5 + 0 * 2 = 5
    // up.
    EXPECT_EQ(c->position(), (Vec3{7, 5, 0}));
}

TEST_F(TransformTest, SiblingOrderAndReparentingToTheSameParent) {
    Transform* p = T("p");
    Transform* a = T("a", p);
    Transform* b = T("b", p);
    Transform* c = T("c", p);
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    // The order is now c, a, b: moving c to the front pushes the others back by one.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(p->GetChild(2), a);
    b->SetParent(p);  // same parent: keeps its index
    // The order is c, b, a at this point, so a reparent that removed and appended b would give
    // index 2 instead.
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetParent(nullptr);
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(b->parent(), nullptr);
    // Losing its parent makes b a root but leaves it in the scene it was in.
    EXPECT_EQ(b->gameObject()->scene(), p->gameObject()->scene());
    // Roots are ordered in their scene too.
    b->SetAsFirstSibling();
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(p->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("a"), a);
    Transform* deep = T("deep", a);
    EXPECT_EQ(p->Find("a/deep"), deep);
    // A path is followed one name at a time between slashes, and a step with no match gives null.
    EXPECT_EQ(p->Find("a/none"), nullptr);
}

TEST_F(TransformTest, RefusedMovesChangeNothing) {
    engine::LogCapture log;
    // Both refusals below are expected, so they are kept off stderr. The switch is static and
    // outlives this test, so it must be turned on again.
    engine::Log::SetStderrEnabled(false);
    Transform* p = T("p");
    Transform* c = T("c", p);
    p->SetParent(c);  // cycle
    Transform* tmpl = GameObject::CreateTemplate("tmpl")->transform();
    c->SetParent(tmpl);  // scene object into a template
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(c->parent(), p);
    // One line for each refused move, the cycle and the template.
    EXPECT_EQ(log.Count("SetParent"), 2);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* r = Make("r");
    // The list is shared, so whatever building r recorded is dropped; the exact comparison below
    // then sees the reparenting alone.
    coretest::Events().clear();
    r->transform()->SetParent(hidden->transform());
    EXPECT_EQ(coretest::Events(), (std::vector<std::string>{"r.OnDisable"}));
    r->transform()->SetParent(nullptr);
    EXPECT_EQ(coretest::Events().back(), "r.OnEnable");
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;      // expected local rect
    Vec2 localPos;  // expected local position (parent is 400 × 200 with pivot (0.5, 0.5))
};

TEST_F(TransformTest, RectLayoutMath) {
    // In each case size = parent size * (anchorMax - anchorMin) + sizeDelta, and the rect starts
    // at -pivot * size. For the right edge: width 400 * 0 + 80 = 80, height 200 * 1 + 0 = 200, so
    // the rect starts at (-80, -100). Its anchor point is 200 right of the parent's pivot, and the
    // anchored -4 makes the local x 196.
    const LayoutCase cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {0, 0},
         {-50, -25, 100, 50},
         {0, 0}},
        {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {5, 0},
         {-190, -95, 380, 190},
         {5, 0}},
        {"bottom-left corner pivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {0, 0, 30, 40}, {-190, -90}},
        {"top stripe", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 100}},
        {"right edge, pivot right",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {80, 0},
         {-4, 0},
         {-80, -100, 80, 200},
         {196, 0}},
    };
    auto* canvas = GameObject::CreateUI("canvas")->rectTransform();
    canvas->SetSize({400, 200});
    EXPECT_EQ(canvas->rect(), (Rect{-200, -100, 400, 200}));
    for (const LayoutCase& c : cases) {
        auto* rt = GameObject::CreateUI(c.what, canvas)->rectTransform();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rt->rect(), c.rect) << c.what;
        EXPECT_EQ(rt->localPosition().xy(), c.localPos) << c.what;
    }
}

TEST_F(TransformTest, OffsetsMoveOneCornerAndAnchorsLeavePositionAndSizeDelta) {
    auto* canvas = GameObject::CreateUI("canvas")->rectTransform();
    canvas->SetSize({400, 200});
    auto* rt = GameObject::CreateUI("panel", canvas)->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    // The stretched panel loses both insets: 400 - 10 - 30 = 360 wide and 200 - 20 - 40 = 140
    // high.
    EXPECT_EQ(rt->rect().size(), (Vec2{360, 140}));
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    // Corner 0 is the bottom left, (-200 + 10, -100 + 20), and corner 2 the top right, (200 - 30,
    // 100 - 40).
    EXPECT_EQ(corners[0], (Vec3{-190, -80, 0}));
    EXPECT_EQ(corners[2], (Vec3{170, 60, 0}));

    // Changing anchors or pivot keeps these two numbers as they are; they are then measured from
    // the new anchors, so it is the placement that gives way.
    Vec2 pos = rt->anchoredPosition(), size = rt->sizeDelta();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0, 0});
    EXPECT_EQ(rt->anchoredPosition(), pos);
    EXPECT_EQ(rt->sizeDelta(), size);
    // Moving through localPosition changes anchoredPosition.
    rt->SetLocalPosition({7, 8, 0});
    // Both anchors sit at the canvas centre, which is also its pivot, so local and anchored
    // position are the same here.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{7, 8}));
}

// Reads its rect in Awake: the layout must already be valid there.
class RectReader : public engine::Behaviour {
  public:
    // Holds what Awake saw, so that the test can look at it after activation.
    Rect seen;

  protected:
    void Awake() override { seen = gameObject()->rectTransform()->rect(); }
};

TEST_F(TransformTest, RectIsValidAtAwake) {
    auto* canvas = GameObject::CreateUI("canvas")->rectTransform();
    canvas->SetSize({720, 1280});
    auto* go = GameObject::CreateUI("full", canvas);
    // Inactive while it is set up: Awake then waits for SetActive(true) and runs with anchors and
    // size already in place.
    go->SetActive(false);
    auto* rt = go->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* reader = go->AddComponent<RectReader>();
    go->SetActive(true);
    EXPECT_EQ(reader->seen, (Rect{-360, -640, 720, 1280}));
}

// Rects are kept between reads. Each case reads the layout of a grandchild under a stretched parent
// (so it is kept), changes one thing, and reads it again: what it reads must be what a computation
// from nothing kept gives, every kept rect made stale by hand.
struct LayoutTree {
    RectTransform* canvas;  // 400 x 200
    RectTransform* panel;   // stretched over the canvas with margins
    RectTransform* item;    // stretched over part of the panel
    RectTransform* other;   // another parent, 300 x 100
    Transform* plain;       // a parent that is not a RectTransform
};

// The corners are in world space, so they also catch a change above the item that leaves its own
// rect and local position alone.
struct Layout {
    Rect panel, item;
    Vec3 itemLocal;
    Vec3 corners[4];

    // Reading is also what fills the kept rects, so calling this before a change sets up the state
    // the test is about.
    static Layout Of(const LayoutTree& t) {
        Layout l{t.panel->rect(), t.item->rect(), t.item->localPosition(), {}};
        t.item->GetWorldCorners(l.corners);
        return l;
    }
    bool operator==(const Layout& o) const {
        for (int i = 0; i < 4; ++i)
            if (!(corners[i] == o.corners[i])) return false;
        return panel == o.panel && item == o.item && itemLocal == o.itemLocal;
    }
};

// Prints just the first corner and no depth, so two layouts that differ elsewhere can look alike
// in a failure message.
std::ostream& operator<<(std::ostream& os, const Layout& l) {
    return os << "panel " << l.panel.x << "," << l.panel.y << " " << l.panel.width << "x" << l.panel.height
              << "; item " << l.item.x << "," << l.item.y << " " << l.item.width << "x" << l.item.height
              << " at " << l.itemLocal.x << "," << l.itemLocal.y << "; corner " << l.corners[0].x << ","
              << l.corners[0].y;
}

struct LayoutChange {
    const char* what;
    // A plain function pointer: the lambdas can't capture anything and get the tree and the
    // fixture as arguments.
    void (*change)(LayoutTree&, TransformTest&);
    bool moves = true;  // what the grandchild shows differs afterwards
};

TEST_F(TransformTest, EveryLayoutChangeReachesTheKeptRectsBelowIt) {
    const LayoutChange changes[] = {
        {"anchorMin", [](LayoutTree& t, TransformTest&) { t.item->SetAnchorMin(Vec2(0.2f, 0.3f)); }},
        {"anchorMax", [](LayoutTree& t, TransformTest&) { t.item->SetAnchorMax(Vec2(0.7f, 0.9f)); }},
        {"pivot", [](LayoutTree& t, TransformTest&) { t.item->SetPivot(Vec2(0, 1)); }},
        {"sizeDelta", [](LayoutTree& t, TransformTest&) { t.item->SetSizeDelta(Vec2(12, -6)); }},
        {"offsetMin", [](LayoutTree& t, TransformTest&) { t.item->SetOffsetMin(Vec2(3, 4)); }},
        {"offsetMax", [](LayoutTree& t, TransformTest&) { t.item->SetOffsetMax(Vec2(-5, -7)); }},
        {"SetSize", [](LayoutTree& t, TransformTest&) { t.item->SetSize(Vec2(33, 44)); }},
        {"anchoredPosition", [](LayoutTree& t, TransformTest&) { t.item->SetAnchoredPosition(Vec2(9, -9)); }},
        {"localPosition", [](LayoutTree& t, TransformTest&) { t.item->SetLocalPosition(Vec3(1, 2, 3)); }},
        {"anchored position tween",
         [](LayoutTree& t, TransformTest& test) {
             // The tween moves nothing by itself; frames have to run before the position changes.
             engine::TweenAnchorPos(t.item, {40, 30}, 0.1f);
             test.Frames(30);
         }},
        {"the parent's sizeDelta",
         [](LayoutTree& t, TransformTest&) { t.panel->SetSizeDelta(Vec2(-100, -20)); }},
        {"the parent's anchors", [](LayoutTree& t, TransformTest&) { t.panel->SetAnchorMax(Vec2(0.5f, 1)); }},
        {"the parent's pivot", [](LayoutTree& t, TransformTest&) { t.panel->SetPivot(Vec2(1, 1)); }},
        {"the parent's offsetMax",
         [](LayoutTree& t, TransformTest&) { t.panel->SetOffsetMax(Vec2(-50, 0)); }},
        {"the canvas resized", [](LayoutTree& t, TransformTest&) { t.canvas->SetSize(Vec2(720, 1280)); }},
        {"the canvas's sizeDelta",
         [](LayoutTree& t, TransformTest&) { t.canvas->SetSizeDelta(Vec2(100, 100)); }},
        {"moved under another rect",
         [](LayoutTree& t, TransformTest&) { t.item->SetParent(t.other, false); }},
        {"moved, world placement kept", [](LayoutTree& t, TransformTest&) { t.item->SetParent(t.other); }},
        {"moved under a plain transform",
         [](LayoutTree& t, TransformTest&) { t.item->SetParent(t.plain, false); }},
        {"moved to the scene's root",
         [](LayoutTree& t, TransformTest&) { t.item->SetParent(nullptr, false); }},
        {"the parent moved under another rect",
         [](LayoutTree& t, TransformTest&) { t.panel->SetParent(t.other, false); }},
        {"the parent's parent gone, the parent kept",
         [](LayoutTree& t, TransformTest& test) {
             // The panel leaves the canvas first, or it would be destroyed along with it. The
             // pointer is then cleared so that the clean-up below skips the canvas.
             t.panel->SetParent(t.other, false);
             engine::Destroy(t.canvas->gameObject());
             t.canvas = nullptr;
             test.Frames(1);
         }},
        {"sibling order", [](LayoutTree& t, TransformTest&) { t.panel->SetAsFirstSibling(); }, false},
        {"a sibling added and removed",
         [](LayoutTree& t, TransformTest& test) {
             GameObject* s = GameObject::CreateUI("sibling", t.panel);
             s->rectTransform()->SetSizeDelta(Vec2(1, 1));
             engine::Destroy(s);
             test.Frames(1);
         },
         false},
    };
    for (const LayoutChange& c : changes) {
        LayoutTree t{};
        t.canvas = GameObject::CreateUI("canvas")->rectTransform();
        t.canvas->SetSize({400, 200});
        t.panel = GameObject::CreateUI("panel", t.canvas)->rectTransform();
        t.panel->SetAnchorMin({0, 0});
        t.panel->SetAnchorMax({1, 1});
        t.panel->SetSizeDelta({-20, -40});
        t.item = GameObject::CreateUI("item", t.panel)->rectTransform();
        t.item->SetAnchorMin({0.25f, 0});
        t.item->SetAnchorMax({1, 0.5f});
        t.item->SetPivot({0.25f, 0.75f});
        // The panel is 380 x 160 here, so the item is 0.75 * 380 = 285 wide and 0.5 * 160 + 10 =
        // 90 high.
        t.item->SetSizeDelta({0, 10});
        t.other = GameObject::CreateUI("other")->rectTransform();
        t.other->SetSize({300, 100});
        t.other->SetLocalPosition({-50, 60, 0});
        t.plain = GameObject::Create("plain")->transform();
        t.plain->SetLocalScale({2, 2, 1});
        const Layout before = Layout::Of(t);  // kept from here on

        c.change(t, *this);
        // Must come before everything is marked stale, or a change that failed to reach a kept
        // rect would go unnoticed.
        const Layout read = Layout::Of(t);
        RectTransform::MarkLayoutsChanged();
        const Layout fresh = Layout::Of(t);
        EXPECT_EQ(read, fresh) << c.what;
        // Guards the check above: a change that did nothing would make both reads agree and prove
        // nothing.
        EXPECT_EQ(!(before == fresh), c.moves) << c.what << ": " << before << " then " << fresh;

        // A copy of the grandchild as it now stands lays out the same, from nothing kept.
        RectTransform* itemParent = t.item->parent() != nullptr ? t.item->parent()->AsRect() : nullptr;
        // Null when the item is a root or sits under the plain transform; those cases have no rect
        // to copy into.
        if (itemParent != nullptr) {
            auto* copy = engine::Instantiate(t.item->gameObject(), itemParent)->rectTransform();
            EXPECT_EQ(copy->rect(), fresh.item) << c.what;
            EXPECT_EQ(copy->localPosition(), fresh.itemLocal) << c.what;
        }
        // Panel and item go with whichever root they hang under by now.
        for (Transform* root : {static_cast<Transform*>(t.canvas), static_cast<Transform*>(t.other), t.plain})
            if (root != nullptr) engine::Destroy(root->gameObject());
        // Moved to the scene's root, the item belongs to none of the trees above and needs its own
        // Destroy. Its parent is read after the roots were handed to Destroy, which relies on
        // objects living until the frame below.
        if (t.item->parent() == nullptr) engine::Destroy(t.item->gameObject());
        // Lets the destruction finish before the next case builds its tree.
        Frames(1);
    }
}

}  // namespace

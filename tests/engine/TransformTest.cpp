/*
 * Checks how the transform tree turns local placement into world placement and back, how children
 * are ordered and reparented, and how anchors, pivot and size become a rect and a local position.
 * Each test builds a small tree, changes it through setters and reads the result straight away,
 * without running a frame. The expected coordinates follow from the parent's scale, rotation and
 * translation, so a change in the order in which these are applied shows up as a wrong number.
 * Activation and Awake are covered where they depend on the tree or on the layout.
 */
#include <gtest/gtest.h>

#include "engine/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

class TransformTest : public coretest::EngineTest {
  protected:
    // Hands back the transform because the tests work on that; the object itself stays reachable
    // through gameObject(). A null parent makes a root.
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
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns to (0,
    // 2) and shifts to (10, 2). For z, 2 * 1 + 1 = 3.
    EXPECT_EQ(c->position(), (Vec3{10, 2, 3}));
    EXPECT_FLOAT_EQ(c->rotationZ(), 90.0f);
    EXPECT_EQ(c->lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(c->InverseTransformPoint(c->TransformPoint({3, 4, 0})), (Vec3{3, 4, 0}));
    // A world position has to be carried back through the parent: the offset (-10, 0) turns back
    // to (0, 10) and halves to (0, 5), and z becomes 0 - 1 = -1.
    c->SetPosition({0, 0, 0});
    EXPECT_EQ(c->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(c->localPosition(), (Vec3{0, 5, -1}));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessToldOtherwise) {
    Transform* a = T("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalScale({2, 2, 1});
    Transform* b = T("b");
    b->SetLocalPosition({1, 1, 0});
    b->SetLocalRotationZ(30);

    // Holding the world placement still means new local values: (1 - 5) / 2 = -2 on both axes,
    // with a local scale of one half to cancel the parent's 2.
    b->SetParent(a);  // world stays
    EXPECT_EQ(b->position(), (Vec3{1, 1, 0}));
    EXPECT_NEAR(b->rotationZ(), 30.0f, 1e-4);
    EXPECT_EQ(b->lossyScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(b->localPosition(), (Vec3{-2, -2, 0}));

    Transform* c = T("c");
    c->SetLocalPosition({1, 0, 0});
    // With the local values kept, the world position moves instead: x is 5 + 1 * 2 = 7 and y is 5
    // + 0 * 2 = 5.
    c->SetParent(a, false);  // local stays
    EXPECT_EQ(c->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(c->position(), (Vec3{7, 5, 0}));
}

TEST_F(TransformTest, SiblingOrderAndReparentingToTheSameParent) {
    Transform* p = T("p");
    Transform* a = T("a", p);
    Transform* b = T("b", p);
    Transform* c = T("c", p);
    // The order goes from a, b, c to c, a, b; sending a to the end then gives c, b, a, which
    // leaves b at index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(p->GetChild(2), a);
    b->SetParent(p);  // same parent: keeps its index
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // A null parent makes b a root of the scene it was already in, and p is left with c and a.
    b->SetParent(nullptr);
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->gameObject()->scene(), p->gameObject()->scene());
    // Roots are ordered in their scene too.
    b->SetAsFirstSibling();
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    EXPECT_EQ(p->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("a"), a);
    Transform* deep = T("deep", a);
    EXPECT_EQ(p->Find("a/deep"), deep);
    EXPECT_EQ(p->Find("a/none"), nullptr);
}

TEST_F(TransformTest, RefusedMovesChangeNothing) {
    engine::LogCapture log;
    // Both refusals are expected, so stderr is silenced while they happen; the capture still
    // counts their messages.
    engine::Log::SetStderrEnabled(false);
    Transform* p = T("p");
    Transform* c = T("c", p);
    p->SetParent(c);  // cycle
    Transform* tmpl = GameObject::CreateTemplate("tmpl")->transform();
    c->SetParent(tmpl);  // scene object into a template
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(c->parent(), p);
    EXPECT_EQ(log.Count("SetParent"), 2);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesAndMovingOutEnables) {
    auto* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    auto* r = Make("r");
    // Drops what was recorded while r was set up, so the exact comparison below sees only what the
    // move caused.
    coretest::Events().clear();
    // Only the parent is inactive and r's own flag is never touched, which is why moving r out
    // again is enough to enable it.
    r->transform()->SetParent(hidden->transform());
    EXPECT_EQ(coretest::Events(), (std::vector<std::string>{"r.OnDisable"}));
    r->transform()->SetParent(nullptr);
    EXPECT_EQ(coretest::Events().back(), "r.OnEnable");
}

// One row of the layout table: the five inputs of a rectangle and the two results they must give.
// The rect is relative to the pivot, so its corner is minus pivot times size.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;      // expected local rect
    Vec2 localPos;  // expected local position (parent is 400 × 200 with pivot (0.5, 0.5))
};

TEST_F(TransformTest, RectLayoutMath) {
    // Size is the anchor span of the parent plus sizeDelta, and position is the pivot's point
    // within the anchor span plus anchoredPosition. For the margins row, 400 - 20 = 380 and 200 -
    // 10 = 190, so the rect starts at (-190, -95). For the right edge, x is 200 - 4 = 196.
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
    // The canvas has no parent to stretch against, so its size is set directly; every expected
    // value in the table depends on 400 by 200.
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
    // With full stretch the offsets are distances from the parent's corners: the width is 400 - 10
    // - 30 = 360 and the height 200 - 20 - 40 = 140. Corner 0 is then (-200 + 10, -100 + 20) and
    // corner 2 is (200 - 30, 100 - 40).
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    EXPECT_EQ(rt->rect().size(), (Vec2{360, 140}));
    Vec3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vec3{-190, -80, 0}));
    EXPECT_EQ(corners[2], (Vec3{170, 60, 0}));

    // Anchors and pivot may change the resulting rect, but these two stored values must come
    // through unchanged.
    Vec2 pos = rt->anchoredPosition(), size = rt->sizeDelta();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0, 0});
    EXPECT_EQ(rt->anchoredPosition(), pos);
    EXPECT_EQ(rt->sizeDelta(), size);
    // Moving through localPosition changes anchoredPosition.
    rt->SetLocalPosition({7, 8, 0});
    // Both anchors now sit at the centre of the parent, which is its origin, so the anchored and
    // the local position are equal.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{7, 8}));
}

// Reads its rect in Awake: the layout must already be valid there.
class RectReader : public engine::Behaviour {
  public:
    Rect seen;

  protected:
    void Awake() override { seen = gameObject()->rectTransform()->rect(); }
};

TEST_F(TransformTest, RectIsValidAtAwake) {
    auto* canvas = GameObject::CreateUI("canvas")->rectTransform();
    canvas->SetSize({720, 1280});
    auto* go = GameObject::CreateUI("full", canvas);
    // Deactivated before the component is added, so Awake waits for SetActive(true) and runs after
    // the anchors are in place.
    go->SetActive(false);
    auto* rt = go->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* reader = go->AddComponent<RectReader>();
    go->SetActive(true);
    EXPECT_EQ(reader->seen, (Rect{-360, -640, 720, 1280}));
}

}  // namespace

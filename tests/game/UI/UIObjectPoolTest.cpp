// The UI element pool: reuse order, repeated returns, removal, and templates that
// give no element of the asked type.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "game/GameTestEnv.h"
#include "game/UI/Common/UIObjectPool.h"
#include "game/UI/Common/UIObjectPoolBase.h"

namespace {

// A pooled element that counts its pool calls.
class CountingSlot : public engine::Behaviour, public IPoolObject {
  public:
    // Shared by all slots and carried over from test to test, so each test sets it to 0 just
    // before the calls it counts.
    static inline int removes = 0;
    float updated = 0;
    void Remove() override { ++removes; }
    void UpdateFrame(float deltaTime) override { updated += deltaTime; }
    void ReturnObject(engine::Transform* parent) override {
        (void)parent;
        // Only hides the element and leaves it under its present parent, unlike the
        // UIObjectPoolBase return, which also reorders the children.
        gameObject()->SetActive(false);
    }
};

class IconSlot : public UIObjectPoolBase {};
// Carries no IPoolObject, so a template built from it yields clones the pool cannot use.
class PlainPart : public engine::Behaviour {};

class UIObjectPoolTest : public GameTestEnv {
  protected:
    // A pool whose template is its own child carrying T, hidden once the pool starts.
    template <class T>
    UIObjectPool* PoolOf() {
        // The template is assigned before the frame runs, because the pool hides it when it
        // starts. The returned pool is therefore started and has handed out nothing yet.
        auto* root = engine::GameObject::CreateUI("Pool");
        auto* pool = root->AddComponent<UIObjectPool>();
        auto* origin = engine::GameObject::CreateUI("Row", root->transform());
        origin->AddComponent<T>();
        pool->_originObject = origin;
        Frames(1);
        return pool;
    }
};

TEST_F(UIObjectPoolTest, NewElementsAreHiddenClonesUnderThePool) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    engine::GameObject* origin = pool->_originObject.Get();
    EXPECT_FALSE(origin->activeSelf()) << "the template hides at start";
    // Moves the template off the origin, so the zero position checked below shows that a clone's
    // position is reset and not copied.
    origin->transform()->SetLocalPosition({5, 5, 0});
    auto* a = pool->GetObject<IconSlot>();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->gameObject(), origin);
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(a->transform()->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "the caller activates it";
    EXPECT_EQ(pool->GetOriginRectTransform(), origin->rectTransform());
    EXPECT_EQ(pool->GetActiveList(), std::vector<IPoolObject*>{a});
}

// Parked elements form a queue: a is returned first, so a comes out first. The child count is
// taken after both exist, so any further clone would show up as a difference.
TEST_F(UIObjectPoolTest, ParkedElementsAreReusedOldestFirst) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    auto* a = pool->GetObject<IconSlot>();
    auto* b = pool->GetObject<IconSlot>();
    const int children = pool->transform()->childCount();
    pool->ReturnObject(a);
    pool->ReturnObject(b);
    EXPECT_EQ(pool->GetObject<IconSlot>(), a);
    EXPECT_EQ(pool->GetObject<IconSlot>(), b);
    EXPECT_EQ(pool->transform()->childCount(), children) << "nothing created while elements are parked";
}

TEST_F(UIObjectPoolTest, ReturnAllParksInHandOutOrder) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    std::vector<IconSlot*> inUse;
    for (int i = 0; i < 3; ++i) {
        inUse.push_back(pool->GetObject<IconSlot>());
        inUse.back()->gameObject()->SetActive(true);
    }
    pool->ReturnAll();
    EXPECT_TRUE(pool->GetActiveList().empty());
    for (IconSlot* s : inUse) EXPECT_FALSE(s->gameObject()->activeSelf());
    // UIObjectPoolBase returns move each to the end of the pool's children, in return order.
    const auto& children = pool->transform()->children();
    ASSERT_GE(children.size(), 3u);
    // Compares only the last three children, since the hidden template is a child of the pool too.
    // With four children in all, indices 1 to 3 must be the elements in the order they were handed
    // out.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(children[children.size() - 3 + i], inUse[i]->transform());
    for (IconSlot* s : inUse) EXPECT_EQ(pool->GetObject<IconSlot>(), s);
}

TEST_F(UIObjectPoolTest, AnElementReturnedTwiceIsHandedOutOnce) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    auto* a = pool->GetObject<IconSlot>();
    auto* b = pool->GetObject<IconSlot>();
    pool->ReturnObject(a);
    pool->ReturnObject(a);
    pool->ReturnAll();  // returns b; a is already parked
    pool->ReturnObject(nullptr);
    // Five return requests leave two parked elements: a once, and b through ReturnAll. A duplicate
    // entry would give the same row to two callers.
    EXPECT_EQ(pool->ParkedCount(), 2);
    std::vector<IconSlot*> next{pool->GetObject<IconSlot>(), pool->GetObject<IconSlot>(),
                                pool->GetObject<IconSlot>()};
    EXPECT_EQ(next[0], a);
    EXPECT_EQ(next[1], b);
    // The queue is empty after a and b, so the third request has to make a new clone.
    EXPECT_NE(next[2], a);
    EXPECT_NE(next[2], b);
}

// Both groups are covered: one element is parked and two are in use, which makes three Remove
// calls. The pool then forgets them, so a second RemoveAll finds nothing and the count stays at 3.
TEST_F(UIObjectPoolTest, RemoveAllTearsDownEveryElementOnce) {
    UIObjectPool* pool = PoolOf<CountingSlot>();
    auto* a = pool->GetObject<CountingSlot>();
    pool->GetObject<CountingSlot>();
    pool->GetObject<CountingSlot>();
    pool->ReturnObject(a);
    CountingSlot::removes = 0;
    pool->RemoveAll();
    EXPECT_EQ(CountingSlot::removes, 3);
    EXPECT_TRUE(pool->GetActiveList().empty());
    EXPECT_EQ(pool->ParkedCount(), 0);
    EXPECT_FALSE(a->isDestroyed()) << "elements are not destroyed";
    pool->RemoveAll();
    EXPECT_EQ(CountingSlot::removes, 3);
}

TEST_F(UIObjectPoolTest, DestroyingThePoolTearsDownItsElements) {
    UIObjectPool* pool = PoolOf<CountingSlot>();
    auto* a = pool->GetObject<CountingSlot>();
    pool->GetObject<CountingSlot>();
    pool->ReturnObject(a);
    CountingSlot::removes = 0;
    engine::Destroy(pool->gameObject());
    // Destruction is deferred, so the teardown is counted only after a frame. One parked element
    // and one in use give 2.
    Frames(1);
    EXPECT_EQ(CountingSlot::removes, 2);
}

// b was handed out and returned before the update, so its total stays 0 while a receives the full
// 0.5.
TEST_F(UIObjectPoolTest, UpdateFrameReachesElementsInUseOnly) {
    UIObjectPool* pool = PoolOf<CountingSlot>();
    auto* a = pool->GetObject<CountingSlot>();
    auto* b = pool->GetObject<CountingSlot>();
    pool->ReturnObject(b);
    pool->UpdateFrame(0.5f);
    EXPECT_FLOAT_EQ(a->updated, 0.5f);
    EXPECT_FLOAT_EQ(b->updated, 0.0f);
}

TEST_F(UIObjectPoolTest, TemplatesThatGiveNoSuchElementHandOutNothing) {
    engine::LogCapture log;
    // No IPoolObject on the template: the stray clone goes, nothing is in use.
    UIObjectPool* bare = PoolOf<PlainPart>();
    EXPECT_EQ(bare->GetObject<IconSlot>(), nullptr);
    EXPECT_TRUE(log.Contains("has no pool element"));
    EXPECT_TRUE(bare->GetActiveList().empty());
    // The failed request must not have left an empty entry in the active list, or this call would
    // stumble over it.
    bare->ReturnAll();
    // An element of another type stays parked for the next request.
    UIObjectPool* icons = PoolOf<IconSlot>();
    // The clone is a valid pool element but not a CountingSlot. It is parked instead of thrown
    // away, and the IconSlot request below takes it, which brings the parked count from 1 back to
    // 0.
    EXPECT_EQ(icons->GetObject<CountingSlot>(), nullptr);
    EXPECT_TRUE(icons->GetActiveList().empty());
    EXPECT_EQ(icons->ParkedCount(), 1);
    auto* icon = icons->GetObject<IconSlot>();
    EXPECT_NE(icon, nullptr);
    EXPECT_EQ(icons->ParkedCount(), 0);
}

// One element is destroyed while in use and the other while parked, so both of the pool's lists
// hold a dead entry. ReturnAll has to pass over a, and the next request has to skip b and supply a
// living element.
TEST_F(UIObjectPoolTest, ElementsDestroyedElsewhereAreForgotten) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    auto* a = pool->GetObject<IconSlot>();
    auto* b = pool->GetObject<IconSlot>();
    pool->ReturnObject(b);
    engine::Destroy(a->gameObject());
    engine::Destroy(b->gameObject());
    Frames(1);
    pool->ReturnAll();
    EXPECT_TRUE(pool->GetActiveList().empty());
    auto* fresh = pool->GetObject<IconSlot>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isDestroyed());
}

TEST_F(UIObjectPoolTest, ANewTemplateGivesItsOwnRect) {
    UIObjectPool* pool = PoolOf<IconSlot>();
    // The rect is asked for once before the template changes, so a pool that remembers it must
    // refresh it in SetOriginObject.
    EXPECT_EQ(pool->GetOriginRectTransform(), pool->_originObject->rectTransform());
    auto* other = engine::GameObject::CreateUI("OtherRow", pool->transform());
    other->AddComponent<IconSlot>();
    pool->SetOriginObject(other);
    EXPECT_EQ(pool->GetOriginRectTransform(), other->rectTransform());
}

}  // namespace

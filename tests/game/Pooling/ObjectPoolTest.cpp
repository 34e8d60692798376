// Pools of world objects: sizes and growth, hand-out order, repeated returns, and
// the spawns that must give null and lose nothing.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "game/Npc/BaseNpc.h"
#include "game/Pooling/DurableObject.h"

namespace {

using BasePlatform::BaseSystem::BaseObejctPool;

// Records the order of its OnEnable and OnSpawn.
class OrderProbe : public BaseObject {
  public:
    // Static, so every copy and the template write to one list; a test must clear it just before
    // the step it wants to watch.
    static inline std::vector<std::string> calls;
    void OnSpawn(BaseObejctPool* pool) override {
        calls.push_back("OnSpawn");
        // The base handler still runs after the note is taken, so the probe keeps the normal spawn
        // behaviour and only adds the record.
        BaseObject::OnSpawn(pool);
    }

  protected:
    void OnEnable() override { calls.push_back("OnEnable"); }
};

// Spawns n times through the manager and keeps the results in hand-out order, which the order
// tests compare directly. A refused spawn stays in the vector as null, so its size is n either
// way. n must not be negative: the cast would turn it into a huge reserve.
std::vector<BaseObject*> SpawnN(InstancePoolManager* m, BaseObject* prefab, int n) {
    std::vector<BaseObject*> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(m->Spawn<BaseObject>(prefab));
    return out;
}

// A pool grows only when a spawn finds nothing parked, and then by one whole step. With size 5 and
// step 2, ten spawns take it 5, 7, 9, 11, leaving one copy parked; with size 0 and step 2, the
// first spawn already makes two.
TEST_F(PoolTest, RegisteredPoolsStartParkedAndGrowByTheirStep) {
    struct Case {
        int defaultSize, step, spawns, expectedCount;
    } cases[] = {{5, 5, 6, 10}, {5, 2, 6, 7}, {5, 2, 10, 11}, {0, 2, 1, 2}, {3, 1, 5, 5}};
    for (const Case& c : cases) {
        auto* prefab = Template<BaseNpc>();
        // The third argument is false here, yet the cases expect growth past the default size.
        manager->RegistPool(prefab, c.defaultSize, false, c.step);  // registry pools always grow
        auto* pool = manager->GetRegisteredPool(prefab);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->PoolCount(), c.defaultSize);
        EXPECT_EQ(pool->ParkedCount(), c.defaultSize);
        // Counting distinct pointers catches a copy handed out twice while it is still in use,
        // which the pool's own counters might not show.
        std::set<BaseObject*> distinct;
        for (BaseObject* copy : SpawnN(manager, prefab, c.spawns)) {
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy, prefab) << "the template itself is never handed out";
            EXPECT_TRUE(copy->gameObject()->activeSelf());
            EXPECT_EQ(copy->InstancePool(), pool);
            distinct.insert(copy);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.spawns);
        EXPECT_EQ(pool->PoolCount(), c.expectedCount) << c.defaultSize << "/" << c.step << "/" << c.spawns;
        EXPECT_EQ(pool->SpawnedCount(), c.spawns);
    }
}

// The template gets an offset and a scale of its own, and the manager sits away from the world
// origin, so a placement taken from the wrong one of them would show up in the numbers.
TEST_F(PoolTest, ParkedCopiesWaitInactiveUnderTheManagerAtItsOrigin) {
    auto* prefab = Template<BaseNpc>();
    prefab->transform()->SetLocalPosition({3, 4, 0});
    prefab->transform()->SetLocalScale({2, 2, 1});
    manager->transform()->SetPosition({10, 0, 0});
    manager->RegistPool(prefab, 2, true, 1);
    BaseObject* copy = manager->Spawn<BaseObject>(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), manager->transform()) << "a spawned copy stays under the manager";
    // Local zero, not the template's (3, 4, 0): the template's own offset is not carried into the
    // spawned copy.
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vec3(0, 0, 0));

    // A caller moves it elsewhere; parking brings it home with its local placement reset.
    auto* elsewhere = engine::GameObject::Create("Elsewhere");
    // The scaled parent makes the reset visible: world position and scale under it differ from the
    // local values, so parking has to restore the local placement after the move back to the
    // manager.
    elsewhere->transform()->SetLocalScale({3, 3, 1});
    copy->transform()->SetParent(elsewhere->transform(), false);
    copy->transform()->SetLocalPosition({5, 5, 0});
    copy->Despawn();
    EXPECT_TRUE(IsParked(copy));
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vec3(0, 0, 0));
    // Parking resets the scale to one, not to the template's (2, 2, 1). Code that needs another
    // scale must set it after each spawn.
    EXPECT_EQ(copy->transform()->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(copy->transform()->position(), engine::Vec3(10, 0, 0));
}

// The first registration wins. Later calls with sizes 7 and 9 neither resize nor replace the pool,
// and BaseRegistPool returns the existing one, so pool pointers held by callers stay valid.
TEST_F(PoolTest, RegisteringAgainKeepsTheFirstPool) {
    auto* prefab = Template<BaseNpc>();
    auto* first = manager->BaseRegistPool(prefab, 2, 1);
    manager->RegistPool(prefab, 7, true, 7);
    EXPECT_EQ(manager->BaseRegistPool(prefab, 9, 9), first);
    EXPECT_EQ(first->PoolCount(), 2);
    EXPECT_TRUE(manager->IsRegistered(prefab));
    EXPECT_TRUE(manager->IsRegistered(prefab->gameObject()->instanceId())) << "keyed by the template object";
}

// The queue is first in, first out: a returned copy goes to the tail. This gives a returned copy
// the longest possible rest before it is used again.
TEST_F(PoolTest, SpawnsComeFromTheQueueHeadParkedLongestAgo) {
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 5, true, 5);
    std::vector<BaseObject*> c = SpawnN(manager, prefab, 3);  // c[0..2]; c3, c4 still parked
    std::vector<BaseObject*> parkedFirst = SpawnN(manager, prefab, 2);
    for (BaseObject* p : parkedFirst) p->Despawn();  // queue: c3, c4
    c[1]->Despawn();
    c[0]->Despawn();  // queue: c3, c4, c1, c0
    // Four spawns empty the queue exactly in the order of return, c[1] before c[0]. The fifth
    // copy, c[2], was never returned, so the total stays 5 without growth.
    EXPECT_EQ(SpawnN(manager, prefab, 4),
              (std::vector<BaseObject*>{parkedFirst[0], parkedFirst[1], c[1], c[0]}));
    EXPECT_EQ(manager->GetRegisteredPool(prefab)->PoolCount(), 5);
}

TEST_F(PoolTest, OnSpawnFollowsTheCopysOwnEnable) {
    auto* prefab = Template<OrderProbe>();
    manager->RegistPool(prefab, 1, true, 1);
    // Cleared after registration, so that nothing recorded while the pool was being filled can mix
    // with the calls of the spawn itself.
    OrderProbe::calls.clear();
    manager->Spawn<OrderProbe>(prefab);
    // Code in OnSpawn may therefore rely on what the copy's OnEnable has set up. Swapping the two
    // inside the pool would break such code.
    EXPECT_EQ(OrderProbe::calls, (std::vector<std::string>{"OnEnable", "OnSpawn"}));
}

// A copy queued twice would later go to two callers at once. The cases mix the ways of returning
// because they leave different state behind: DespawnAll does not set the already-despawned flag,
// so that flag cannot be what stops a Despawn that follows it.
TEST_F(PoolTest, ReturningACopyTwiceNeverHandsItOutTwice) {
    using Return = std::function<void(InstancePoolManager*, BaseObject*)>;
    struct Case {
        const char* name;
        Return twice;
    } cases[] = {
        {"Despawn twice", [](InstancePoolManager*, BaseObject* c) { c->Despawn(), c->Despawn(); }},
        {"pool Despawn twice",
         [](InstancePoolManager*, BaseObject* c) {
             c->InstancePool()->Despawn(c), c->InstancePool()->Despawn(c);
         }},
        {"DespawnAll then Despawn",
         [](InstancePoolManager* m, BaseObject* c) { m->DespawnAll(), c->Despawn(); }},
        {"Despawn then DespawnAll",
         [](InstancePoolManager* m, BaseObject* c) { c->Despawn(), m->DespawnAll(); }},
        {"DespawnAll twice", [](InstancePoolManager* m, BaseObject*) { m->DespawnAll(), m->DespawnAll(); }},
    };
    for (const Case& c : cases) {
        auto* prefab = Template<BaseNpc>();
        manager->RegistPool(prefab, 3, true, 3);
        BaseObject* copy = manager->Spawn<BaseObject>(prefab);
        // One of three copies is out at this point and comes back twice. A double entry would give
        // a parked count of 4, or the same pointer twice among the next three spawns.
        c.twice(manager, copy);
        EXPECT_TRUE(IsParked(copy)) << c.name;
        auto* pool = manager->GetRegisteredPool(prefab);
        EXPECT_EQ(pool->ParkedCount(), 3) << c.name;
        std::vector<BaseObject*> all = SpawnN(manager, prefab, 3);
        EXPECT_EQ(std::set<BaseObject*>(all.begin(), all.end()).size(), 3u) << c.name;
        EXPECT_EQ(pool->PoolCount(), 3) << c.name << ": no growth while a parked copy is left";
        // Pools of earlier cases stay registered, and DespawnAll acts on the whole manager, so
        // each case parks its copies before the next one starts.
        manager->DespawnAll();
    }
}

// Of four copies, three are spawned and one of those is moved under another object. DespawnAll has
// to find that one through the pool's own list, since it is no longer a child of the manager.
TEST_F(PoolTest, DespawnAllParksEverythingAndKeepsTheFlagsClear) {
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 4, true, 4);
    std::vector<BaseObject*> spawned = SpawnN(manager, prefab, 3);
    spawned[1]->transform()->SetParent(engine::GameObject::Create("Canvas")->transform(), false);
    manager->DespawnAll();
    auto* pool = manager->GetRegisteredPool(prefab);
    EXPECT_EQ(pool->PoolCount(), 4);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    for (BaseObject* copy : spawned) {
        EXPECT_TRUE(IsParked(copy));
        EXPECT_FALSE(copy->IsAlreadyDespawned()) << "DespawnAll runs no BaseObject::Despawn";
    }
    // The untouched copy comes first (parked longest ago), then the three in list order.
    std::vector<BaseObject*> again = SpawnN(manager, prefab, 4);
    // The first element is skipped because it is the copy that never left the queue; the other
    // three must match the original spawn order.
    EXPECT_EQ(std::vector<BaseObject*>(again.begin() + 1, again.end()), spawned);
}

// An unregistered template is refused, not pooled on demand, whichever overload is used: template,
// instance id, position with direction, null or asset path. Callers must register first and check
// the result.
TEST_F(PoolTest, SpawnsWithoutAPoolGiveNullAndCreateNothing) {
    auto* prefab = Template<BaseNpc>();
    const int children = manager->transform()->childCount();
    EXPECT_EQ(manager->Spawn<BaseObject>(prefab), nullptr);
    EXPECT_EQ(manager->Spawn<BaseObject>(prefab->gameObject()->instanceId()), nullptr);
    EXPECT_EQ(manager->Spawn<BaseObject>(prefab, {1, 2, 0}, {0, 1, 0}), nullptr);
    EXPECT_EQ(manager->Spawn<BaseObject>(static_cast<const BaseObject*>(nullptr)), nullptr);
    EXPECT_EQ(manager->Spawn<BaseObject>(std::string("Assets/01BuiltInAssets/Prefabs/Effect/Touch.prefab")),
              nullptr);
    EXPECT_FALSE(manager->IsRegistered(prefab));
    // The child count was taken before the spawns, so an object created and then abandoned under
    // the manager would be noticed here.
    EXPECT_EQ(manager->transform()->childCount(), children);
    EXPECT_EQ(manager->BaseRegistPool(nullptr, 5, 5), nullptr) << "a null template registers nothing";
    EXPECT_EQ(manager->InstancePool().Count(), 0);
}

// The pool holds two copies and two mismatched spawns are tried. If each lost the copy it had
// looked at, the queue would be empty, and the later BaseNpc spawns would force growth to 4
// instead of staying at 2.
TEST_F(PoolTest, ATypeMismatchGivesNullAndStrandsNoCopy) {
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 2, true, 2);
    // The capture must exist before the failing spawns, or their log lines would be missed.
    engine::LogCapture log;
    EXPECT_EQ(manager->Spawn<DurableObject>(prefab), nullptr);
    EXPECT_EQ(manager->Spawn<DurableObject>(prefab, {1, 1, 0}, {}), nullptr);
    EXPECT_TRUE(log.Contains("cannot spawn a DurableObject"));
    auto* pool = manager->GetRegisteredPool(prefab);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    EXPECT_EQ(pool->ParkedCount(), 2);
    EXPECT_NE(manager->Spawn<BaseNpc>(prefab), nullptr);
    EXPECT_NE(manager->Spawn<BaseNpc>(prefab), nullptr);
    EXPECT_EQ(pool->PoolCount(), 2) << "both copies were still there to hand out";
}

TEST_F(PoolTest, PoolsThatCannotGiveACopyGiveNull) {
    auto* prefab = Template<BaseNpc>();
    engine::LogCapture log;
    // May not grow: the second spawn finds the queue empty.
    auto fixed = BaseObejctPool::CreateInstancePool(manager->transform(), prefab, 1, false, 5);
    // This pool is made directly because registered pools grow regardless of the flag. With growth
    // off, the step of 5 has no effect and the pool stays at one copy.
    EXPECT_NE(fixed->Spawn(), nullptr);
    EXPECT_EQ(fixed->Spawn(), nullptr);
    EXPECT_EQ(fixed->Spawn<BaseNpc>(), nullptr);
    EXPECT_EQ(fixed->PoolCount(), 1);
    // May grow, by nothing: refused with a log line instead of reading an empty queue.
    manager->RegistPool(prefab, 0, true, 0);
    EXPECT_EQ(manager->Spawn<BaseNpc>(prefab), nullptr);
    EXPECT_TRUE(log.Contains("growth step is 0"));
    // The refused spawn leaves the pool registered and empty, so a later spawn would meet the same
    // refusal.
    EXPECT_EQ(manager->GetRegisteredPool(prefab)->PoolCount(), 0);
}

// Three copies: spawned[0] and the parked one are destroyed, spawned[1] stays in use. The pool
// must forget the dead ones whether they were in use or queued, so the count falls from 3 to 1.
TEST_F(PoolTest, CopiesDestroyedFromOutsideDropOut) {
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 3, true, 1);
    std::vector<BaseObject*> spawned = SpawnN(manager, prefab, 2);  // one copy left parked
    auto* pool = manager->GetRegisteredPool(prefab);
    // Held by a Ref, because this copy is destroyed below while the pool's queue may still name
    // it.
    engine::Ref<BaseObject> parked(SpawnN(manager, prefab, 1)[0]);
    parked->Despawn();
    engine::Destroy(spawned[0]->gameObject());
    engine::Destroy(parked->gameObject());
    Frames(1);
    EXPECT_EQ(pool->PoolCount(), 1);
    manager->DespawnAll();
    EXPECT_EQ(pool->ParkedCount(), 1);
    BaseObject* next = manager->Spawn<BaseObject>(prefab);
    EXPECT_EQ(next, spawned[1]) << "the destroyed parked copy is skipped";
    EXPECT_NE(manager->Spawn<BaseObject>(prefab), nullptr) << "then the pool grows";
    // One surviving copy plus one growth step of 1.
    EXPECT_EQ(pool->PoolCount(), 2);
}

TEST_F(PoolTest, DespawnOfAnObjectWithoutALivePoolDestroysIt) {
    // Never spawned by a pool.
    auto* loose = Make<BaseNpc>("Loose");
    loose->Despawn();
    EXPECT_TRUE(loose->isDestroyed());
    // The flag stays clear because the object was destroyed, not parked.
    EXPECT_FALSE(loose->IsAlreadyDespawned());

    // Its pool went with the manager while the copy lived elsewhere.
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 1, true, 1);
    engine::Ref<BaseObject> copy(manager->Spawn<BaseObject>(prefab));
    // Moved out first, since a child of the manager would be destroyed along with it and the case
    // would never arise.
    copy->transform()->SetParent(engine::GameObject::Create("Canvas")->transform(), false);
    engine::Destroy(manager->gameObject());
    Frames(1);
    ASSERT_TRUE(copy);
    // The copy's link to its pool reads null once the pool is gone, which is what lets the next
    // Despawn choose destruction over a return.
    EXPECT_EQ(copy->InstancePool(), nullptr);
    copy->Despawn();
    EXPECT_FALSE(copy);
}

// Each way of removal must reach both a copy living under another object and a parked one. The
// second pool shows the reach: removal by template, key or pool leaves it alone, while RemoveAll
// takes it too.
TEST_F(PoolTest, RemovingPoolsDestroysTheirCopies) {
    using Remove = std::function<void(InstancePoolManager*, BaseObject*)>;
    struct Case {
        const char* name;
        Remove remove;
        bool otherKept;
    } cases[] = {
        {"by template", [](InstancePoolManager* m, BaseObject* p) { m->RemovePool(p); }, true},
        {"by key",
         [](InstancePoolManager* m, BaseObject* p) { m->RemovePool(p->gameObject()->instanceId()); }, true},
        {"by pool", [](InstancePoolManager* m, BaseObject* p) { m->RemovePool(m->GetRegisteredPool(p)); },
         true},
        {"RemoveAll", [](InstancePoolManager* m, BaseObject*) { m->RemoveAll(); }, false},
    };
    for (const Case& c : cases) {
        auto* prefab = Template<BaseNpc>();
        auto* other = Template<BaseNpc>("Other");
        manager->RegistPool(prefab, 3, true, 3);
        manager->RegistPool(other, 1, true, 1);
        // Refs turn false once their object is destroyed, so the checks after removal never touch
        // a dead pointer.
        engine::Ref<BaseObject> spawned(manager->Spawn<BaseObject>(prefab));
        spawned->transform()->SetParent(engine::GameObject::Create("Canvas")->transform(), false);
        engine::Ref<BaseObject> parked(manager->Spawn<BaseObject>(prefab));
        parked->Despawn();
        c.remove(manager, prefab);
        EXPECT_FALSE(spawned) << c.name;
        EXPECT_FALSE(parked) << c.name;
        EXPECT_FALSE(manager->IsRegistered(prefab)) << c.name;
        EXPECT_EQ(manager->IsRegistered(other), c.otherKept) << c.name;
        // Registering again starts a fresh pool.
        manager->RegistPool(prefab, 2, true, 2);
        EXPECT_EQ(manager->GetRegisteredPool(prefab)->PoolCount(), 2) << c.name;
        // Empties the manager between cases; the count of 0 at the end of the test depends on it.
        manager->RemoveAll();
    }
    // Removing what is not there does nothing.
    manager->RemovePool(12345);
    // A fresh template that was never registered; the cast selects the overload taking a template.
    manager->RemovePool(static_cast<const BaseObject*>(Template<BaseNpc>()));
    manager->RemovePool(static_cast<const InstancePoolManager::Pool*>(nullptr));
    EXPECT_EQ(manager->InstancePool().Count(), 0);
}

// Clear differs from RemoveAll: copies go, but the key, the pool and its growth step remain. The
// next spawn therefore grows an empty pool from 0 to 2, its step, not back to the default size of
// 3.
TEST_F(PoolTest, ClearDestroysCopiesButKeepsTheKeys) {
    BasePlatform::BaseSystem::BaseObejctPoolManager<BaseObject> registry;
    // A registry separate from the manager's own; it only borrows the manager's transform as the
    // parent for its copies.
    registry.Init(manager->transform());
    auto* prefab = Template<BaseNpc>();
    registry.RegistPool(prefab, 3, true, 2);
    engine::Ref<BaseObject> copy(registry.Spawn<BaseObject>(prefab));
    registry.Clear();
    EXPECT_FALSE(copy);
    ASSERT_TRUE(registry.IsRegistered(prefab));
    EXPECT_EQ(registry.GetRegisteredPool(prefab)->PoolCount(), 0);
    EXPECT_NE(registry.Spawn<BaseObject>(prefab), nullptr) << "the kept pool grows again";
    EXPECT_EQ(registry.GetRegisteredPool(prefab)->PoolCount(), 2);
    registry.RemoveAll();
    EXPECT_EQ(registry.Count(), 0);
}

// The third argument is a direction, not Euler angles. (0, 3, 0) turns the copy 90 degrees about
// z, so the angle is measured from the x axis and the length does not matter. A zero direction has
// no angle and leaves the rotation at 0.
TEST_F(PoolTest, SpawnAtAPlaceFacingADirection) {
    auto* prefab = Template<BaseNpc>();
    manager->RegistPool(prefab, 2, true, 2);
    BaseObject* up = manager->Spawn<BaseObject>(prefab, {1, 2, 0}, {0, 3, 0});
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->transform()->position(), engine::Vec3(1, 2, 0));
    EXPECT_NEAR(up->transform()->rotationZ(), 90.0f, 1e-3f);
    BaseObject* still = manager->Spawn<BaseObject>(prefab, {-1, 0, 0}, engine::Vec3::zero());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->transform()->position(), engine::Vec3(-1, 0, 0));
    EXPECT_NEAR(still->transform()->rotationZ(), 0.0f, 1e-3f);
}

}  // namespace

// The real InstancePoolManager in the boot scene: the restart and the unloading of
// assets before play leave no copy behind, and the next run pools anew.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/Npc/BaseNpc.h"
#include "game/Pooling/DurableObject.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/SceneManager.h"
#include "tests/game/GameBootTestEnv.h"

namespace {

class PoolFlowTest : public GameBootTestEnv {
  protected:
    // Registers the touch effect's pool the way the screen manager does and spawns two:
    // one left under the manager, one moved under another object of the boot scene.
    void SpawnTwo(InstancePoolManager* pools) {
        if (!pools->IsRegistered(touch)) pools->RegistPool(touch, 5, true, 2);
        first = pools->Spawn<DurableObject>(touch);
        second = pools->Spawn<DurableObject>(touch);
        ASSERT_TRUE(first && second);
        second->transform()->SetParent(BasePlatform::BaseSystem::SceneManager::Instance()->transform(),
                                       false);
    }

    DurableObject* touch = nullptr;
    engine::Ref<DurableObject> first, second;
};

TEST_F(PoolFlowTest, RestartDespawnsThenFreshManagersPoolAnew) {
    StartPlay();
    touch = engine::GameObject::CreateTemplate("TouchEffect")->AddComponent<DurableObject>();
    touch->duration = 0;
    InstancePoolManager* pools = InstancePoolManager::Instance();
    ASSERT_NE(pools, nullptr);
    SpawnTwo(pools);
    const int before = pools->instanceId();

    BasePlatform::BaseSystem::Main::Instance()->Restart();
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the restart parks every copy at once";
    EXPECT_FALSE(second->gameObject()->activeSelf());
    ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    InstancePoolManager* fresh = InstancePoolManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->instanceId(), before);
    EXPECT_FALSE(fresh->IsRegistered(touch)) << "the old run's pools are gone";
    SpawnTwo(fresh);  // the template and its key survive the restart
    EXPECT_EQ(fresh->GetRegisteredPool(touch)->PoolCount(), 5);
    StartPlay();
}

TEST_F(PoolFlowTest, UnloadingBeforePlayRemovesEveryPool) {
    StartPlay();
    touch = engine::GameObject::CreateTemplate("TouchEffect")->AddComponent<DurableObject>();
    touch->duration = 0;
    auto* npc = engine::GameObject::CreateTemplate("Npc")->AddComponent<BaseNpc>();
    InstancePoolManager* pools = InstancePoolManager::Instance();
    SpawnTwo(pools);
    pools->RegistPool(npc, 2, true, 2);
    GamePlayManager::Instance()->StartGamePlay(true, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !pools->IsRegistered(touch); }));
    EXPECT_FALSE(pools->IsRegistered(npc));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_TRUE(RunUntil([] { return InScene("Game"); }));
    EXPECT_EQ(InstancePoolManager::Instance(), pools) << "the manager itself lives on";
}

}  // namespace

// Object templates registered under addresses: built once per Engine, cloned into
// scenes by the template's local placement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace {

using engine::Assets;
using engine::GameObject;
using engine::Vec3;

// Registers a function that builds an object template under an address, then loads and clones it
// through Assets. The first load runs the builder and keeps the result for the current engine,
// while later loads and clones reuse it. A counter in the builder shows how often that happened.
// The registration itself outlives the engine, so a new engine builds its own template and
// TearDown has to remove the entry.
constexpr const char* kAddress = "Assets/01BuiltInAssets/Prefabs/Test/Actor.prefab";

class Marker : public engine::Behaviour {};

// Counts the runs of BuildActor. It lives at namespace scope because the builder is a free
// function, and SetUp sets it back to 0.
int g_builds = 0;

// Position, rotation and scale all differ from the defaults, so a clone that lost one of them
// would be noticed. The component and the child show that more than the root's placement is
// copied.
GameObject* BuildActor() {
    ++g_builds;
    GameObject* root = GameObject::CreateTemplate("Actor");
    root->AddComponent<Marker>();
    root->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
    root->transform()->SetLocalRotationZ(30.0f);
    root->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject::Create("Shadow", root->transform());
    return root;
}

class AssetTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_builds = 0;
        engine = std::make_unique<engine::Engine>();
        Assets::RegisterTemplate(kAddress, &BuildActor);
    }
    void TearDown() override {
        // Registering null takes the address out again.
        Assets::RegisterTemplate(kAddress, nullptr);
        engine.reset();
    }
    static void ExpectNear(Vec3 a, Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(AssetTemplatesTest, BuiltOnceWithAStableInstanceId) {
    GameObject* first = Assets::LoadTemplate(kAddress);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isTemplate());
    const int id = first->instanceId();
    Assets::InstantiateTemplate(kAddress);
    // The clone made in between must neither rebuild the template nor replace it.
    EXPECT_EQ(Assets::LoadTemplate(kAddress), first);
    EXPECT_EQ(Assets::LoadTemplate(kAddress)->instanceId(), id);
    EXPECT_EQ(g_builds, 1);
    EXPECT_TRUE(Assets::HasAddress(kAddress));
}

TEST_F(AssetTemplatesTest, ANewEngineBuildsItsOwnTemplate) {
    ASSERT_NE(Assets::LoadTemplate(kAddress), nullptr);
    // Destroys the old engine before the next is made. Assigning the new one directly would
    // construct it while the old one was still alive. From here on the template loaded above must
    // not be touched.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    GameObject* again = Assets::LoadTemplate(kAddress);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(again->GetComponent<Marker>() != nullptr, true);
}

TEST_F(AssetTemplatesTest, InstantiatePlacesTheCopyByTheTemplatesLocalTransform) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->transform()->SetLocalRotationZ(90.0f);
    GameObject* copy = Assets::InstantiateTemplate(kAddress, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_NE(copy->scene(), nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The template's values become local to the parent; its world placement is not kept.
    ExpectNear(copy->transform()->localPosition(), {1.0f, 2.0f, 0.0f});
    EXPECT_NEAR(copy->transform()->localRotationZ(), 30.0f, 1e-4f);
    ExpectNear(copy->transform()->localScale(), {2.0f, 2.0f, 1.0f});
    // Turning (1, 2) by 90° gives (-2, 1), and adding (10, 0) gives (8, 1).
    ExpectNear(copy->transform()->position(), {8.0f, 1.0f, 0.0f});  // (1,2) turned by 90° from (10,0)
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->transform()->childCount(), 1);

    // Without a parent the clone becomes a root, so the same local values are also its world
    // placement.
    GameObject* root = Assets::InstantiateTemplate(kAddress);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform()->parent(), nullptr);
    ExpectNear(root->transform()->position(), {1.0f, 2.0f, 0.0f});
}

TEST_F(AssetTemplatesTest, UnknownOrBadTemplatesGiveNullAndAnErrorLine) {
    engine::LogCapture log;
    EXPECT_EQ(Assets::LoadTemplate("Assets/01BuiltInAssets/Prefabs/Nope.prefab"), nullptr);
    EXPECT_EQ(Assets::InstantiateTemplate("Assets/01BuiltInAssets/Prefabs/Nope.prefab"), nullptr);
    // Two lines, because loading and instantiating each report the miss.
    EXPECT_EQ(log.Count("Template not found: Assets/01BuiltInAssets/Prefabs/Nope.prefab"), 2);

    const char* sceneObject = "Assets/01BuiltInAssets/Prefabs/SceneObject.prefab";
    // Registering accepts any builder. What it returns is checked at load, where an ordinary scene
    // object is refused.
    Assets::RegisterTemplate(sceneObject, [] { return GameObject::Create("NotATemplate"); });
    EXPECT_EQ(Assets::LoadTemplate(sceneObject), nullptr);
    EXPECT_TRUE(log.Contains("not a template"));
    // TearDown clears only kAddress, so this entry has to be removed here.
    Assets::RegisterTemplate(sceneObject, nullptr);
    EXPECT_FALSE(Assets::HasAddress(sceneObject));
}

}  // namespace

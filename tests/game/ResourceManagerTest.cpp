// The game's asset loader: the gate on Main, the "is null" lines, templates and
// their instances, the built-in atlases and sprites out of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameTestEnv.h"
#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Find.h"
#include "engine/log/Log.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "support/TestContent.h"

namespace {

using BasePlatform::BaseSystem::Main;
using engine::Assets;
using engine::GameObject;

// Exercises asset loading through a ResourceManager against a small catalog written to a temporary
// folder for each test. SetUp opens that catalog, registers a template and a sprite loader with
// Assets, and only then makes the manager; TearDown takes the registrations back and closes the
// catalog. Loads by address stay refused until a Main has started, so tests that need them call
// StartMain first. Sprite loads skip that gate but need AtlasInit, which turns atlas names into
// addresses.
constexpr const char* kText = "Assets/01BuiltInAssets/Texts/Hello.txt";
constexpr const char* kPrefab = "Assets/01BuiltInAssets/Prefabs/Test/Thing.prefab";
// Ends in a newline because the refused address follows on the next line of the same message.
// Tests append kText or kPrefab to count the refusals of one address, or use it alone to match any
// refusal.
const std::string kGateLine = "CDN 데이터가 로드되기 전입니다. 로드 시점을 변경해주세요.\n";

// Empty on purpose: it only gives the typed prefab loads a component to find and FindAll something
// to count.
class Thing : public engine::Behaviour {};

// Stands in for the renderer's sprite in these tests.
struct TestSprite {
    // The full address with the sprite in brackets, such as
    // "Assets/01BuiltInAssets/Atlas/Main.png[icon_gold]".
    std::string address;
    std::string name;
};

class ResourceManagerTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        // Each entry maps an address to a file path and its contents. Main is the only atlas with
        // an image here, which lets "Card" stand for a name that is registered but has no content
        // behind it.
        ASSERT_TRUE(Assets::Open(testcontent::WriteContent(
            folder.Path(), {
                               {kText, {"Texts/Hello.txt", "hello"}},
                               {"Assets/01BuiltInAssets/Atlas/Main.png", {"Atlas/Main.png", "png"}},
                           })));
        // The offset (3, 4) differs from the origin, so a test can tell whether an instance kept
        // the template's local position.
        Assets::RegisterTemplate(kPrefab, [] {
            GameObject* t = GameObject::CreateTemplate("Thing");
            t->AddComponent<Thing>();
            t->transform()->SetLocalPosition({3.0f, 4.0f, 0.0f});
            return t;
        });
        Assets::RegisterLoader<TestSprite>([](const engine::AssetData& d) -> std::shared_ptr<TestSprite> {
            // Plays the part of an atlas image that exists but has no sprite of the requested
            // name.
            if (d.subName == "nothing") return nullptr;
            return std::make_shared<TestSprite>(TestSprite{d.address, d.subName});
        });
        resources = Make<ResourceManager>("ResourceManager");
        // AtlasInit walks these in order. "Resource" being first matters to the repeat test, which
        // expects a second AtlasInit to stop at that name.
        resources->builtInAtlasName = {"Resource", "Main",      "Main2", "Map",
                                       "Card",     "InvenShop", "Deco",  "WorldMap"};
    }
    void TearDown() override {
        // The registrations were made through static functions of Assets, not on the fixture, so
        // they are replaced with null here instead of going away with it.
        Assets::RegisterTemplate(kPrefab, nullptr);
        Assets::RegisterLoader<TestSprite>(nullptr);
        Assets::Close();
        GameTestEnv::TearDown();
    }
    // A Main that has started (the gate is open). Its Start finds no scene switcher here.
    Main* StartMain() {
        Main* main = Make<Main>("Main");
        // Make alone leaves CheckCatalog false; it is the frame that runs Main's Start and opens
        // the gate.
        Frames(1);
        return main;
    }

    // A member, so the written files outlive TearDown and are still there when Assets closes.
    TempFolder folder;
    ResourceManager* resources = nullptr;
};

TEST_F(ResourceManagerTest, LoadsAreRefusedUntilMainHasStarted) {
    engine::LogCapture log;
    EXPECT_EQ(resources->LoadAsset<engine::TextAsset>(kText), nullptr) << "no Main at all";
    Main* main = Make<Main>("Main");
    EXPECT_FALSE(main->CheckCatalog());
    EXPECT_EQ(resources->LoadAsset<engine::TextAsset>(kText), nullptr) << "Main made, not started";
    EXPECT_EQ(resources->LoadAssetFromPrefab<Thing>(kPrefab), nullptr);
    EXPECT_EQ(resources->LoadAssetFromPrefab(kPrefab), nullptr);
    EXPECT_EQ(resources->LoadAssetInstantiate<Thing>(kPrefab, nullptr), nullptr);
    // One refusal came before any Main existed and one while Main had not started. The prefab's
    // three come from the typed, the plain and the instantiating load.
    EXPECT_EQ(log.Count(kGateLine + kText), 2);
    EXPECT_EQ(log.Count(kGateLine + kPrefab), 3);
    EXPECT_TRUE(engine::FindAll<Thing>(true).empty()) << "a refused instantiate makes nothing";

    Frames(1);  // Main starts
    ASSERT_TRUE(main->CheckCatalog());
    // Drops the five refusals above, so the zero count below speaks only for the load made after
    // the gate opened.
    log.Clear();
    // The two-part overload joins folder and name with a slash, giving the same address as kText.
    auto text = resources->LoadAsset<engine::TextAsset>("Assets/01BuiltInAssets/Texts", "Hello.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
    EXPECT_EQ(log.Count(kGateLine), 0);
    EXPECT_EQ(ResourceManager::BaseUrl(), CATCARDS_VERSION) << "recorded when Main started";
}

TEST_F(ResourceManagerTest, MissingContentLogsIsNull) {
    StartMain();
    engine::LogCapture log;
    const std::string nope = "Assets/01BuiltInAssets/Nope.prefab";
    EXPECT_EQ(resources->LoadAsset<engine::TextAsset>(nope), nullptr);
    EXPECT_EQ(resources->LoadAssetFromPrefab<Thing>(nope), nullptr);
    EXPECT_EQ(resources->LoadAssetInstantiate<Thing>(nope, nullptr), nullptr);
    // The three typed loads log one line each. The count is taken again after the plain load to
    // show that it stays at 3.
    EXPECT_EQ(log.Count(nope + " is null"), 3);
    EXPECT_EQ(resources->LoadAssetFromPrefab(nope), nullptr);
    EXPECT_EQ(log.Count(nope + " is null"), 3) << "the plain template load adds no line of its own";
}

TEST_F(ResourceManagerTest, PrefabLoadsGiveTheTemplateAndInstancesGiveNewObjects) {
    StartMain();
    Thing* onTemplate =
        resources->LoadAssetFromPrefab<Thing>("Assets/01BuiltInAssets/Prefabs/Test", "Thing.prefab");
    ASSERT_NE(onTemplate, nullptr);
    EXPECT_TRUE(onTemplate->gameObject()->isTemplate());
    // The typed load hands out the component on the shared template itself, not on a copy, so
    // changing it would change what later instances start from.
    EXPECT_EQ(resources->LoadAssetFromPrefab(kPrefab), onTemplate->gameObject());

    // The parent's offset separates local from world placement: local x stays 3, while world x
    // becomes 100 + 3 = 103.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    Thing* instance = resources->LoadAssetInstantiate<Thing>(kPrefab, parent->transform());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, onTemplate);
    EXPECT_FALSE(instance->gameObject()->isTemplate());
    EXPECT_EQ(instance->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(instance->transform()->localPosition().x, 3.0f)
        << "placed by the template's local position";
    EXPECT_FLOAT_EQ(instance->transform()->position().x, 103.0f);
}

TEST_F(ResourceManagerTest, SpritesComeFromRegisteredAtlasesOnly) {
    // Not gated: no Main here.
    engine::LogCapture log;
    EXPECT_EQ(resources->LoadSpriteFromAtlas<TestSprite>("Main", "icon_gold"), nullptr) << "before AtlasInit";
    ASSERT_TRUE(resources->AtlasInit());
    struct Case {
        const char* atlas;
        const char* sprite;
    };
    // In turn: an atlas never registered, an empty sprite name, an empty atlas name, and a
    // registered name in the wrong case, which shows that the lookup is case-sensitive.
    for (const Case& c :
         {Case{"Unknown", "icon_gold"}, Case{"Main", ""}, Case{"", "icon_gold"}, Case{"main", "icon_gold"}})
        EXPECT_EQ(resources->LoadSpriteFromAtlas<TestSprite>(c.atlas, c.sprite), nullptr)
            << c.atlas << "/" << c.sprite;
    EXPECT_TRUE(log.lines().empty()) << "these give null without a line";

    auto sprite = resources->LoadSpriteFromAtlas<TestSprite>("Main", "icon_gold");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->address, "Assets/01BuiltInAssets/Atlas/Main.png[icon_gold]");
    EXPECT_EQ(sprite->name, "icon_gold");
    // The loader makes a new TestSprite on each call, so an equal pointer means the second load
    // was answered without running it again.
    EXPECT_EQ(resources->LoadSpriteFromAtlas<TestSprite>("Main", "icon_gold"), sprite);
    EXPECT_EQ(resources->LoadSpriteFromAtlas<TestSprite>("Main", "nothing"), nullptr) << "the atlas lacks it";
    EXPECT_EQ(resources->LoadSpriteFromAtlas<TestSprite>("Card", "icon_gold"), nullptr)
        << "registered, not in content";
    // The renderer's sprite type needs no definition here; with no loader for it, null.
    std::shared_ptr<engine::Sprite> sprite2 = resources->LoadSpriteFromAtlas("Main", "icon_gold");
    EXPECT_EQ(sprite2, nullptr);
}

TEST_F(ResourceManagerTest, AtlasInitFailsOnTheFirstRepeatedName) {
    ASSERT_TRUE(resources->AtlasInit());
    engine::LogCapture log;
    EXPECT_FALSE(resources->AtlasInit());
    // The count of one shows that the pass ends at the first repeat; going on through all eight
    // names would log a line for each.
    EXPECT_EQ(log.Count("AtlasInit"), 1);
    EXPECT_TRUE(log.Contains("the atlas Resource is already registered"));

    ResourceManager* other = Make<ResourceManager>("Other");
    // Registration is kept per manager, so "Main" is free again here. Main and Card register, the
    // second Main ends the pass, and Deco is never reached; what was registered before the failure
    // stays usable.
    other->builtInAtlasName = {"Main", "Card", "Main", "Deco"};
    EXPECT_FALSE(other->AtlasInit());
    EXPECT_TRUE(log.Contains("the atlas Main is already registered"));
    EXPECT_NE(other->SpriteAddress("Card", "x"), "");
    EXPECT_EQ(other->SpriteAddress("Deco", "x"), "") << "names after the repeated one are not registered";
}

}  // namespace

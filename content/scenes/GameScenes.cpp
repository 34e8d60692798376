#include "content/scenes/GameScenes.h"

#include "content/scenes/LanguageFonts.h"
#include "content/scenes/UIBoot.h"
#include "content/sound/SoundContent.h"
#include "content/templates/ScreenTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManagement.h"
#include "game/CSV/CSVDataManager.h"
#include "game/GamePlay/ModeController.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Login/SyncLocalAddressable.h"
#include "game/Login/SyncUserData.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/Scene/AssetWarmUp.h"
#include "game/Scene/ContentsScene.h"
#include "game/Scene/EntryPointProcessor.h"
#include "game/Sound/AudioSample.h"
#include "game/Sound/BGMController.h"
#include "game/Sound/VolumeController.h"
#include "game/System/CameraManager.h"
#include "game/System/FacebookManager.h"
#include "game/System/FirebaseManager.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/OndrelManager.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/SoundManager.h"
#include "game/System/StartIntializer.h"
#include "game/System/TimeManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"

namespace Content {
namespace {

using engine::GameObject;
using engine::Scene;

// Gives each manager an object of its own and returns the new component, so the caller can go on
// to set its fields in the same statement.
template <class T>
T* AddManager(Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

// The sound manager with its music and volume controllers beside it, and the
// two parents it keeps its event instances and its voices under.
void BuildSound(Scene& scene) {
    GameObject* root = scene.CreateGameObject("SoundManager");
    auto* manager = root->AddComponent<SoundManager>();
    manager->bgmController = root->AddComponent<BGMController>();
    manager->volumeController = root->AddComponent<VolumeController>();
    // Both pivots are children of the manager's own object; the manager keeps their transforms,
    // not the objects.
    manager->eventPivot = GameObject::Create("EventPivot", root->transform())->transform();
    manager->samplePivot = GameObject::Create("SamplePivot", root->transform())->transform();
    // The voice comes from the template registered under kAudioSample. If it can't be loaded,
    // baseSample keeps its default and the rest of the sound manager is still built. The pointer
    // refers to the component on the template itself, not to a copy.
    if (GameObject* voice = engine::Assets::LoadTemplate(std::string(Content::Sound::kAudioSample))) {
        manager->baseSample = voice->GetComponent<Tavo::Sound::AudioSample>();
    }
}

void BuildBoot(Scene& scene) {
    // Main stands alone on its object: it is the one object kept across the restart.
    AddManager<BasePlatform::BaseSystem::Main>(scene, "Main");
    AddManager<BasePlatform::BaseSystem::SceneManager>(scene, "SceneManager");
    AddManager<GamePlayManager>(scene, "GamePlayManager");
    AddManager<TimeManager>(scene, "TimeManager");
    AddManager<MessageManager>(scene, "MessageManager");
    AddManager<MessageSender>(scene, "MessageSender");
    // The atlas names are assigned through the returned pointer and replace whatever list the
    // component started with.
    AddManager<ResourceManager>(scene, "ResourceManager")->builtInAtlasName = {
        "Resource", "Main", "Main2", "Map", "Card", "InvenShop", "Deco", "WorldMap"};
    SetLanguageFonts(*AddManager<LocalizationManager>(scene, "LocalizationManager"));
    AddManager<Tavo::CSVData::CSVDataManager>(scene, "CSVDataManager");
    AddManager<UserDataManager>(scene, "UserDataManager");
    BuildUIManager(scene);
    AddManager<InstancePoolManager>(scene, "InstancePoolManager");
    BuildSound(scene);
    AddManager<FacebookManager>(scene, "FacebookManager");
    AddManager<FirebaseManager>(scene, "FirebaseManager");
    AddManager<OndrelManager>(scene, "OndrelManager");
}

// Puts one loading step on a child object of the chain and returns it as its base type, so steps
// of different classes fit in one list. Step has to derive from BaseEntryProcessor.
template <class Step>
engine::Ref<BaseEntryProcessor> AddStep(GameObject* parent, const char* name) {
    auto* go = GameObject::Create(name, parent->transform());
    return engine::Ref<BaseEntryProcessor>(go->AddComponent<Step>());
}

void BuildLoading(Scene& scene) {
    GameObject* root = scene.CreateGameObject("LoadingScene");
    auto* chain = root->AddComponent<EntryPointProcessor>();
    // A braced list is evaluated from left to right, so the child objects are created in the same
    // order as they stand in the chain: local assets, user data, then the initializer. Moving an
    // entry changes both orders.
    chain->processors = {
        AddStep<SyncLocalAddressable>(root, "SyncLocalAddressable"),
        AddStep<SyncUserData>(root, "SyncUserData"),
        AddStep<StartIntializer>(root, "StartIntializer"),
    };
    // The scene component sits on the same object as its chain and reaches it through this
    // reference, so the chain has to be created first.
    root->AddComponent<LoadingScene>()->_entryProcessor = engine::Ref<EntryPointProcessor>(chain);
}

// The pictures the cat inventory's cells show on its first opening.
constexpr const char* kInventoryAtlas = "InvenShop";

void BuildLobby(Scene& scene) {
    GameObject* root = scene.CreateGameObject("LobbyScene");
    auto* chain = root->AddComponent<EntryPointProcessor>();
    root->AddComponent<LobbyScene>()->_entryProcessor = engine::Ref<EntryPointProcessor>(chain);
    // While the title waits: what the Game scene's first frame draws, the slowest first.
    auto* warmUp = root->AddComponent<AssetWarmUp>();
    for (int page = 0; page < Content::UI::kCartoonPages; ++page)
        warmUp->comicTextures.push_back(Content::UI::CartoonPageAddress(page));
    warmUp->comicPageWidth = Content::UI::kCartoonArtWidth;
    warmUp->mapBackground = true;
    warmUp->textures = {
        "Assets/01BuiltInAssets/Spine/SkeletonParts.svg",   "Assets/01BuiltInAssets/Atlas/Map/fever_beam.svg",
        "Assets/01BuiltInAssets/Atlas/Card/card_1001.svg",  "Assets/01BuiltInAssets/Atlas/Card/card_2001.svg",
        "Assets/01BuiltInAssets/Atlas/Map/fever_dim.svg",   "Assets/01BuiltInAssets/Atlas/Map/fever_spot.svg",
        "Assets/01BuiltInAssets/Atlas/Map/fever_ball.svg",  "Assets/01BuiltInAssets/Atlas/Map/tomb_10010.svg",
        "Assets/01BuiltInAssets/Atlas/Card/cat_shield.svg", "Assets/01BuiltInAssets/Atlas/Card/ic_fish.svg",
    };
    warmUp->atlases = {kInventoryAtlas};
}

void BuildGame(Scene& scene) {
    // What the screens opened in play would load on their first opening; what the title
    // already warmed costs nothing here.
    GameObject* root = scene.CreateGameObject("GameScene");
    root->AddComponent<GameScene>();
    auto* warmUp = root->AddComponent<AssetWarmUp>();
    warmUp->atlases = {kInventoryAtlas};
    // Made at the size the cat inventory's cells draw them (its frames fall in the same size band).
    warmUp->atlasSpriteSide = Content::UI::kCatIconSide;
    warmUp->afterComic = true;
    warmUp->keepAtlasSpritesMade = true;
    // The HUD: hidden under a new cat's popup, back when it closes; its fish gauge empty at times.
    warmUp->keptScreens = {"MenuUI"};
    AddManager<ModeController>(scene, "ModeController");
    // The game camera looks at the home map from z -10; the manager moves its own object.
    GameObject* cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<CameraManager>()->targetCamera = engine::Ref<engine::Camera>(camera);
}

void BuildEmpty(Scene& scene) {
    scene.CreateGameObject("EmptyScene")->AddComponent<EmptyScene>();
}

}  // namespace

// Passes the builders as plain functions, so this has to run before a scene is asked for by index
// or name. The indices run from 0 to 4 without a gap, and a new scene needs an index and a name
// not yet taken.
void RegisterGameScenes() {
    using engine::SceneManagement;
    SceneManagement::RegisterBuildScene(0, "Boot", BuildBoot);
    SceneManagement::RegisterBuildScene(1, "Loading", BuildLoading);
    SceneManagement::RegisterBuildScene(2, "Lobby", BuildLobby);
    SceneManagement::RegisterBuildScene(3, "Game", BuildGame);
    SceneManagement::RegisterBuildScene(4, "Empty", BuildEmpty);
}

}  // namespace Content

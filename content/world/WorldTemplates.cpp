#include "content/world/WorldTemplates.h"

#include "content/world/CatSkeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Defs/DefsPath.h"
#include "game/GamePlay/VelmoorMode.h"
#include "game/Map/DecoObject.h"
#include "game/Map/MapFeverMode.h"
#include "game/Map/MapObject.h"
#include "game/User/UserActor.h"

namespace Content::World {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec3;

SpriteRenderer* AddSprite(GameObject* parent, const char* name, const char* sprite, Vec3 position, int layer,
                          int order = 0, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = go->AddComponent<SpriteRenderer>();
    if (sprite) renderer->sprite = engine::Assets::Load<engine::Sprite>(MapSpriteAddress(sprite));
    renderer->sortingLayer = layer;
    renderer->sortingOrder = order;
    return renderer;
}

GameObject* BuildMode() {
    GameObject* root = GameObject::CreateTemplate("VelmoorMode");
    root->AddComponent<VelmoorMode>();
    return root;
}

// The fever overlay: a mirror ball hanging over the yard, four coloured beams
// from it (the first set) and four coloured spots on the lawn (the second set).
MapFeverMode* BuildFever(GameObject* map) {
    GameObject* root = GameObject::Create("FeverMode", map->transform());
    auto* fever = root->AddComponent<MapFeverMode>();
    static constexpr engine::Color kColours[] = {
        engine::Color::FromBytes(255, 120, 170), engine::Color::FromBytes(110, 200, 255),
        engine::Color::FromBytes(255, 214, 90), engine::Color::FromBytes(150, 230, 140)};
    static constexpr float kBeamAngles[] = {28.0f, 10.0f, -10.0f, -28.0f};
    static constexpr Vec3 kSpots[] = {
        {-2.1f, 0.6f, 0.0f}, {-0.7f, 2.6f, 0.0f}, {0.8f, 0.2f, 0.0f}, {2.1f, 2.4f, 0.0f}};
    const Vec3 ball{0.0f, 5.0f, 0.0f};
    // The yard dims while the lights play, so the beams, spots and cats stand out.
    SpriteRenderer* dim = AddSprite(root, "Dim", "fever_dim", {0.0f, 0.0f, 0.0f}, kLayerFloor, 30, 10.0f);
    dim->color.a = 0.35f;
    for (int i = 0; i < 4; ++i) {
        SpriteRenderer* beam = AddSprite(root, "Beam", "fever_beam", ball, kLayerOverlay, 0);
        beam->transform()->SetLocalRotationZ(kBeamAngles[i]);
        beam->color = kColours[i];
        beam->color.a = 0.85f;
        fever->colorObjs2.emplace_back(beam->gameObject());
        SpriteRenderer* spot = AddSprite(root, "Spot", "fever_spot", kSpots[i], kLayerFloor, 40);
        spot->color = kColours[(i + 2) % 4];
        spot->color.a = 0.9f;
        fever->colorObjs3.emplace_back(spot->gameObject());
    }
    SpriteRenderer* mirror = AddSprite(root, "MirrorBall", "fever_ball", ball, kLayerOverlay, 10);
    fever->mirrorBallTr = mirror->transform();
    return fever;
}

GameObject* BuildMap() {
    GameObject* root = GameObject::CreateTemplate("Map_Deco");
    auto* map = root->AddComponent<MapObject>();
    map->mapSize = {7.2f, 12.8f};
    map->mapImage = AddSprite(root, "Background", nullptr, {0.0f, 0.0f, 0.0f}, kLayerBackground);
    // The tomb stands in the yard's upper right corner, by the fence.
    map->tombImage = AddSprite(root, "Tomb", "tomb_10010", {2.15f, 3.95f, 0.0f}, kLayerFloor, 10);
    map->feverMode = BuildFever(root);
    GameObject* floor = GameObject::Create("FloorTarget", root->transform());
    floor->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    map->floorTarget = floor->transform();
    return root;
}

// The actor: the root walks; its child "Tween" bobs and carries the skeleton
// with its shadow and glow ring, which stay at the cat's feet (a bob can leave
// the cat half a unit up for a whole walk). The anchors stay on the root, so
// the gauge and the gold pop-up hold still while the cat bobs.
GameObject* BuildActor() {
    GameObject* root = GameObject::CreateTemplate("UserActor");
    auto* actor = root->AddComponent<UserActor>();
    GameObject* tween = GameObject::Create("Tween", root->transform());
    actor->tweenTr = tween->transform();
    AddSprite(tween, "Shadow", "cat_shadow", {0.0f, 0.02f, 0.0f}, kLayerFloor, 100);
    actor->normalEffectObj =
        AddSprite(tween, "NormalEffect", "glow_normal", {0.0f, 0.05f, 0.0f}, kLayerFloor, 110)->gameObject();
    actor->specialEffectObj =
        AddSprite(tween, "SpecialEffect", "glow_special", {0.0f, 0.05f, 0.0f}, kLayerFloor, 110)
            ->gameObject();
    actor->spineAnimation = AddCatSkeleton(*tween);
    GameObject* gold = GameObject::Create("GoldPivot", root->transform());
    gold->transform()->SetLocalPosition({0.0f, 2.3f, 0.0f});
    actor->goldPivotTr = gold->transform();
    GameObject* gauge = GameObject::Create("GaguePivot", root->transform());
    gauge->transform()->SetLocalPosition({0.0f, 1.95f, 0.0f});
    actor->gaguePivotTr = gauge->transform();
    return root;
}

// An object decoration: its picture stands in the yard's upper left, by the fence.
GameObject* BuildDecoObject(const char* name) {
    GameObject* root = GameObject::CreateTemplate(name);
    root->AddComponent<DecoObject>();
    const std::string sprite = std::string("deco_") + name;
    AddSprite(root, "Picture", sprite.c_str(), {-2.1f, 3.9f, 0.0f}, kLayerFloor, 20);
    return root;
}

}  // namespace

std::string MapSpriteAddress(const char* name) {
    return std::string(kMapAtlasAddress) + "[" + name + "]";
}

void RegisterWorldTemplates() {
    using engine::Assets;
    Assets::RegisterTemplate(kModeAddress, BuildMode);
    Assets::RegisterTemplate(kMapAddress, BuildMap);
    Assets::RegisterTemplate(std::string(DefsPath::user_actor_path), BuildActor);
    for (const char* name : kDecoObjectNames) {
        Assets::RegisterTemplate(std::string(kDecoPrefabFolder) + "/" + name + ".prefab",
                                 [name] { return BuildDecoObject(name); });
    }
}

}  // namespace Content::World

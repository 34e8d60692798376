#pragma once
// What the benchmarks of the game's data need from the boot: the build's asset
// catalog open and a started Main, so table loads are served.
#include "content/scenes/GameBoot.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"

inline void ServeLoads(engine::Engine& engine) {
    engine::Assets::Open(Content::GameBoot::BuildCatalogPath());
    engine::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
    engine::GameObject::Create("Main")->AddComponent<BasePlatform::BaseSystem::Main>();
    engine.Frame();
}

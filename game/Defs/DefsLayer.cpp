#include "engine/core/GameObject.h"
#include "game/Defs/DefsNames.h"

int DefsLayer::_Cached(int& cache, std::string_view name) {
    // Looked up while the cache holds -1, as a layer the engine lacks stays unknown.
    if (cache == -1) cache = engine::GameObject::NameToLayer(name);
    return cache;
}

int DefsLayer::UserLayer() {
    return _Cached(_userLayer, user);
}
int DefsLayer::MonsterLayer() {
    return _Cached(_monsterLayer, monster);
}
int DefsLayer::OpstacleLayer() {
    return _Cached(_opstacleLayer, opstacle);
}
int DefsLayer::BuildingLayer() {
    return _Cached(_buildingLayer, building);
}
int DefsLayer::LocationLayer() {
    return _Cached(_locationLayer, Location);
}

#include "game/System/ResourceManager.h"

#include "engine/log/Log.h"

std::string ResourceManager::BaseUrl() { return Instance() ? Instance()->_baseUrl : std::string(); }

void ResourceManager::RemotePathInit() { _baseUrl = CATCARDS_VERSION; }

void ResourceManager::AtlasInit() {}

engine::Task ResourceManager::CheckCatalog(std::function<void(bool)> onComplete) {
    co_await engine::NextFrame();
    engine::Log::Error("Catalog No updates ");
    if (onComplete) onComplete(true);
}

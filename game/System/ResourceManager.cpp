/*
 * Checks whether content may load yet, builds atlas and sprite addresses, and brings the asset
 * catalog up to date. Prefab loads ask the gate first and stop with null while it is shut; the
 * gate itself reads the registered Main. Atlas addresses must be registered by AtlasInit before a
 * sprite address can be built. The catalog task uses none of this state and hands its outcome to a
 * callback.
 */
#include "game/System/ResourceManager.h"

#include "engine/app/AppInfo.h"
#include "engine/log/Log.h"
#include "game/System/Main.h"

using BasePlatform::BaseSystem::Main;

std::string ResourceManager::BaseUrl() {
    // CheckInstance() looks only at the registration, so this getter does not set off the scene
    // search that Instance() makes when nothing is registered.
    return CheckInstance() ? Instance()->_baseUrl : std::string();
}

void ResourceManager::RemotePathInit() {
    _baseUrl = engine::AppInfo::Version();
}

bool ResourceManager::CheckGate() {
    // Without a registered Main the gate counts as shut, and no scene search is made for one.
    Main* main = Main::CheckInstance() ? Main::Instance() : nullptr;
    return main && main->CheckCatalog();
}

bool ResourceManager::_GateOpen(const std::string& address) {
    if (CheckGate()) return true;
    engine::Log::Errorf("CDN 데이터가 로드되기 전입니다. 로드 시점을 변경해주세요.\n{0}", address);
    return false;
}

void ResourceManager::_LogNull(const std::string& address) {
    engine::Log::Errorf("{0} is null", address);
}

engine::GameObject* ResourceManager::LoadAssetFromPrefab(const std::string& key) {
    if (!_GateOpen(key)) return nullptr;
    return engine::Assets::LoadTemplate(key);
}

engine::GameObject* ResourceManager::LoadAssetFromPrefab(const std::string& path, const std::string& name) {
    return LoadAssetFromPrefab(_Join(path, name));
}

bool ResourceManager::AtlasInit() {
    for (const auto& name : builtInAtlasName) {
        // emplace keeps an existing entry, so a repeated name is caught instead of overwritten.
        // The name Icons maps to Assets/01BuiltInAssets/Atlas/Icons.png; names ahead of a
        // duplicate stay registered.
        auto [it, added] = _atlasPath.emplace(name, fmt::format(fmt::runtime(kAtlasAddressFormat), name));
        if (!added) {
            engine::Log::Errorf("AtlasInit: the atlas {} is already registered", name);
            return false;
        }
    }
    return true;
}

std::string ResourceManager::AtlasAddress(std::string_view atlasName) const {
    auto atlas = _atlasPath.find(std::string(atlasName));
    return atlas == _atlasPath.end() ? std::string() : atlas->second;
}

std::string ResourceManager::SpriteAddress(std::string_view atlasName, std::string_view spriteName) const {
    if (atlasName.empty() || spriteName.empty()) return {};
    const std::string atlas = AtlasAddress(atlasName);
    if (atlas.empty()) return {};
    // Sprite star of atlas Icons becomes Assets/01BuiltInAssets/Atlas/Icons.png[star].
    return fmt::format("{0}[{1}]", atlas, spriteName);
}

// onComplete is taken by value so that it lives in the task's own state across the waits; it may
// be empty.
engine::Task ResourceManager::CheckCatalog(std::function<void(bool)> onComplete) {
    // Whether initialising worked is not examined: the check below tells what matters.
    engine::CatalogOperation init = engine::Assets::InitializeAsync();
    co_await init;

    engine::CatalogOperation check = engine::Assets::CheckForCatalogUpdatesAsync();
    co_await check;

    bool outcome = false;
    std::string message;
    if (check.succeeded()) {
        if (check.catalogIds().empty()) {
            outcome = true;
            message = "Catalog No updates ";
        } else {
            engine::Log::Errorf("Catalog Find out {0} Updates", check.catalogIds().size());
            engine::CatalogOperation update = engine::Assets::UpdateCatalogsAsync(check.catalogIds());
            co_await update;
            // The update's own result is reported: a failed update is no success.
            outcome = update.succeeded();
            message = outcome ? "Catalog Update complete " : "Catalog Update failed ";
            if (!outcome) engine::Log::Warningf("The content update failed: {}", update.error());
        }
    } else {
        message = "Catalog Failed to connect to server ";
        engine::Log::Warningf("The catalog check failed: {}", check.error());
    }
    engine::Log::Error(message);
    if (onComplete) onComplete(outcome);
}

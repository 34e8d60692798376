#pragma once
// Internal to engine/assets: the catalog's process-wide state, shared by the
// catalog, template and catalog-check sources. Main thread only; the worker
// thread of a catalog call sees only copies made when the call starts.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/ResolvedCatalog.h"
#include "engine/core/Ref.h"

namespace engine {
class CatalogJob;
}

namespace engine::detail {

struct LoaderSlot {
    std::string typeName;
    ErasedLoader load;
};

struct AssetsState {
    std::shared_ptr<const ResolvedCatalog> catalog;  // null while closed
    std::string catalogPath;
    uint64_t generation = 0;        // bumped by Open and Close: results of older calls are dropped
    bool initialized = false;       // InitializeAsync ran for this catalog
    std::string checkedRemoteHash;  // the server catalog's hash seen by the last check

    std::map<AssetTypeKey, LoaderSlot> loaders;
    std::map<std::pair<std::string, AssetTypeKey>, std::shared_ptr<void>> cache;
    std::set<std::pair<std::string, AssetTypeKey>> loading;  // loads in progress (re-entry guard)
    std::set<std::pair<std::string, std::string>> verified;  // (file, sha-256) checked this session

    std::map<std::string, std::function<GameObject*()>> templateBuilders;
    std::map<std::string, Ref<GameObject>> templates;

    std::function<void(const WebRequestInfo&)> webHook;
    int webHookId = 0;
    int nextWebHookId = 1;

    std::string serverUrl;
    std::string cacheFolder;
    std::string publicKey;  // hex Ed25519 key the server catalog must be signed with; empty: none
    int connectMs = 5000;
    int totalMs = 15000;

    std::vector<std::weak_ptr<CatalogJob>> jobs;  // calls in flight (cancelled by Close)
};

AssetsState& State();
// Points the current Engine's free-unused-assets hook at the asset cache.
void InstallFreeUnusedHook();
// Replaces the catalog at a frame boundary and drops cached assets whose bytes changed.
void SwitchCatalog(std::shared_ptr<const ResolvedCatalog> next);
// Cancels and forgets every catalog call in flight.
void CancelCatalogJobs();

}  // namespace engine::detail

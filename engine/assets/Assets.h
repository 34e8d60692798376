#pragma once
// The asset catalog: content by address. Main thread only, except where noted.
//
// - Addresses are catalog keys ("Assets/01BuiltInAssets/CSVDataAssets/CatData.asset"),
//   never joined into file-system paths. An address may name a sub-asset with a
//   trailing "[name]" ("…/Atlas/Main.png[icon_gold]"): the catalog looks up the base
//   address and hands the name to the type's loader.
// - The catalog file (catalog.tsv, see CatalogFile.h) is made by the content build;
//   its paths are relative to the catalog's folder and are checked before use.
// - Typed loads: each asset type has one loader, registered by the module that owns
//   the type. The same address and type give the same object (the cache holds it)
//   until Close or until FreeUnusedAssets finds nobody else holding it. A missing
//   address, a file that fails its size or SHA-256 check, a missing loader or a
//   loader that gives null: nullptr plus an error line.
// - Object templates are built by code, registered under their address and built
//   once on first use; they belong to the current Engine (rebuilt for a new one).
// - Catalog check against a content server (CatalogCheck.cpp): off unless a server
//   is set; downloads are verified by SHA-256 and the catalog switches at a frame
//   boundary. The catalog, its cache, loaders and templates survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetData.h"
#include "engine/assets/CatalogOperation.h"

namespace engine {

class GameObject;
class Transform;
class AsyncOperation;

namespace detail {
// One key per asset type; works with forward-declared types too.
template <class T>
struct AssetTypeTag {
    static constexpr char id = 0;
};
using AssetTypeKey = const void*;
template <class T>
AssetTypeKey AssetTypeKeyOf() {
    return &AssetTypeTag<std::remove_cv_t<T>>::id;
}
using ErasedLoader = std::function<std::shared_ptr<void>(const AssetData&)>;
std::string AssetTypeName(const char* mangled);
}  // namespace detail

class Assets {
  public:
    // --- The catalog -------------------------------------------------------------
    // Reads the catalog file; its folder is the content root. Replaces an open catalog
    // (the asset cache is dropped). False with an error line when the file is missing
    // or any line is bad (the previous catalog is closed all the same). Installs the
    // free-unused-assets hook on the current Engine.
    static bool Open(const std::string& catalogPath);
    // Drops the catalog and the asset cache; loaders, templates and settings stay.
    // Cancels catalog calls in flight (they complete as failed).
    static void Close();
    static bool isOpen();
    // The path given to the last successful Open (empty when closed).
    static std::string catalogPath();
    // True when the base of the address (before any "[name]") is in the catalog, or a
    // template is registered under it. Sub-names are not checked.
    static bool HasAddress(const std::string& address);

    // --- Typed loads -------------------------------------------------------------
    // Sets T's loader (replacing an earlier one). Call at start-up, before loads of T.
    // The loader runs on the main thread; it may Load other addresses, and gets the
    // bytes already checked against the catalog.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const AssetData&)> loader);
    // True when T has a loader.
    template <class T>
    static bool HasLoader() {
        return _HasLoader(detail::AssetTypeKeyOf<T>());
    }
    // The asset of type T at the address, or nullptr with an error line. Same address
    // and T: the same object while it is cached. T may be forward-declared here.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& address) {
        return std::static_pointer_cast<T>(_Load(address, detail::AssetTypeKeyOf<T>()));
    }

    // --- Object templates ---------------------------------------------------------
    // Registers the builder of the template at address; build must return a template
    // root made with GameObject::CreateTemplate. Replacing a builder forgets the
    // template built by the old one.
    static void RegisterTemplate(const std::string& address, std::function<GameObject*()> build);
    // The template, built on first use in the current Engine and the same object after
    // (its instance id is a stable pool key). nullptr with an error line when no
    // builder is registered, there is no Engine, or the builder fails.
    static GameObject* LoadTemplate(const std::string& address);
    // A new scene object cloned from the template, last child of parent (nullptr: a
    // root of the active scene), placed by the template's local position, rotation and
    // scale. nullptr with an error line when the template cannot be loaded.
    static GameObject* InstantiateTemplate(const std::string& address, Transform* parent = nullptr);

    // Asks the engine to free unused assets: drops every cached asset that nobody
    // outside the cache holds. Completes at the end of a later frame; nullptr without
    // an Engine. SceneManagement::FreeUnusedAssetsAsync does the same once Open ran.
    static AsyncOperation* FreeUnusedAssetsAsync();

    // --- Web-request hook -----------------------------------------------------------
    // Called on the main thread, at a frame boundary, for every web request the
    // catalog check makes. One hook at a time; returns its id (> 0).
    static int SetWebRequestHook(std::function<void(const WebRequestInfo&)> hook);
    static bool hasWebRequestHook();
    static void ClearWebRequestHook();
    // Removes the hook only if it is still the one with this id.
    static void ClearWebRequestHook(int id);

    // --- Catalog check ------------------------------------------------------------------
    // Each call that talks to the server or reads the cache works on a worker thread and
    // completes on the main thread at a frame boundary (AfterFrame), switching the
    // catalog there. A call with nothing to do (no server configured) is done at once.
    // Loads the catalog last downloaded from the configured server (from the cache
    // folder), when there is one and all its files are there. Succeeds offline.
    static CatalogOperation InitializeAsync();
    // Asks the server whether its catalog differs from ours. No server configured:
    // succeeds with no updates. Server unreachable or answering badly: fails.
    static CatalogOperation CheckForCatalogUpdatesAsync();
    // Downloads the server's catalog and every file we lack, verifies each by size and
    // SHA-256, stores them in the cache folder and switches the catalog. Any bad or
    // missing file fails the whole update and keeps the old catalog and content.
    static CatalogOperation UpdateCatalogsAsync(std::vector<std::string> catalogIds);

    // --- Settings -------------------------------------------------------------------
    // The content server's base URL (http or https only); empty turns the check off.
    // False (and the check off) for any other URL.
    static bool SetContentServer(const std::string& url);
    static std::string contentServer();
    // The Ed25519 public key (64 hex digits) that the server's catalog must be signed
    // with (catalog.sig); empty: catalogs are checked by hash only. A malformed key is
    // kept all the same, so every update fails rather than going unchecked; returns false then.
    static bool SetCatalogPublicKey(const std::string& publicKeyHex);
    // Where downloads are kept (a folder under the save folder); empty: no downloads.
    static void SetCacheFolder(const std::string& folder);
    // Network time-outs in milliseconds (default 5000 to connect, 15000 per request).
    static void SetNetworkTimeouts(int connectMs, int totalMs);

  private:
    static std::shared_ptr<void> _Load(const std::string& address, detail::AssetTypeKey type);
    static void _RegisterLoader(detail::AssetTypeKey type, std::string typeName, detail::ErasedLoader loader);
    static bool _HasLoader(detail::AssetTypeKey type);
};

template <class T>
void Assets::RegisterLoader(std::function<std::shared_ptr<T>(const AssetData&)> loader) {
    detail::ErasedLoader erased;
    if (loader)
        erased = [loader = std::move(loader)](const AssetData& d) -> std::shared_ptr<void> {
            return loader(d);
        };
    _RegisterLoader(detail::AssetTypeKeyOf<T>(), detail::AssetTypeName(typeid(T).name()), std::move(erased));
}

}  // namespace engine

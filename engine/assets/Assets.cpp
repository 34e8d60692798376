/*
 * Turns an address and a type into a shared object, using one open catalog and one loader per
 * type. Open closes the old catalog, parses the new file and resolves it against its folder. A
 * load goes from the cache to the catalog entry, the file's bytes, the checks on them and the
 * type's loader, and a success lands in the cache. Everything works on the single object from
 * State(), shared with the template and catalog-check code. Loaders and settings outlive Open and
 * Close; cached objects do not, though SwitchCatalog keeps those whose content stayed the same.
 */
#include "engine/assets/Assets.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "engine/assets/AssetsState.h"
#include "engine/assets/CatalogSignature.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/FileHash.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManagement.h"

namespace engine {
namespace detail {

// Built on the first call, so a caller never sees the loader table without the two built-in types.
AssetsState& State() {
    static AssetsState state = [] {
        AssetsState s;
        // The two types the engine loads itself.
        s.loaders[AssetTypeKeyOf<BinaryAsset>()] = {
            "BinaryAsset", [](const AssetData& d) -> std::shared_ptr<void> {
                return std::make_shared<BinaryAsset>(BinaryAsset{d.bytes});
            }};
        s.loaders[AssetTypeKeyOf<TextAsset>()] = {
            "TextAsset", [](const AssetData& d) -> std::shared_ptr<void> {
                return std::make_shared<TextAsset>(TextAsset{std::string(d.bytes.begin(), d.bytes.end())});
            }};
        return s;
    }();
    return state;
}

// Falls back to the mangled name when demangling fails, so log lines still have something to
// print. The demangler's buffer comes from malloc: it is copied into out first and then freed
// here, and freeing null is harmless.
std::string AssetTypeName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : mangled;
    std::free(name);
    return out;
}

namespace {

// A use count of 1 is the cache's own pointer; one outside holder makes it 2 and the asset stays.
// An asset held only by another cached asset can survive this pass if it is visited before its
// holder goes.
void DropUnusedAssets() {
    auto& cache = State().cache;
    std::erase_if(cache, [](const auto& item) { return item.second.use_count() <= 1; });
}

}  // namespace

void InstallFreeUnusedHook() {
    if (Engine::Current()) SceneManagement::SetFreeUnusedAssetsHook(&DropUnusedAssets);
}

// The cache is compared while the old catalog is still in place, so the assignment must come last.
// Keys are cut to their base address, so "Main.png[a]" and "Main.png[b]" both go when the digest
// of Main.png changes. An address absent from either catalog is dropped too. Callers' own pointers
// stay valid.
void SwitchCatalog(std::shared_ptr<const ResolvedCatalog> next) {
    auto& s = State();
    if (s.catalog) {
        // Objects made from bytes that changed are dropped, so the next load reads the new content.
        std::erase_if(s.cache, [&](const auto& item) {
            std::string base, sub;
            ContentPath::SplitAddress(item.first.first, base, sub);
            auto before = s.catalog->entries.find(base);
            auto after = next->entries.find(base);
            if (before == s.catalog->entries.end() || after == next->entries.end()) return true;
            return before->second.sha256 != after->second.sha256;
        });
    }
    s.catalog = std::move(next);
}

}  // namespace detail

using detail::State;

bool Assets::Open(const std::string& catalogPath) {
    // Closing comes before reading, so every failure below leaves the catalog closed.
    Close();
    auto& s = State();
    detail::InstallFreeUnusedHook();
    std::vector<uint8_t> bytes;
    std::string error;
    // The size limit passed for the catalog is 64 MiB, 64 × 1,048,576 = 67,108,864 bytes.
    if (!ContentFiles::Read(catalogPath, 64ull << 20, bytes, error)) {
        Log::Errorf("Asset catalog not opened: {}", error);
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    CatalogFile file;
    if (!CatalogFile::Parse(text, file, error)) {
        Log::Errorf("Asset catalog {} refused: {}", catalogPath, error);
        return false;
    }
    std::string root = std::filesystem::path(catalogPath).parent_path().string();
    // A bare "catalog.tsv" has an empty parent path, which becomes the current folder;
    // "content/catalog.tsv" gives "content".
    if (root.empty()) root = ".";
    // The digest covers the text exactly as read, not a re-serialized form.
    s.catalog = ResolvedCatalog::FromBuiltIn(std::move(file), Sha256::Hex(text), root);
    s.catalogPath = catalogPath;
    Log::Infof("Asset catalog {} opened: {} addresses", catalogPath, s.catalog->entries.size());
    return true;
}

void Assets::Close() {
    auto& s = State();
    detail::CancelCatalogJobs();
    // Cancelling alone is not enough: a job may have finished while its frame hook has yet to run.
    // That hook compares this number with the one it captured and reports failure instead of
    // applying an old result.
    ++s.generation;
    s.catalog.reset();
    s.catalogPath.clear();
    s.initialized = false;
    s.checkedRemoteHash.clear();
    s.cache.clear();
    s.verified.clear();
}

bool Assets::isOpen() {
    return State().catalog != nullptr;
}

std::string Assets::catalogPath() {
    return State().catalogPath;
}

bool Assets::HasAddress(const std::string& address) {
    auto& s = State();
    // Templates match on the full address and count even while no catalog is open; the catalog is
    // asked for the base only.
    if (s.templateBuilders.count(address)) return true;
    std::string base, sub;
    if (!s.catalog || !ContentPath::SplitAddress(address, base, sub)) return false;
    return s.catalog->entries.count(base) > 0;
}

void Assets::_RegisterLoader(detail::AssetTypeKey type, std::string typeName, detail::ErasedLoader loader) {
    auto& s = State();
    if (!loader) {
        s.loaders.erase(type);
        return;
    }
    s.loaders[type] = {std::move(typeName), std::move(loader)};
    // Objects made by the old loader stay with whoever holds them, but are not handed out again.
    std::erase_if(s.cache, [&](const auto& item) { return item.first.second == type; });
}

bool Assets::_HasLoader(detail::AssetTypeKey type) {
    return State().loaders.count(type) > 0;
}

// The cache key is the full address with the type, so two sub-names of one file are two objects,
// and each first load reads the file again. Failures are not cached: the next call tries
// everything anew.
std::shared_ptr<void> Assets::_Load(const std::string& address, detail::AssetTypeKey type) {
    auto& s = State();
    auto key = std::make_pair(address, type);
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;

    std::string base, sub;
    if (!ContentPath::SplitAddress(address, base, sub) || !ContentPath::IsValidAddress(base)) {
        Log::Errorf("Asset address is malformed: {}", address);
        return nullptr;
    }
    if (!s.catalog) {
        Log::Errorf("Asset {} asked for while no catalog is open", address);
        return nullptr;
    }
    // Held for the whole load: a loader that reopens the catalog must not free this entry.
    std::shared_ptr<const ResolvedCatalog> catalog = s.catalog;
    auto entry = catalog->entries.find(base);
    if (entry == catalog->entries.end()) {
        Log::Errorf("Asset not found: {}", address);
        return nullptr;
    }
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Errorf("Asset {}: no loader is registered for the type asked for", address);
        return nullptr;
    }
    // Also catches longer loops: if A's loader loads B and B's loads A, A's key is still in the
    // set. Without this the calls would recurse until the stack ran out. The same address under
    // another type is let through.
    if (s.loading.count(key)) {
        Log::Errorf("Asset {}: its loader asked for the asset itself", address);
        return nullptr;
    }

    AssetData data{address, sub, {}, entry->second.file};
    std::string error;
    const ResolvedEntry& file = entry->second;
    if (!ContentFiles::Read(file.file, CatalogFile::kMaxFileSize, data.bytes, error)) {
        Log::Errorf("Asset {} could not be read: {}", address, error);
        return nullptr;
    }
    // A built-in file that is not what the build wrote (a flipped bit, a half-written copy) is
    // reported like a missing one. Its fast hash is checked as it is read; its SHA-256 is trusted
    // (hashing the music alone would cost ~14 ms at every start). A downloaded file is checked
    // against its SHA-256 once a session.
    if (file.builtIn && data.bytes.size() == file.size && !file.fileHash.empty() &&
        FileHash::Hex(data.bytes) != file.fileHash) {
        Log::Errorf("Asset {} could not be read: {} is damaged (its bytes differ from what the build wrote)",
                    address, file.file);
        return nullptr;
    }
    // The digest is part of the key, so a file whose expected digest changes with a new catalog is
    // hashed again.
    auto checked = std::make_pair(file.file, file.sha256);
    // Size is compared on every uncached load. The SHA-256 is computed last, only for a downloaded
    // file that has not passed yet.
    if (data.bytes.size() != file.size ||
        (!file.builtIn && !s.verified.count(checked) && Sha256::Hex(data.bytes) != file.sha256)) {
        Log::Errorf("Asset {} does not match its catalog entry (size or SHA-256); not loaded", address);
        return nullptr;
    }
    s.verified.insert(checked);

    detail::ErasedLoader load = loader->second.load;  // a loader may register loaders
    std::string typeName = loader->second.typeName;
    std::shared_ptr<void> asset;
    s.loading.insert(key);
    try {
        asset = load(data);
    } catch (const std::exception& e) {
        Log::Errorf("Asset {}: the {} loader threw: {}", address, typeName, e.what());
    } catch (...) {
        Log::Errorf("Asset {}: the {} loader threw", address, typeName);
    }
    // Reached after a throw as well; a key left behind would make every later load of this asset
    // fail as self-referring.
    s.loading.erase(key);
    if (!asset) {
        Log::Errorf("Asset {} could not be loaded as {}", address, typeName);
        return nullptr;
    }
    s.cache[key] = asset;
    return asset;
}

AsyncOperation* Assets::FreeUnusedAssetsAsync() {
    if (!Engine::Current()) return nullptr;
    // Installed again because the current Engine may have started after Open ran.
    detail::InstallFreeUnusedHook();
    return SceneManagement::FreeUnusedAssetsAsync();
}

int Assets::SetWebRequestHook(std::function<void(const WebRequestInfo&)> hook) {
    auto& s = State();
    s.webHook = std::move(hook);
    // Ids count up and are not handed out again when a hook is replaced or cleared. An empty
    // function removes the hook and returns 0.
    s.webHookId = s.webHook ? s.nextWebHookId++ : 0;
    return s.webHookId;
}

bool Assets::hasWebRequestHook() {
    return static_cast<bool>(State().webHook);
}

void Assets::ClearWebRequestHook() {
    State().webHook = nullptr;
    State().webHookId = 0;
}

void Assets::ClearWebRequestHook(int id) {
    // With hook 1 replaced by hook 2, clearing id 1 does nothing.
    if (id != 0 && State().webHookId == id) ClearWebRequestHook();
}

bool Assets::SetContentServer(const std::string& url) {
    auto& s = State();
    // The remembered hash belongs to the previous server, so it goes whatever the new URL is.
    s.checkedRemoteHash.clear();
    if (url.empty()) {
        s.serverUrl.clear();
        return true;
    }
    if (!ContentPath::IsHttpUrl(url)) {
        s.serverUrl.clear();
        Log::Errorf(
            "Content server {} refused: only http:// and https:// URLs are used; the catalog check is off",
            url);
        return false;
    }
    // Trailing slashes are then cut, however many there are.
    s.serverUrl = url;
    while (s.serverUrl.size() > 1 && s.serverUrl.back() == '/') s.serverUrl.pop_back();
    return true;
}

std::string Assets::contentServer() {
    return State().serverUrl;
}

void Assets::SetCacheFolder(const std::string& folder) {
    State().cacheFolder = folder;
}

bool Assets::SetCatalogPublicKey(const std::string& publicKeyHex) {
    State().publicKey = publicKeyHex;
    if (publicKeyHex.empty() || CatalogSignature::IsPublicKey(publicKeyHex)) return true;
    Log::Error("The catalog public key is not 64 hex digits; content updates will be refused");
    return false;
}

// Zero or negative values become 1 ms. Calls already launched keep the settings they copied at
// their start.
void Assets::SetNetworkTimeouts(int connectMs, int totalMs) {
    State().connectMs = connectMs > 0 ? connectMs : 1;
    State().totalMs = totalMs > 0 ? totalMs : 1;
}

}  // namespace engine

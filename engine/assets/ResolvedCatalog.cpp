/*
 * Turns the relative paths of catalogs into device files, one per address. FromBuiltIn makes the
 * first catalog; WithRemote is called on an existing one and fills a new object, leaving its own
 * unchanged. The overlay starts from builtIn and not from entries, so nothing of an earlier
 * overlay carries over.
 */
#include "engine/assets/ResolvedCatalog.h"

#include <filesystem>

namespace engine {

std::shared_ptr<const ResolvedCatalog> ResolvedCatalog::FromBuiltIn(CatalogFile file, std::string fileHash,
                                                                    std::string root) {
    auto c = std::make_shared<ResolvedCatalog>();
    c->id = file.id;
    c->builtInHash = std::move(fileHash);
    c->builtInRoot = std::move(root);
    for (const auto& [address, e] : file.entries)
        c->entries[address] = {(std::filesystem::path(c->builtInRoot) / e.path).string(), e.size, e.sha256,
                               true, e.fileHash};
    // Moved last, because the loop above still reads file.entries.
    c->builtIn = std::move(file);
    return c;
}

std::string ResolvedCatalog::BuiltInFileFor(const CatalogEntry& entry) const {
    // Matches by content and not by address, so a file listed under another address is still
    // found.
    for (const auto& [address, e] : builtIn.entries)
        if (e.sha256 == entry.sha256 && e.size == entry.size)
            return (std::filesystem::path(builtInRoot) / e.path).string();
    return {};
}

std::shared_ptr<const ResolvedCatalog> ResolvedCatalog::WithRemote(const CatalogFile& remote,
                                                                   std::string remoteFileHash,
                                                                   const FileFinder& find,
                                                                   std::string& missing) const {
    auto c = std::make_shared<ResolvedCatalog>();
    c->id = id;
    c->builtInHash = builtInHash;
    c->remoteHash = std::move(remoteFileHash);
    c->builtInRoot = builtInRoot;
    c->builtIn = builtIn;
    for (const auto& [address, e] : builtIn.entries)
        c->entries[address] = {(std::filesystem::path(builtInRoot) / e.path).string(), e.size, e.sha256, true,
                               e.fileHash};
    for (const auto& [address, e] : remote.entries) {
        std::string file = find(address, e);
        // One unresolved address gives up the whole overlay, so a half-resolved catalog is never
        // returned.
        if (file.empty()) {
            missing = address;
            return nullptr;
        }
        c->entries[address] = {std::move(file), e.size, e.sha256, false, {}};
    }
    return c;
}

}  // namespace engine

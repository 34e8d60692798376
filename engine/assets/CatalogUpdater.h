#pragma once
// The catalog check's work, run on a worker thread by CatalogJob. Each function
// gets copies of everything it reads, so it shares nothing with the main thread.
//
// Server layout under its base URL: "catalog.hash" (the SHA-256 of catalog.tsv in
// lower-case hex, one line), "catalog.tsv" (a catalog, see CatalogFile.h, whose
// paths are relative to the base URL), "catalog.sig" when a public key is set (the
// Ed25519 signature of catalog.tsv in hex, see CatalogSignature.h), and the files it lists.
// Cache layout under the cache folder: one folder per server URL (named by the
// URL's hash), holding "catalog.tsv" and "catalog.sig" (the last catalog applied) and "files/<sha-256>"
// (downloaded files, named by their hash: no name from the server becomes a path).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/CatalogJob.h"
#include "engine/assets/ResolvedCatalog.h"

namespace engine {

struct ContentServerSettings {
    std::string url;          // base URL without a trailing '/'; empty: no server
    std::string cacheFolder;  // empty: nothing is kept
    std::string publicKey;    // hex Ed25519 key; non-empty: catalogs must carry a valid catalog.sig
    int connectMs = 5000;
    int totalMs = 15000;

    // The folder of this server's downloads ("" without a cache folder or server).
    std::string ServerFolder() const;
};

namespace CatalogUpdater {

// The catalog last applied from the server, when it and all its files are in the
// cache; otherwise ok with no catalog.
CatalogJobResult Initialize(CatalogJob& job, const ContentServerSettings& server,
                            const std::shared_ptr<const ResolvedCatalog>& current);
// Fetches the server's catalog hash; ids = {current->id} when it differs from ours.
CatalogJobResult Check(CatalogJob& job, const ContentServerSettings& server,
                       const std::shared_ptr<const ResolvedCatalog>& current);
// Fetches the server's catalog (it must match expectedHash when one is given) and
// every file we lack, each checked by size and SHA-256; all or nothing.
CatalogJobResult Update(CatalogJob& job, const ContentServerSettings& server,
                        const std::shared_ptr<const ResolvedCatalog>& current,
                        const std::vector<std::string>& ids, const std::string& expectedHash);

}  // namespace CatalogUpdater
}  // namespace engine

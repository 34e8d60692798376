/*
 * Finds the content catalog to use, from the cache or from the server. Initialize rebuilds the
 * last downloaded catalog without any network request, Check compares the server's hash with the
 * current one, and Update downloads, verifies and stores the catalog and its files. Update and
 * Initialize meet on disk: what the first writes under ServerFolder, the second reads at a later
 * start. The current catalog is only read; a new one is handed back in the CatalogJobResult.
 */
#include "engine/assets/CatalogUpdater.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/CatalogSignature.h"
#include "engine/assets/ContentClient.h"
#include "engine/assets/ContentFiles.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/Sha256.h"
#include "engine/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Limit for the short text files, catalog.hash and catalog.sig, both from the server and from the
// cache.
constexpr uint64_t kMaxHashBytes = 1024;
constexpr uint64_t kMaxCatalogBytes = 16ull << 20;

CatalogJobResult Fail(std::string error) {
    CatalogJobResult r;
    r.error = std::move(error);
    return r;
}

// The requests of Check and Update all pass through here, so each one carries the server's time
// limits and the job's cancel flag. The request holds a pointer to that flag, so the job must
// outlive the call. The path is encoded for the URL: "a b.png" is asked for as "a%20b.png".
HttpResponse Get(CatalogJob& job, const ContentServerSettings& server, const std::string& path,
                 uint64_t maxBytes) {
    HttpRequest request;
    request.url = server.url + "/" + ContentPath::EncodeUrlPath(path);
    request.connectMs = server.connectMs;
    request.totalMs = server.totalMs;
    request.maxBytes = maxBytes;
    request.cancel = &job.cancelFlag();
    job.NoteRequest({request.url, true});
    return HttpGet(request);
}

// Naming by hash means two addresses with the same bytes share one file, and changed content gets
// a new name instead of overwriting the old file.
std::string CacheFileFor(const ContentServerSettings& server, const std::string& sha) {
    return (fs::path(server.ServerFolder()) / "files" / sha).string();
}

std::string CachedCatalogPath(const ContentServerSettings& server) {
    return (fs::path(server.ServerFolder()) / "catalog.tsv").string();
}

std::string CachedSignaturePath(const ContentServerSettings& server) {
    return (fs::path(server.ServerFolder()) / "catalog.sig").string();
}

// A cached file that still has exactly the expected bytes.
bool CachedFileIsGood(const std::string& path, const CatalogEntry& entry) {
    std::error_code ec;
    // The size goes first because it is cheap: a missing or truncated file is ruled out without
    // reading and hashing it.
    if (!fs::exists(path, ec) || fs::file_size(path, ec) != entry.size) return false;
    std::vector<uint8_t> bytes;
    std::string error;
    return ContentFiles::Read(path, entry.size, bytes, error) && Sha256::Hex(bytes) == entry.sha256;
}

// Trims the end only: "ab12\r\n" becomes "ab12". Without this, a hash or signature file that ends
// in a line break would fail the exact-length hex checks.
std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

// 16 hex digits of the URL's SHA-256 name the folder, so a URL that differs by one character has
// its own cache. Test for the empty result before building paths from it, as Initialize and Update
// do; otherwise they would become relative to the working directory.
std::string ContentServerSettings::ServerFolder() const {
    if (url.empty() || cacheFolder.empty()) return {};
    return (fs::path(cacheFolder) / Sha256::Hex(url).substr(0, 16)).string();
}

namespace CatalogUpdater {

// An unusable cache is not a job error: each return has ok set, and only a non-null catalog means
// the cached one applies. The checks pass their result along in error, and each runs only while it
// is empty, so the warning names the first reason found.
CatalogJobResult Initialize(CatalogJob&, const ContentServerSettings& server,
                            const std::shared_ptr<const ResolvedCatalog>& current) {
    CatalogJobResult ok;
    ok.ok = true;
    if (!current || server.ServerFolder().empty()) return ok;
    std::string path = CachedCatalogPath(server);
    std::error_code ec;
    if (!fs::exists(path, ec)) return ok;
    std::vector<uint8_t> bytes;
    std::string error;
    CatalogFile remote;
    std::string text;
    if (ContentFiles::Read(path, kMaxCatalogBytes, bytes, error)) {
        text.assign(bytes.begin(), bytes.end());
        if (!CatalogFile::Parse(text, remote, error)) error = "it is damaged: " + error;
    }
    if (error.empty() && remote.id != current->id) error = "it is for catalog " + remote.id;
    // The signature is verified again at each start, over the bytes just read, because the files
    // may have changed since Update wrote them. With a key set, a missing catalog.sig counts as
    // not verified.
    if (error.empty() && !server.publicKey.empty()) {
        std::vector<uint8_t> sig;
        std::string ignored;
        bool signedOk =
            ContentFiles::Read(CachedSignaturePath(server), kMaxHashBytes, sig, ignored) &&
            CatalogSignature::Verify(server.publicKey, text, Trim(std::string(sig.begin(), sig.end())));
        if (!signedOk) error = "its signature does not verify";
    }
    if (!error.empty()) {
        Log::Warningf("The downloaded catalog is not used ({}); using the built-in content", error);
        return ok;
    }
    std::string missing;
    auto catalog = current->WithRemote(
        remote, Sha256::Hex(text),
        [&](const std::string&, const CatalogEntry& e) {
            std::string file = current->BuiltInFileFor(e);
            if (!file.empty()) return file;
            file = CacheFileFor(server, e.sha256);
            // Only presence and size are compared here, which spares a start from hashing all the
            // downloaded content; Update compared the SHA-256 before it stored the file. An empty
            // string says that neither place has the file.
            return (fs::exists(file, ec) && fs::file_size(file, ec) == e.size) ? file : std::string();
        },
        missing);
    if (!catalog) {
        Log::Warningf(
            "The downloaded catalog is not used: the file of {} is missing; using the built-in content",
            missing);
        return ok;
    }
    ok.catalog = std::move(catalog);
    return ok;
}

CatalogJobResult Check(CatalogJob& job, const ContentServerSettings& server,
                       const std::shared_ptr<const ResolvedCatalog>& current) {
    CatalogJobResult r;
    if (server.url.empty() || !current) {
        r.ok = true;  // no server: the content we ship is the content we use
        return r;
    }
    HttpResponse answer = Get(job, server, "catalog.hash", kMaxHashBytes);
    if (!answer.ok) return Fail("cannot reach the content server " + server.url + ": " + answer.error);
    std::string hash = Trim(std::string(answer.body.begin(), answer.body.end()));
    // Rejects an answer that is no hash at all, such as an HTML page sent with status 200.
    // Otherwise it would simply differ from the current hash and be reported as an update.
    if (!Sha256::IsHexDigest(hash)) return Fail("the content server's catalog.hash is not a SHA-256");
    r.ok = true;
    r.remoteHash = hash;
    if (hash != current->currentHash()) r.catalogIds.push_back(current->id);
    return r;
}

// Works in stages: fetch and verify the catalog, collect the files, then build the new catalog and
// keep it for the next start. The cached catalog.tsv is replaced only after each listed file is
// available, so an earlier failure leaves it as it was. Files already downloaded stay in the
// cache, and the next attempt skips them.
CatalogJobResult Update(CatalogJob& job, const ContentServerSettings& server,
                        const std::shared_ptr<const ResolvedCatalog>& current,
                        const std::vector<std::string>& ids, const std::string& expectedHash) {
    if (!current) return Fail("no catalog is open");
    if (ids.empty()) {
        CatalogJobResult r;
        r.ok = true;
        return r;
    }
    for (const auto& id : ids)
        if (id != current->id) return Fail("no catalog has the id " + id);
    if (server.url.empty()) return Fail("no content server is set");
    if (server.ServerFolder().empty()) return Fail("no cache folder is set for downloads");

    HttpResponse answer = Get(job, server, "catalog.tsv", kMaxCatalogBytes);
    if (!answer.ok) return Fail("cannot fetch the server's catalog: " + answer.error);
    std::string text(answer.body.begin(), answer.body.end());
    std::string hash = Sha256::Hex(text);
    // Fails, for example, when the server published another catalog between Check and Update. An
    // empty expectedHash skips the comparison.
    if (!expectedHash.empty() && hash != expectedHash)
        return Fail("the server's catalog does not match its catalog.hash; the catalog is unchanged");
    std::string signature;
    if (!server.publicKey.empty()) {
        HttpResponse sig = Get(job, server, "catalog.sig", kMaxHashBytes);
        if (!sig.ok) return Fail("cannot fetch the server's catalog signature: " + sig.error);
        signature = Trim(std::string(sig.body.begin(), sig.body.end()));
        // Verified before parsing, so with a key set, unsigned text does not reach the parser. It
        // must be the text exactly as received, since one changed byte breaks the signature.
        if (!CatalogSignature::Verify(server.publicKey, text, signature)) {
            Log::Error("Catalog: the server's catalog is not signed by our key; the catalog is unchanged");
            return Fail("the server's catalog signature does not verify; the catalog is unchanged");
        }
    }
    CatalogFile remote;
    std::string error;
    if (!CatalogFile::Parse(text, remote, error)) return Fail("the server's catalog is refused: " + error);
    if (remote.id != current->id) return Fail("the server's catalog is for catalog " + remote.id);

    int failed = 0;
    for (const auto& [address, e] : remote.entries) {
        // Tested for each entry because those with built-in or cached content make no request that
        // would notice the flag.
        if (job.cancelled()) return Fail("cancelled");
        if (!current->BuiltInFileFor(e).empty()) continue;
        std::string file = CacheFileFor(server, e.sha256);
        // Unlike Initialize, this hashes the cached copy, so a damaged file of the right size is
        // downloaded again and replaced.
        if (CachedFileIsGood(file, e)) continue;
        // The expected size is also the byte limit, so a longer answer is cut off early; a shorter
        // one is caught by the comparison below.
        HttpResponse got = Get(job, server, e.path, e.size);
        if (!got.ok) {
            Log::Errorf("Catalog: {} could not be downloaded: {}", address, got.error);
            // The loop goes on after a failure, so the log names each bad file and a later attempt
            // has fewer left to fetch.
            ++failed;
            continue;
        }
        if (got.body.size() != e.size || Sha256::Hex(got.body) != e.sha256) {
            Log::Errorf(
                "Catalog: rejected {} from the content server: it does not match its size and SHA-256; "
                "the old content is kept",
                address);
            ++failed;
            continue;
        }
        if (!ContentFiles::WriteAtomically(file, got.body, error)) {
            Log::Errorf("Catalog: {} could not be stored: {}", address, error);
            ++failed;
        }
    }
    if (failed > 0)
        return Fail(fmt::format("{} file(s) failed; the catalog and its content are unchanged", failed));

    std::string missing;
    // The loop has verified or written each file that is not built in, so the paths are given here
    // without looking at the disk again.
    auto catalog = current->WithRemote(
        remote, hash,
        [&](const std::string&, const CatalogEntry& e) {
            std::string file = current->BuiltInFileFor(e);
            return file.empty() ? CacheFileFor(server, e.sha256) : file;
        },
        missing);
    // The signature goes first: a catalog on disk is never used without its signature.
    bool kept = ContentFiles::WriteAtomically(CachedSignaturePath(server),
                                              {signature.begin(), signature.end()}, error) &&
                ContentFiles::WriteAtomically(CachedCatalogPath(server), answer.body, error);
    // Not a failure of the update: the files are in place and the result stays ok. Only the next
    // start is affected.
    if (!kept) Log::Warningf("Catalog: the new catalog could not be kept for the next start: {}", error);
    CatalogJobResult r;
    r.ok = true;
    r.catalogIds = ids;
    r.remoteHash = hash;
    r.catalog = std::move(catalog);
    return r;
}

}  // namespace CatalogUpdater
}  // namespace engine

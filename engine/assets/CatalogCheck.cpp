// The catalog check's main-thread side: each call that has work to do runs it on
// a CatalogJob and an AfterFrame hook of the current Engine polls it, so results
// (and a new catalog) arrive only at frame boundaries, never in the middle of a
// frame. A call with nothing to do (no server configured) is done at once.
#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/AssetsState.h"
#include "engine/assets/CatalogUpdater.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using detail::State;
using Apply = void (*)(CatalogJobResult&);

ContentServerSettings ServerSettings() {
    const auto& s = State();
    return {s.serverUrl, s.cacheFolder, s.publicKey, s.connectMs, s.totalMs};
}

void DeliverRequests(CatalogJob& job) {
    for (auto& info : job.TakeRequests()) {
        auto hook = State().webHook;  // the hook may replace itself
        if (hook) hook(info);
    }
}

CatalogOperation Launch(const char* what, CatalogJob::Work work, Apply apply) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Errorf("Assets::{} needs a running Engine", what);
        return CatalogOperation::Failed("no Engine");
    }
    CatalogOperation handle = CatalogOperation::Pending(engine->NewOperation());
    auto job = std::make_shared<CatalogJob>(std::move(work));
    auto& jobs = State().jobs;
    std::erase_if(jobs, [](const std::weak_ptr<CatalogJob>& j) { return j.expired(); });
    jobs.push_back(job);
    const uint64_t generation = State().generation;
    auto hookId = std::make_shared<int>(0);
    // The hook lives in the Engine: when the Engine goes first, the job is cancelled
    // and joined with it and the operation (the Engine's too) is never touched again.
    *hookId = engine->AddPhaseHook(Phase::AfterFrame, [job, handle, apply, generation, hookId] {
        DeliverRequests(*job);
        if (!job->finished()) return;
        if (Engine* e = Engine::Current()) e->RemovePhaseHook(*hookId);
        CatalogJobResult result = job->TakeResult();
        DeliverRequests(*job);
        if (State().generation != generation) {
            result = {};
            result.error = "the catalog was closed";
        } else if (result.ok && apply) {
            apply(result);
        }
        handle.Finish(result.ok, std::move(result.catalogIds), std::move(result.error));
    });
    return handle;
}

// A call with nothing to wait for: done when it returns (its engine operation too).
CatalogOperation Done(const char* what, bool ok, std::string error) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Errorf("Assets::{} needs a running Engine", what);
        return CatalogOperation::Failed("no Engine");
    }
    CatalogOperation handle = CatalogOperation::Pending(engine->NewOperation());
    handle.Finish(ok, {}, ok ? std::string() : std::move(error));
    return handle;
}

}  // namespace

namespace detail {

void CancelCatalogJobs() {
    for (auto& weak : State().jobs)
        if (auto job = weak.lock()) job->Cancel();
    State().jobs.clear();
}

}  // namespace detail

CatalogOperation Assets::InitializeAsync() {
    auto& s = State();
    if (!s.catalog) {
        Log::Error("Assets::InitializeAsync: no catalog is open");
        return Done("InitializeAsync", false, "no catalog is open");
    }
    auto server = ServerSettings();
    if (s.initialized || server.ServerFolder().empty()) {
        s.initialized = true;
        return Done("InitializeAsync", true, {});  // nothing downloaded earlier to read
    }
    s.initialized = true;
    auto current = s.catalog;
    return Launch(
        "InitializeAsync",
        [server, current](CatalogJob& job) { return CatalogUpdater::Initialize(job, server, current); },
        [](CatalogJobResult& r) {
            if (!r.catalog) return;
            Log::Infof("Using the content downloaded earlier ({} addresses)", r.catalog->entries.size());
            detail::SwitchCatalog(std::move(r.catalog));
        });
}

CatalogOperation Assets::CheckForCatalogUpdatesAsync() {
    auto& s = State();
    if (!s.catalog) {
        Log::Error("Assets::CheckForCatalogUpdatesAsync: no catalog is open");
        return Done("CheckForCatalogUpdatesAsync", false, "no catalog is open");
    }
    // No server: the content we ship is the content we use.
    if (s.serverUrl.empty()) return Done("CheckForCatalogUpdatesAsync", true, {});
    auto current = s.catalog;
    auto server = ServerSettings();
    return Launch(
        "CheckForCatalogUpdatesAsync",
        [server, current](CatalogJob& job) { return CatalogUpdater::Check(job, server, current); },
        [](CatalogJobResult& r) { State().checkedRemoteHash = r.remoteHash; });
}

CatalogOperation Assets::UpdateCatalogsAsync(std::vector<std::string> catalogIds) {
    auto& s = State();
    if (s.serverUrl.empty())
        return Done("UpdateCatalogsAsync", catalogIds.empty(), "no content server is set");
    auto current = s.catalog;
    auto server = ServerSettings();
    std::string expected = s.checkedRemoteHash;
    return Launch(
        "UpdateCatalogsAsync",
        [server, current, ids = std::move(catalogIds), expected](CatalogJob& job) {
            return CatalogUpdater::Update(job, server, current, ids, expected);
        },
        [](CatalogJobResult& r) {
            if (!r.catalog) return;
            Log::Infof("Content catalog updated from the server ({} addresses)", r.catalog->entries.size());
            detail::SwitchCatalog(std::move(r.catalog));
            State().checkedRemoteHash.clear();
        });
}

}  // namespace engine

#pragma once
// One catalog call running on a worker thread. The work gets the job (to check
// for cancellation and to report its web requests) and returns a result; the main
// thread polls finished() at frame boundaries, then takes the result. Destroying
// the job cancels it and waits for the thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetData.h"
#include "engine/assets/ResolvedCatalog.h"

namespace engine {

struct CatalogJobResult {
    bool ok = false;
    std::vector<std::string> catalogIds;
    std::string error;
    std::string remoteHash;                          // check: the server catalog's hash
    std::shared_ptr<const ResolvedCatalog> catalog;  // initialise and update: the catalog to switch to
};

class CatalogJob {
  public:
    using Work = std::function<CatalogJobResult(CatalogJob&)>;

    // Starts the work on its own thread.
    explicit CatalogJob(Work work);
    ~CatalogJob();
    CatalogJob(const CatalogJob&) = delete;
    CatalogJob& operator=(const CatalogJob&) = delete;

    // Worker side.
    const std::atomic<bool>& cancelFlag() const { return _cancel; }
    bool cancelled() const { return _cancel.load(); }
    void NoteRequest(WebRequestInfo info);

    // Main side.
    void Cancel() { _cancel = true; }
    bool finished() const { return _finished.load(); }
    // The requests noted since the last call, in order.
    std::vector<WebRequestInfo> TakeRequests();
    // The result, once Finished (joins the thread).
    CatalogJobResult TakeResult();

  private:
    std::atomic<bool> _cancel{false};
    std::atomic<bool> _finished{false};
    std::mutex _mutex;
    std::vector<WebRequestInfo> _requests;
    CatalogJobResult _result;
    std::thread _thread;
};

}  // namespace engine

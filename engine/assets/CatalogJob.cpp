/*
 * Runs the work on its own thread and passes requests and the result to the main thread under one
 * mutex, with an atomic flag marking the end.
 */
#include "engine/assets/CatalogJob.h"

#include <exception>
#include <utility>

namespace engine {

CatalogJob::CatalogJob(Work work) {
    _thread = std::thread([this, work = std::move(work)] {
        CatalogJobResult result;
        try {
            result = work(*this);
        } catch (const std::exception& e) {
            result = {};
            result.error = e.what();
        }
        {
            std::lock_guard lock(_mutex);
            _result = std::move(result);
        }
        // Set only after the result is stored, so whoever sees finished() finds it in place.
        _finished = true;
    });
}

CatalogJob::~CatalogJob() {
    _cancel = true;
    // The worker uses this object's members until it ends, so they must outlive it.
    if (_thread.joinable()) _thread.join();
}

void CatalogJob::NoteRequest(WebRequestInfo info) {
    std::lock_guard lock(_mutex);
    _requests.push_back(std::move(info));
}

std::vector<WebRequestInfo> CatalogJob::TakeRequests() {
    std::lock_guard lock(_mutex);
    return std::exchange(_requests, {});
}

CatalogJobResult CatalogJob::TakeResult() {
    if (_thread.joinable()) _thread.join();
    std::lock_guard lock(_mutex);
    return std::move(_result);
}

}  // namespace engine

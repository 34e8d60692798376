#pragma once
// HTTP GET for the catalog check, over libcurl. Blocking: call it on a worker
// thread. Thread-safe (each call has its own connection).
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;                            // http:// or https:// only; other schemes are refused
    int connectMs = 5000;                       // time allowed to connect
    int totalMs = 15000;                        // time allowed for the whole request
    uint64_t maxBytes = 0;                      // a longer body fails the request
    const std::atomic<bool>* cancel = nullptr;  // set to abort the request early
};

struct HttpResponse {
    bool ok = false;  // a 2xx answer with a body of at most maxBytes
    long status = 0;  // the HTTP status, 0 when no answer came
    std::vector<uint8_t> body;
    std::string error;  // why it failed
};

// No redirects are followed and no proxy is used for loopback addresses.
HttpResponse HttpGet(const HttpRequest& request);

}  // namespace engine

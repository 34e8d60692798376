/*
 * Performs one blocking GET through libcurl's easy interface and turns the outcome into an
 * HttpResponse. HttpGet keeps a Transfer on its stack and gives it to two callbacks: OnBody
 * collects the body within the byte limit, and OnProgress watches the cancel flag. Once the
 * transfer ends, one error text is chosen, and a failed request loses its partial body.
 */
#include "engine/assets/ContentClient.h"

#include <curl/curl.h>

#include <mutex>

#include <fmt/format.h>

#include "engine/app/AppIdentity.h"
#include "engine/assets/ContentPath.h"

namespace engine {
namespace {

struct Transfer {
    std::vector<uint8_t>* body;
    uint64_t maxBytes;
    bool tooLong = false;
    const std::atomic<bool>* cancel;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counts the bytes that really arrive, since a server need not announce the length. With a
    // limit of 1024 and 1000 bytes held, a chunk of 100 is refused whole. A limit of 0 lets only
    // an empty body through.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLong = true;
        return 0;  // aborts the transfer
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes libcurl abort, so a cancelled request ends as an ordinary failed
    // response.
    return (t->cancel && t->cancel->load()) ? 1 : 0;
}

void GlobalInit() {
    // Global setup must be complete before libcurl is used; call_once makes threads that arrive
    // during the first call wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    if (!ContentPath::IsHttpUrl(request.url)) {
        response.error = "not an http(s) URL";
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "libcurl could not start a request";
        return response;
    }
    Transfer transfer{&response.body, request.maxBytes, false, request.cancel};
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore arrives as its 3xx status and becomes an error below.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalMs));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default; without this line OnProgress would not run and cancel
    // would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const std::string agent = UserAgent();
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());

    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_cleanup(curl);

    // Tested before code, because stopping in OnBody makes libcurl report a write error, which
    // would hide the real reason.
    if (transfer.tooLong) {
        response.error = fmt::format("the answer is longer than {} bytes", request.maxBytes);
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    } else if (response.status < 200 || response.status >= 300) {
        response.error = fmt::format("HTTP status {}", response.status);
    } else {
        response.ok = true;
    }
    if (!response.ok) response.body.clear();
    return response;
}

}  // namespace engine

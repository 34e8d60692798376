/*
 * Performs one blocking HTTP GET with a fresh libcurl handle, using functions bound on the first
 * request. HttpGet passes a Transfer to two callbacks that run inside perform: OnBody appends to
 * the response body and enforces the size limit, while OnProgress aborts once the caller's cancel
 * flag is set. The outcome is then reduced to ok, or to an error text with an empty body.
 */
#include "engine/assets/ContentClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/app/AppIdentity.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/LoadedLibrary.h"

namespace engine {
namespace {

struct Transfer {
    std::vector<uint8_t>* body;
    uint64_t maxBytes;
    bool tooLong = false;
    const std::atomic<bool>* cancel;
};

// The limit is inclusive: with maxBytes 10 and 8 bytes held, 2 more are accepted and 3 are
// refused. libcurl reports a short return as a write error, so tooLong keeps the real reason for
// HttpGet.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLong = true;
        return 0;  // aborts the transfer
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    return (t->cancel && t->cancel->load()) ? 1 : 0;
}

// libcurl and the dozens of libraries it brings (TLS, LDAP, Kerberos, SSH, ...) are opened on
// the first request alone: a session that never fetches content does not map their pages.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
};

// The library's functions, its global state made once; null when it cannot be opened.
const Curl* OpenCurl() {
    // A static initialiser runs once even when threads race to it, so curl_global_init is called
    // at most once. A failure is remembered too: later requests get null without another attempt.
    static const Curl* const curl = []() -> const Curl* {
        using LoadedLibrary::Bind;
        std::string error;
        void* library = LoadedLibrary::Open("libcurl.so.4", error);
        if (library == nullptr) return nullptr;
        static Curl c;
        if (!Bind(library, "curl_global_init", c.globalInit) || !Bind(library, "curl_easy_init", c.init) ||
            !Bind(library, "curl_easy_setopt", c.setopt) || !Bind(library, "curl_easy_perform", c.perform) ||
            !Bind(library, "curl_easy_getinfo", c.getinfo) ||
            !Bind(library, "curl_easy_cleanup", c.cleanup) ||
            !Bind(library, "curl_easy_strerror", c.strerror) || c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &c;
    }();
    return curl;
}

}  // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    HttpResponse response;
    if (!ContentPath::IsHttpUrl(request.url)) {
        response.error = "not an http(s) URL";
        return response;
    }
    const Curl* lib = OpenCurl();
    if (lib == nullptr) {
        response.error = "libcurl could not be opened";
        return response;
    }
    CURL* curl = lib->init();
    if (!curl) {
        response.error = "libcurl could not start a request";
        return response;
    }
    Transfer transfer{&response.body, request.maxBytes, false, request.cancel};
    char errorText[CURL_ERROR_SIZE] = {0};
    lib->setopt(curl, CURLOPT_URL, request.url.c_str());
    lib->setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore ends as an error: a 302 fails the 2xx test below and gives "HTTP status
    // 302".
    lib->setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
    lib->setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // setopt is variadic and reads numeric options like this one as long, so an int must be cast
    // and literals need their L.
    lib->setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectMs));
    lib->setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalMs));
    lib->setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    lib->setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    lib->setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when NOPROGRESS is off; without this line the
    // cancel flag would have no effect.
    lib->setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    lib->setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib->setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    const std::string agent = UserAgent();
    lib->setopt(curl, CURLOPT_USERAGENT, agent.c_str());

    CURLcode code = lib->perform(curl);
    // Must come before cleanup, which frees the handle the status is read from.
    lib->getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    lib->cleanup(curl);

    // Tested first because stopping in OnBody also makes code an error, whose text would hide the
    // size limit.
    if (transfer.tooLong) {
        response.error = fmt::format("the answer is longer than {} bytes", request.maxBytes);
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? std::string(errorText) : std::string(lib->strerror(code));
    } else if (response.status < 200 || response.status >= 300) {
        response.error = fmt::format("HTTP status {}", response.status);
    } else {
        response.ok = true;
    }
    // Drops partial data and the bodies of HTTP error pages; the status is kept.
    if (!response.ok) response.body.clear();
    return response;
}

}  // namespace engine

/*
 * Keeps one process-wide identity that the setter replaces whole; the getter returns a reference
 * to it, so a later set shows through references already taken.
 */
#include "engine/app/AppIdentity.h"

namespace engine {

namespace {
AppIdentity& Current() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

void SetAppIdentity(AppIdentity identity) {
    Current() = std::move(identity);
}

const AppIdentity& GetAppIdentity() {
    return Current();
}

std::string UserAgent() {
    const AppIdentity& id = Current();
    return id.userAgent.empty() ? id.id + "/" + id.version : id.userAgent;
}

}  // namespace engine

#pragma once
// Sets the application's identity for a part of a test and puts back the one
// that was set before.
#include <utility>

#include "engine/app/AppIdentity.h"

class ScopedAppIdentity {
  public:
    explicit ScopedAppIdentity(engine::AppIdentity identity) : _before(engine::GetAppIdentity()) {
        engine::SetAppIdentity(std::move(identity));
    }
    ~ScopedAppIdentity() { engine::SetAppIdentity(_before); }
    ScopedAppIdentity(const ScopedAppIdentity&) = delete;
    ScopedAppIdentity& operator=(const ScopedAppIdentity&) = delete;

  private:
    engine::AppIdentity _before;  // a copy: SetAppIdentity overwrites what GetAppIdentity refers to
};

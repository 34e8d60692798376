#pragma once
// Libraries opened on first use in place of being linked (libcurl for content requests,
// libcrypto for catalog signatures): a session that never needs one maps none of its pages.
// An opened library stays open for good, so the functions bound from it stay valid. Thread-safe.
#include <string>

namespace engine::LoadedLibrary {

// The library of that file name, looked up as the dynamic loader looks, opened once (later calls
// give the same handle). Null, with error set to one line naming the library and why, when it
// cannot be opened; a later call tries again.
void* Open(const std::string& fileName, std::string& error);
// The address of the named symbol of an opened library; null when it has none.
void* Find(void* library, const char* name);

// Binds the named function of an opened library to `function`; false when it has none.
template <typename F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(Find(library, name));
    return function != nullptr;
}

}  // namespace engine::LoadedLibrary

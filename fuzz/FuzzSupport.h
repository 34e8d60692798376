#pragma once
// What every fuzz target shares: a quiet log (the inputs are bad on purpose)
// and a check that stops the run with a message when a property fails.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"

namespace fuzz {

// Turns stderr logging off once per process.
inline void Quiet() {
    static bool done = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)done;
}

// Aborts (so the fuzzer keeps the input) when ok is false.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

#pragma once
// What the command line asked of this run, read by the boot object.
#include <cstdint>
#include <optional>

struct LaunchOptions {
    // Seeds the random generator instead of the clock's seconds (replays).
    static inline std::optional<uint32_t> seed;
};

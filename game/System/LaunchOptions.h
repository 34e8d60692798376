#pragma once
// What the command line asked of this run, read by the boot object.
#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
    // Seeds the random generator instead of the clock's seconds (replays).
    static inline std::optional<uint32_t> seed;
    // The player's language choice from the command line (any locale name); taken
    // once by the localisation at start-up, which keeps it like a choice made in
    // the game, then cleared. Empty: none.
    static inline std::string language;
};

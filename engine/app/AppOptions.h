#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine {

struct AppOptions {
    bool headless = false;          // --headless: no window, fixed step, sound rendered offline
    bool audioDevice = false;       // --audio-device: play on the audio device even when headless
    bool drawEveryFrame = false;    // --draw-every-frame: headless, draw each frame as a window does
    bool frameStats = false;        // --frame-stats: print the drawn frames' times when the run ends
    std::optional<int64_t> frames;  // --frames N: stop after N frames (none: until quit, or headless
                                    // with a script, until the frame of its last step)
    std::string saveDir;            // --save-dir DIR, resolved and created by ParseOptions
    std::optional<int64_t> seed;    // --seed N: seeds the global random generator
    std::string lang;               // --lang CODE, normalised ("zh_TW" -> "zh-TW"); empty: system language
    std::string scriptPath;         // --script FILE: replayed taps, keys, pauses, clock moves, screenshots
    double step = 1.0 / 60.0;       // --step SECONDS: the headless frame step, kMinStep..kMaxStep
    std::optional<DateTime> clock;  // --clock yyyy-MM-ddTHH:mm:ssZ: the UTC time the device clock starts at
    bool help = false;              // --help / -h: print UsageText() and exit 0
};

// The range --step accepts, in seconds.
inline constexpr double kMinStep = 0.001;
inline constexpr double kMaxStep = 1.0;

// Parses argv ("--opt value" or "--opt=value"). On success error is empty; unless --help was
// given, the save folder (default $XDG_DATA_HOME/<app id>, else ~/.local/share/<app id>) exists
// afterwards. On failure error holds one line naming the bad option; the caller exits with code 2.
AppOptions ParseOptions(int argc, char** argv, std::string& error);

// The save folder used when --save-dir is not given; empty when neither XDG_DATA_HOME nor HOME is set.
std::string DefaultSaveDir();

// The --help text, ending in a newline.
std::string UsageText();

}  // namespace engine

/*
 * Turns the command line into an AppOptions, settles the save folder and builds the usage text.
 * ParseOptions walks the arguments once, using the small parsers above it to check values, and
 * stops at the first mistake. After the walk it picks a default save folder if none was given and
 * creates it. Failure is reported through the error string alone.
 */
#include "engine/app/AppOptions.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/app/AppIdentity.h"
#include "engine/app/AppInfo.h"

namespace engine {
namespace {

bool ParseInt(std::string_view text, int64_t& out) {
    // from_chars does not accept a leading plus sign, so it is dropped here to let "+5" through.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing text such as "12x"; a number too large for int64_t fails
    // through ec.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSeconds(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan". The isfinite test is needed because a NaN would pass
    // the caller's range check, where both comparisons come out false.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// "yyyy-MM-ddTHH:mm:ssZ" (the Z may be left out; the time is UTC either way).
std::optional<DateTime> ParseUtc(std::string_view text) {
    // ISO 8601 ("2026-01-01T00:00:00Z", the Z optional) or the save's own time
    // text ("2026-01-01 00:00:00", never with a Z).
    const bool zulu = text.ends_with('Z');
    if (zulu) text.remove_suffix(1);
    // The length test comes first so that index 10, the separator between date and time, exists.
    // "2026-01-01T00:00:00Z" is 19 characters once the Z is gone; the same text with a space and a
    // Z is refused.
    if (text.size() != 19 || !(text[10] == 'T' || (text[10] == ' ' && !zulu))) return std::nullopt;
    std::string invariant(text);
    invariant[10] = ' ';
    return DateTime::ParseInvariant(invariant);
}

bool CreateSaveDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Success is judged by whether the folder is there afterwards, so one that already existed
    // counts as well. When ec holds no reason, the message says "not a folder".
    if (!std::filesystem::is_directory(dir)) {
        error = fmt::format("cannot create the save folder '{}': {}", dir,
                            ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

}  // namespace

std::string DefaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return (std::filesystem::path(xdg) / GetAppIdentity().id).string();
    }
    const char* home = std::getenv("HOME");
    // With HOME=/home/u and the id "game" this gives /home/u/.local/share/game. If neither
    // variable is usable the result is empty, which ParseOptions turns into an error.
    if (home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / GetAppIdentity().id).string();
    return {};
}

// The caller must look at error before using the result: on a mistake the options read so far come
// back, with the rest at their defaults. An option given twice keeps its last value.
AppOptions ParseOptions(int argc, char** argv, std::string& error) {
    AppOptions o;
    error.clear();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--save-dir=a=b" yields the value "a=b". Short options are
        // not split: "-h=1" stays whole and ends as an unknown option.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Returns true when the switch stands alone; "--headless=1" sets the error instead.
        auto flag = [&]() {
            if (inlineValue) error = fmt::format("{} takes no value", name);
            return !inlineValue;
        };
        auto value = [&](std::string_view& out) {
            if (inlineValue) {
                out = *inlineValue;
            } else if (i + 1 < argc) {
                // Advancing i consumes the next argument so the loop does not read it as an
                // option. It is taken even when it starts with a dash, which is what lets "--seed
                // -5" work.
                out = argv[++i];
            } else {
                error = fmt::format("{} needs a value", name);
                return false;
            }
            return true;
        };
        std::string_view v;
        if (name == "--help" || name == "-h") {
            if (!flag()) return o;
            o.help = true;
        } else if (name == "--headless") {
            if (!flag()) return o;
            o.headless = true;
        } else if (name == "--audio-device") {
            if (!flag()) return o;
            o.audioDevice = true;
        } else if (name == "--draw-every-frame") {
            if (!flag()) return o;
            o.drawEveryFrame = true;
        } else if (name == "--frame-stats") {
            if (!flag()) return o;
            o.frameStats = true;
        } else if (name == "--frames") {
            if (!value(v)) return o;
            int64_t n = 0;
            if (!ParseInt(v, n) || n < 0) {
                error = fmt::format("--frames needs a whole number of frames, 0 or more, not '{}'", v);
                return o;
            }
            o.frames = n;
        } else if (name == "--seed") {
            if (!value(v)) return o;
            int64_t n = 0;
            if (!ParseInt(v, n)) {
                error = fmt::format("--seed needs a whole number, not '{}'", v);
                return o;
            }
            o.seed = n;
        } else if (name == "--step") {
            if (!value(v)) return o;
            double s = 0;
            // Both bounds are included, so a step of exactly kMinStep or kMaxStep is accepted.
            if (!ParseSeconds(v, s) || s < kMinStep || s > kMaxStep) {
                error = fmt::format("--step needs seconds from {} to {}, not '{}'", kMinStep, kMaxStep, v);
                return o;
            }
            o.step = s;
        } else if (name == "--clock") {
            if (!value(v)) return o;
            o.clock = ParseUtc(v);
            if (!o.clock) {
                error = fmt::format("--clock needs a UTC time such as 2026-01-01T00:00:00Z, not '{}'", v);
                return o;
            }
        } else if (name == "--lang") {
            if (!value(v)) return o;
            auto code = AppInfo::NormalizeLanguage(v);
            if (!code) {
                error = fmt::format("--lang needs a language code such as en, ja or zh-TW, not '{}'", v);
                return o;
            }
            // The normalised code is stored, not the typed text: "zh_HK" becomes "zh-TW" and
            // "en_US" becomes "en".
            o.lang = *code;
        } else if (name == "--save-dir" || name == "--script") {
            if (!value(v)) return o;
            if (v.empty()) {
                error = fmt::format("{} needs a non-empty path", name);
                return o;
            }
            (name == "--script" ? o.scriptPath : o.saveDir) = std::string(v);
        } else if (arg.starts_with("-")) {
            // Tested after the known names, since they start with a dash too. The message uses arg
            // rather than name, so it shows an inline value as typed.
            error = fmt::format("unknown option '{}'", arg);
            return o;
        } else {
            error = fmt::format("unexpected argument '{}'", arg);
            return o;
        }
    }
    // Help returns before the save folder is touched, so it works without HOME and creates nothing
    // on disk.
    if (o.help) return o;
    if (o.saveDir.empty()) {
        o.saveDir = DefaultSaveDir();
        if (o.saveDir.empty()) {
            error = "no save folder: HOME and XDG_DATA_HOME are unset; give --save-dir DIR";
            return o;
        }
    }
    // The returned bool is not needed here, because a failure has already filled error.
    CreateSaveDir(o.saveDir, error);
    return o;
}

std::string UsageText() {
    const AppIdentity& app = GetAppIdentity();
    // The numbered placeholders let the id appear three times from one argument, and a literal
    // brace in this text would have to be doubled. The step range is written out by hand, so a
    // change to kMinStep or kMaxStep has to be repeated here.
    return fmt::format(
        "Usage: {0} [options]\n"
        "{1} {2}. {3}\n"
        "\n"
        "Options:\n"
        "  --headless          run without a display, at a fixed step, as fast as possible;\n"
        "                      the sound is rendered offline, in step with the frames\n"
        "  --audio-device      play on the audio device even when headless\n"
        "  --draw-every-frame  headless, draw every frame as a window does (by default only\n"
        "                      the frames a screenshot takes are drawn); pictures made ahead\n"
        "                      get the rest of each frame at the step, as in a shown game\n"
        "  --frame-stats       at the end, print one line of the drawn frames' times: the\n"
        "                      median, the 99th percentile and the worst, with what it drew,\n"
        "                      the most memory the pictures' rasters took, then each frame\n"
        "                      drawn in over 8 ms\n"
        "  --frames N          stop after N frames\n"
        "  --step SECONDS      the headless frame step, 0.001 to 1 (default 1/60)\n"
        "  --clock TIME        the UTC time the device clock starts at, e.g. 2026-01-01T00:00:00Z\n"
        "                      (default: now); headless, the clock then moves only by the step\n"
        "                      and the script, so a replay reads the same times\n"
        "  --save-dir DIR      where saves and logs go (default $XDG_DATA_HOME/{0}\n"
        "                      or ~/.local/share/{0}); created if missing\n"
        "  --seed N            seed of the random generator, for repeatable runs\n"
        "  --lang CODE         play in this language (en, ja, ko, th, zh-CN, zh-TW), kept\n"
        "                      like a choice made in the game\n"
        "  --script FILE       replay taps, keys, pauses, clock moves and screenshots; lines:\n"
        "                        at frame F tap X Y | down X Y | up X Y | drag X1 Y1 X2 Y2 N\n"
        "                        at frame F key escape|q|w|e|r|t|y   (back key; a cat's dances)\n"
        "                        at frame F background SECONDS | clock +SECONDS | clock -SECONDS\n"
        "                        at frame F screenshot FILE.png | quit\n"
        "                        screen W H   (the screen size the X Y were picked on)\n"
        "                      X Y are screenshot pixels, origin top-left; frames count from 0\n"
        "  -h, --help          print this text\n",
        app.id, app.name, AppInfo::Version(), app.about);
}

}  // namespace engine

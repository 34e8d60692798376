/*
 * Turns replay-script text into a sorted list of steps, or into one error text. Load reads a
 * bounded amount of a regular file and hands it to Parse, which cuts the text into lines, strips
 * comments and gives each line to a fresh LineParser. That parser appends steps to a shared
 * pending list or sets the script's screen size; an empty string from it means success. The first
 * bad line ends the parse and the collected steps are dropped. The final sort sets the play order,
 * with file order left to settle ties.
 */
#include "engine/app/Script.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace engine {
namespace {

// Far below the int64_t limit, so the F+1 of a tap or key and the F+N of a drag cannot overflow:
// the last frame a command can reach is 1,000,000,100,000.
constexpr int64_t kMaxFrame = 1'000'000'000'000;
constexpr int64_t kMaxDragFrames = Script::kMaxDragFrames;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Pending = ScriptStep;

// '\r' counts as white space, so Trim and Tokens drop the one a CRLF file leaves at the end of a
// line.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line without its comment: '#' at the start or after white space.
std::string_view StripComment(std::string_view line) {
    // A '#' inside a word stays: 'shot#1.png' is kept whole, while 'shot.png #1' loses its '#1'.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits on white space; offsets[i] is where token i starts in the line.
std::vector<std::string_view> Tokens(std::string_view s, std::vector<size_t>& offsets) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) {
            out.push_back(s.substr(start, i - start));
            offsets.push_back(start);
        }
    }
    return out;
}

// Accepts a decimal integer only if it fills the whole token: '12x', '1.5', '+3' and an empty
// token fail, as does a value too big for int64_t. out may be written even on failure ('12x'
// leaves 12), so use it only after a true result.
bool ToInt(std::string_view t, int64_t& out) {
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty();
}

bool ToNumber(std::string_view t, double& out) {
    // from_chars takes no leading '+', so it is dropped here to let 'clock +30' through.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars also reads 'inf' and 'nan'; isfinite turns them away.
    return ec == std::errc() && end == t.data() + t.size() && !t.empty() && std::isfinite(out);
}

// Parses one line into steps; returns an error text (without the NAME:LINE prefix) or empty.
class LineParser {
  public:
    // Holds views into the caller's line and references to its list and screen size, so it must
    // not outlive them. Text that has to last is copied, as in ParseScreenshot.
    LineParser(std::string_view line, int number, std::vector<Pending>& out,
               std::optional<std::pair<int, int>>& screen)
        : _line(line), _number(number), _out(out), _screen(screen) {
        _tokens = Tokens(line, _offsets);
    }

    std::string Parse() {
        // A blank or comment-only line is a success that adds no step.
        if (_tokens.empty()) return {};
        if (_tokens[0] == "screen") return ParseScreen();
        if (_tokens.size() < 4 || _tokens[0] != "at" || _tokens[1] != "frame") {
            return fmt::format("expected 'at frame F ACTION' or 'screen W H', got '{}'", Trim(_line));
        }
        if (!ToInt(_tokens[2], _frame) || _frame < 0 || _frame > kMaxFrame) {
            return fmt::format("bad frame number '{}' (a whole number from 0)", _tokens[2]);
        }
        std::string_view action = _tokens[3];
        _args.assign(_tokens.begin() + 4, _tokens.end());
        if (action == "tap") return ParseTap();
        if (action == "down" || action == "up") return ParsePoint(action);
        if (action == "drag") return ParseDrag();
        if (action == "key") return ParseKey();
        if (action == "background") return ParseBackground();
        if (action == "clock") return ParseClock();
        if (action == "screenshot") return ParseScreenshot();
        if (action == "quit") return _args.empty() ? Add(_frame, ScriptQuit{}) : Extra("quit");
        return fmt::format(
            "unknown action '{}' (tap, down, up, drag, key, background, clock, screenshot, quit)", action);
    }

  private:
    // Appends a step to be played in frame, but records _frame, the one written on the line, as
    // its origin for sorting. Returns the empty success text, so a caller can end with this call
    // or ignore its result.
    std::string Add(int64_t frame, ScriptAction action) {
        _out.push_back(ScriptStep{frame, _number, std::move(action), _frame});
        return {};
    }

    std::string Extra(std::string_view action) { return fmt::format("too many values after '{}'", action); }

    // Demands exactly count numbers and writes them to out, which must have room for them. After
    // an error out may be partly filled.
    std::string Numbers(std::string_view action, size_t count, std::string_view usage, double* out) {
        if (_args.size() < count) return fmt::format("'{}' needs {}", action, usage);
        if (_args.size() > count) return Extra(action);
        for (size_t i = 0; i < count; ++i) {
            if (!ToNumber(_args[i], out[i])) return fmt::format("bad number '{}' in '{}'", _args[i], action);
        }
        return {};
    }

    std::string ParseScreen() {
        int64_t w = 0, h = 0;
        if (_tokens.size() != 3 || !ToInt(_tokens[1], w) || !ToInt(_tokens[2], h) || w < 1 || h < 1 ||
            w > 100000 || h > 100000) {
            return "expected 'screen W H' with whole numbers of pixels";
        }
        // A later 'screen' line replaces an earlier one.
        _screen = std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
        return {};
    }

    std::string ParseTap() {
        double v[2];
        if (auto e = Numbers("tap", 2, "X Y", v); !e.empty()) return e;
        float x = static_cast<float>(v[0]), y = static_cast<float>(v[1]);
        // 'at frame 10 tap 5 6' gives a Down in frame 10 and an Up in frame 11, both with origin
        // 10.
        Add(_frame, ScriptPointer{PointerPhase::Down, x, y});
        return Add(_frame + 1, ScriptPointer{PointerPhase::Up, x, y});
    }

    std::string ParsePoint(std::string_view action) {
        double v[2];
        if (auto e = Numbers(action, 2, "X Y", v); !e.empty()) return e;
        PointerPhase phase = action == "down" ? PointerPhase::Down : PointerPhase::Up;
        return Add(_frame, ScriptPointer{phase, static_cast<float>(v[0]), static_cast<float>(v[1])});
    }

    std::string ParseDrag() {
        double v[5];
        if (auto e = Numbers("drag", 5, "X1 Y1 X2 Y2 N", v); !e.empty()) return e;
        int64_t n = 0;
        // Numbers has only checked N as a double, so it is read again as an integer: '3.5' and
        // '3.0' get this far and are refused here.
        if (!ToInt(_args[4], n) || n < 1 || n > kMaxDragFrames) {
            return fmt::format("bad frame count '{}' in 'drag' (a whole number from 1 to {})", _args[4],
                               kMaxDragFrames);
        }
        return Add(_frame, ScriptDrag{static_cast<float>(v[0]), static_cast<float>(v[1]),
                                      static_cast<float>(v[2]), static_cast<float>(v[3]), n});
    }

    std::string ParseKey() {
        if (_args.empty()) return "'key' needs a key name (escape, q, w, e, r, t, y, ...)";
        if (_args.size() > 1) return Extra("key");
        auto key = KeyFromName(_args[0]);
        if (!key) return fmt::format("unknown key '{}'", _args[0]);
        Add(_frame, ScriptKey{*key, true});
        return Add(_frame + 1, ScriptKey{*key, false});
    }

    std::string ParseBackground() {
        double s = 0;
        if (auto e = Numbers("background", 1, "SECONDS", &s); !e.empty()) return e;
        if (s < 0) return fmt::format("'background' needs seconds from 0, not '{}'", _args[0]);
        return Add(_frame, ScriptBackground{s});
    }

    // Unlike 'background', either sign is accepted.
    std::string ParseClock() {
        double s = 0;
        if (auto e = Numbers("clock", 1, "+SECONDS or -SECONDS", &s); !e.empty()) return e;
        return Add(_frame, ScriptClock{s});
    }

    // Inner runs of spaces stay as written, since the path is cut from the line at the fifth
    // token's offset, not joined from tokens.
    std::string ParseScreenshot() {
        // The path is the rest of the line, so it may hold spaces.
        std::string_view path = _tokens.size() > 4 ? Trim(_line.substr(_offsets[4])) : std::string_view();
        if (path.empty()) return "'screenshot' needs a file name";
        return Add(_frame, ScriptScreenshot{std::string(path)});
    }

    std::string_view _line;
    int _number;
    std::vector<Pending>& _out;
    std::optional<std::pair<int, int>>& _screen;
    std::vector<std::string_view> _tokens;
    std::vector<size_t> _offsets;
    std::vector<std::string_view> _args;
    int64_t _frame = 0;
};

}  // namespace

std::pair<float, float> ScriptDrag::At(int64_t k) const {
    // The end point is returned as stored, free of rounding, and a k past the end stays there.
    // Before that the path is a straight line: x from 100 to 200 over 4 frames has t = 0.25 and x
    // = 125 at k = 1.
    if (k >= frames) return {x2, y2};
    double t = static_cast<double>(k) / static_cast<double>(frames);
    return {static_cast<float>(x1 + (static_cast<double>(x2) - x1) * t),
            static_cast<float>(y1 + (static_cast<double>(y2) - y1) * t)};
}

// The sort in Parse and the comparison in ScriptPlayer::Take rely on the order of the enum's
// values. Pointer, key and drag steps fall through to Input, as would a new kind of action not
// tested for here.
ScriptStage StageOf(const ScriptAction& action) {
    if (std::holds_alternative<ScriptBackground>(action) || std::holds_alternative<ScriptClock>(action)) {
        return ScriptStage::BeforeFrame;
    }
    if (std::holds_alternative<ScriptScreenshot>(action) || std::holds_alternative<ScriptQuit>(action)) {
        return ScriptStage::AfterFrame;
    }
    return ScriptStage::Input;
}

std::optional<Script> Script::Parse(std::string_view text, std::string_view name, std::string& error) {
    error.clear();
    if (text.size() > kMaxBytes) {
        error = fmt::format("{}: the script is larger than {} bytes", name, kMaxBytes);
        return std::nullopt;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    Script script;
    std::vector<Pending> pending;
    int number = 0;
    // The number == 0 test lets an empty text through once, as one blank line. A final newline
    // adds no further line.
    while (!text.empty() || number == 0) {
        ++number;
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Measured before the comment is cut off, so a long comment counts towards the limit, and
        // so does a trailing '\r'.
        if (raw.size() > kMaxLineBytes) {
            error = fmt::format("{}:{}: the line is {} bytes; at most {} are read", name, number, raw.size(),
                                kMaxLineBytes);
            return std::nullopt;
        }
        std::string_view line = StripComment(raw);
        std::string message = LineParser(line, number, pending, script._screen).Parse();
        if (!message.empty()) {
            error = fmt::format("{}:{}: {}", name, number, message);
            return std::nullopt;
        }
        if (text.empty()) break;
    }
    // With taps at 10 and 11, frame 11 holds the first tap's Up (origin 10) and the second's Down
    // (origin 11); the Up goes first even if the two lines are swapped in the file. Steps with
    // equal keys keep file order, which needs a stable sort.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        auto key = [](const Pending& p) {
            return std::tuple(p.frame, static_cast<int>(StageOf(p.action)), p.origin);
        };
        return key(a) < key(b);
    });
    script._steps = std::move(pending);
    return script;
}

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = fmt::format("cannot read the script '{}': no such file", path);
        return std::nullopt;
    }
    // Tested before opening, because opening a pipe can block and reading a device may never end.
    if (!std::filesystem::is_regular_file(status)) {
        error = fmt::format("cannot read the script '{}': not a regular file", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the script '{}'", path);
        return std::nullopt;
    }
    // One byte past the limit is enough to tell an oversized file, whatever its real size.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is normal here; only badbit
    // means a real read error.
    if (in.bad()) {
        error = fmt::format("cannot read the script '{}'", path);
        return std::nullopt;
    }
    // Cut to the bytes actually read. An oversized file leaves kMaxBytes + 1 of them, which Parse
    // refuses.
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text, path, error);
}

}  // namespace engine

/*
 * Fills patterns such as "{0,5:N0}" with arguments and lists the argument indices a pattern uses.
 * Both jobs run on one scanner that splits the pattern into literal text and items and passes each
 * piece to a callback, so they agree on what counts as an item. Faults do not stop the scan: the
 * doubtful part stays in the output and the first fault is described to the caller. Number formats
 * are handed to FormatNumber, and an argument's ready-made text is used where that yields nothing.
 */
#include "engine/localization/TextFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

constexpr int kMaxIndex = 999999;  // far beyond any text; keeps the number in an int

// Texts come from content updates too: a width is capped so that one item cannot
// pad a text to megabytes. Far wider than any line a screen shows.
constexpr int kMaxAlignment = kMaxTextAlignment;

struct Item {
    int index = -1;
    int alignment = 0;
    std::string_view format;  // after the ':', empty when none
    size_t end = 0;           // one past the closing brace
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Reads digits at i into value; false when there are none or too many.
bool ReadNumber(std::string_view s, size_t& i, int& value) {
    size_t start = i;
    long long v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        v = v * 10 + (s[i] - '0');
        // Checked at every digit, so v stays small however long the digits run. Item widths are
        // read here too: a width of 1000000 makes the item malformed, while 999999 parses and is
        // capped later when padding.
        if (v > kMaxIndex) return false;
        ++i;
    }
    value = static_cast<int>(v);
    return i > start;
}

// Parses the item whose '{' is at open. False for a malformed item.
bool ParseItem(std::string_view s, size_t open, Item& item) {
    // Reads index, optional width, optional format and closing brace, in that order. "{0,-5:N0}"
    // at position 0 gives index 0, alignment -5, format "N0" and end 9. Spaces may follow the
    // index or surround the width, but "{ 0}" is malformed because a digit must come right after
    // the brace.
    size_t i = open + 1;
    if (!ReadNumber(s, i, item.index)) return false;
    SkipSpaces(s, i);
    if (i < s.size() && s[i] == ',') {
        ++i;
        SkipSpaces(s, i);
        bool left = i < s.size() && s[i] == '-';
        if (left) ++i;
        int width = 0;
        if (!ReadNumber(s, i, width)) return false;
        item.alignment = left ? -width : width;
        SkipSpaces(s, i);
    }
    if (i < s.size() && s[i] == ':') {
        size_t formatStart = i + 1;
        while (i < s.size() && s[i] != '}') {
            // An opening brace inside a format means the item was never closed. Failing here lets
            // the scanner go on after the first brace and still find the inner item.
            if (s[i] == '{') return false;
            ++i;
        }
        item.format = s.substr(formatStart, i - formatStart);
    }
    if (i >= s.size() || s[i] != '}') return false;
    item.end = i + 1;
    return true;
}

size_t CodePoints(std::string_view s) {
    // Counts the bytes that do not continue a UTF-8 sequence, so "日" with its three bytes counts
    // as one. A combining mark counts as one of its own.
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void SetProblem(std::string* problem, std::string text) {
    // The first fault wins, so callers clear the string before a scan; old text left in it would
    // hide a new fault.
    if (problem && problem->empty()) *problem = std::move(text);
}

// Walks the pattern: literal text goes to onText, each item to onItem (which
// returns the text that replaces it). Faults are described in *problem.
template <class OnText, class OnItem>
void Scan(std::string_view s, std::string* problem, OnText onText, OnItem onItem) {
    size_t i = 0;
    while (i < s.size()) {
        size_t brace = s.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            onText(s.substr(i));
            return;
        }
        onText(s.substr(i, brace - i));
        char c = s[brace];
        // Tested before anything else about the brace, so "{{0}}" comes out as the literal "{0}"
        // and is not read as an item.
        if (brace + 1 < s.size() && s[brace + 1] == c) {  // "{{" or "}}"
            onText(s.substr(brace, 1));
            i = brace + 2;
            continue;
        }
        if (c == '}') {
            SetProblem(problem, fmt::format("a lone '}}' at byte {}", brace));
            onText(s.substr(brace, 1));
            i = brace + 1;
            continue;
        }
        Item item;
        if (!ParseItem(s, brace, item)) {
            SetProblem(problem, fmt::format("a malformed item at byte {}", brace));
            // Just the brace is written and the scan resumes right behind it, so a later item
            // still works: in "{x {0}" the "{" and "x " stay and {0} is filled.
            onText(s.substr(brace, 1));
            i = brace + 1;
            continue;
        }
        // The item is passed with its source text too, so the callback can put it back unchanged.
        onItem(item, s.substr(brace, item.end - brace));
        i = item.end;
    }
}

}  // namespace

TextArg::TextArg(double value) : _text(fmt::format("{}", value)), _kind(Kind::Real), _real(value) {}
// The text is made from the float, before widening: 0.1f gives "0.1", where the widened double
// would show the digits of its rounding error.
TextArg::TextArg(float value)
    : _text(fmt::format("{}", value)), _kind(Kind::Real), _real(static_cast<double>(value)) {}

std::string TextArg::Formatted(std::string_view format, const NumberSymbols& symbols) const {
    if (format.empty() || _kind == Kind::Text) return _text;
    std::optional<std::string> text = _kind == Kind::Integer ? FormatNumber(_integer, format, symbols)
                                                             : FormatNumber(_real, format, symbols);
    // An empty result means FormatNumber did not know the format; the argument then appears as
    // plain text.
    return text ? *text : _text;
}

std::string FormatText(std::string_view pattern, std::span<const TextArg> args, std::string* problem) {
    return FormatText(pattern, args, NumberSymbols{}, problem);
}

std::string FormatText(std::string_view pattern, std::span<const TextArg> args, const NumberSymbols& symbols,
                       std::string* problem) {
    if (problem) problem->clear();
    std::string out;
    out.reserve(pattern.size());
    Scan(
        pattern, problem, [&](std::string_view text) { out += text; },
        [&](const Item& item, std::string_view written) {
            // The index cannot be negative, since the parser accepts digits alone, so this one
            // test covers the range, including an empty args.
            if (item.index >= static_cast<int>(args.size())) {
                SetProblem(problem, fmt::format("no argument for {} ({} given)", written, args.size()));
                out += written;
                return;
            }
            // The argument's text goes straight to the output and is not scanned again, so braces
            // inside an argument stay as they are.
            std::string text = args[static_cast<size_t>(item.index)].Formatted(item.format, symbols);
            size_t width = static_cast<size_t>(std::abs(item.alignment));
            if (width > static_cast<size_t>(kMaxAlignment)) {
                SetProblem(problem, fmt::format("the alignment of {} is beyond {}; padded to {}", written,
                                                kMaxAlignment, kMaxAlignment));
                width = static_cast<size_t>(kMaxAlignment);
            }
            size_t length = CodePoints(text);
            // The comparison guards the unsigned subtraction, which would wrap for a text longer
            // than its width; such a text is written in full. "42" in "{0,5}" gets three spaces in
            // front, and an alignment of 0 adds none.
            std::string pad = width > length ? std::string(width - length, ' ') : std::string();
            if (item.alignment > 0) out += pad;
            out += text;
            if (item.alignment < 0) out += pad;
        });
    return out;
}

std::vector<int> PlaceholderIndices(std::string_view pattern, std::string* problem) {
    if (problem) problem->clear();
    std::vector<int> indices;
    Scan(
        pattern, problem, [](std::string_view) {},
        [&](const Item& item, std::string_view) { indices.push_back(item.index); });
    // unique removes neighbouring repeats alone, so the sort has to come first: "{1} {0} {1}"
    // gives 1, 0, 1, then 0, 1, 1, then 0, 1.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

}  // namespace engine

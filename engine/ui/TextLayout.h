#pragma once
// Lays out UTF-8 text in pixels: picks the face per character (the font, else
// its fallbacks, each opened only when a character needs it), breaks lines
// (explicit "\n", and with wrap where the language allows: see TextBreaks.h),
// shrinks text that does not fit its box on those breaks (shrinkToFit; an
// over-long word is split between characters only at the smallest size), applies
// character and line spacing, truncation and alignment, and returns glyph runs
// placed in a box. Spacing is in hundredths of an em (the font's pixel size), as
// text tools give it: characterSpacing -4 takes 0.04 em off each character's
// advance, lineSpacing 12 adds 0.12 em between baselines. With character spacing
// 0 each line is shaped as whole runs (kerning, ligatures, Thai marks); otherwise
// every grapheme cluster is shaped on its own and placed with the spacing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Font;
struct GlyphRun;

// Where text sits in its box (upper row, middle row, lower row).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class TextOverflow {
    Overflow,  // every line is drawn, past the box if need be
    Truncate,  // lines that do not fit the box's height are dropped (the first always stays)
    Ellipsis,  // as Truncate, and the last line shown ends in "…" when text was cut
};

struct TextLayoutSettings {
    int pixelSize = 32;
    float characterSpacing = 0.0f;  // 1/100 em
    float lineSpacing = 0.0f;       // 1/100 em
    bool wrap = true;
    float width = 0.0f;   // box width in pixels; ≤ 0: no wrapping, alignment against the widest line
    float height = 0.0f;  // box height in pixels; ≤ 0: no truncation, vertical alignment against the text
    TextOverflow overflow = TextOverflow::Overflow;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Text that does not fit the box (a word wider than it, lines past its height, an unwrapped
    // line past its width) is laid out at the largest smaller size that fits, down to
    // kSmallestShrink of pixelSize.
    bool shrinkToFit = false;
};

inline constexpr float kSmallestShrink = 0.5f;

struct PlacedRun {
    std::shared_ptr<const GlyphRun> run;
    float x = 0.0f;  // the raster's top-left, pixels from the box's top-left, y down
    float y = 0.0f;
};

struct TextLayoutResult {
    std::vector<PlacedRun> runs;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // first line's height plus the advance of every further line
    int lineCount = 0;
    std::vector<size_t> lineStarts;  // the byte offset in the text where each line starts
    bool truncated = false;
    int pixelSize = 0;  // the size laid out at: settings.pixelSize unless shrunk to fit
    bool fits = true;   // every line fits the box without a word split or cut
    // Code points neither the font nor its fallbacks have a glyph for, in text order.
    std::vector<uint32_t> missingGlyphs;
};

// An empty result when the text is empty or no face of the font can be opened.
TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextLayoutSettings& settings);

}  // namespace engine

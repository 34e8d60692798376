#pragma once
// Engine-internal: where UTF-8 text may be split, by ICU's Unicode rules:
// grapheme clusters (a Thai consonant with its vowel and tone marks stays one
// unit) and line-break opportunities (after spaces, between CJK characters,
// between Thai words by dictionary). Text with kana in it is Japanese and breaks
// only between phrases (ICU's "ja@lw=phrase": "タップして|カードを…"), with our
// rules on top: no line starts with a small kana, the long-vowel mark or an
// iteration mark (nor, by the Unicode rules, with closing punctuation), a katakana
// word is never split, and where the phrase dictionary splits a word it is kept:
// a kanji with the hiragana after it ("会おう"), a sentence's last one or two kana
// with the kana before them ("ひこう！"), the honorific "お"/"ご" with its kanji
// ("お魚"). Offsets are byte offsets into the text.
// Invalid UTF-8 bytes count as one character each. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::textbreaks {

// Start offsets of every grapheme cluster, then text.size().
std::vector<size_t> Clusters(std::string_view utf8);
// Offsets where a line may start (a break before that byte), in order; 0 is not included.
std::vector<size_t> LineBreaks(std::string_view utf8);
// The code point at offset (U+FFFD for a bad sequence) and its length in bytes.
uint32_t DecodeAt(std::string_view utf8, size_t offset, size_t* length);

}  // namespace engine::textbreaks

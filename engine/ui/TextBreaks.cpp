#include "engine/ui/TextBreaks.h"

#include <unicode/ubrk.h>

#include <string>

#include "engine/log/Log.h"

namespace engine::textbreaks {
namespace {

// The text as UTF-16 for ICU, with the byte offset of every UTF-16 unit (and the end).
struct Utf16 {
    std::u16string units;
    std::vector<size_t> byteOffset;
};

Utf16 ToUtf16(std::string_view s) {
    Utf16 out;
    out.units.reserve(s.size());
    // UTF-16 never needs more units than UTF-8 has bytes, so these reserves suffice; the extra
    // entry is for the end offset.
    out.byteOffset.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        uint32_t cp = DecodeAt(s, i, &len);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, giving the pair D83D DE00. Both units record the same byte
            // offset, so the two lists stay in step.
            cp -= 0x10000;
            out.units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            out.byteOffset.push_back(i);
            out.byteOffset.push_back(i);
        } else {
            out.units.push_back(static_cast<char16_t>(cp));
            out.byteOffset.push_back(i);
        }
        i += len;
    }
    out.byteOffset.push_back(s.size());
    return out;
}

// The iterators used: clusters, lines, and lines of Japanese broken between phrases.
enum class Rules { Clusters, Lines, JapanesePhrases };

// One cached iterator per rule set: opening one loads ICU's rules, re-pointing it is cheap.
UBreakIterator* Iterator(Rules rules) {
    static UBreakIterator* iterators[3] = {nullptr, nullptr, nullptr};
    auto slot = static_cast<size_t>(rules);
    if (iterators[slot] == nullptr) {
        UErrorCode error = U_ZERO_ERROR;
        // "lw=phrase" keeps Japanese phrases (a word with its particles and endings) on one line.
        iterators[slot] =
            ubrk_open(rules == Rules::Clusters ? UBRK_CHARACTER : UBRK_LINE,
                      rules == Rules::JapanesePhrases ? "ja@lw=phrase" : "", nullptr, 0, &error);
        if (U_FAILURE(error)) {
            Log::Errorf("Cannot open the text break rules: {}", u_errorName(error));
            iterators[slot] = nullptr;
        }
    }
    return iterators[slot];
}

std::vector<size_t> Boundaries(std::string_view s, Rules rules) {
    std::vector<size_t> out;
    Utf16 u = ToUtf16(s);
    UBreakIterator* it = Iterator(rules);
    UErrorCode error = U_ZERO_ERROR;
    if (it != nullptr)
        ubrk_setText(it, reinterpret_cast<const UChar*>(u.units.data()), static_cast<int32_t>(u.units.size()),
                     &error);
    if (it == nullptr || U_FAILURE(error)) {  // no rules: every code point stands alone
        for (size_t i = 0; i + 1 < u.byteOffset.size(); ++i)
            if (out.empty() || out.back() != u.byteOffset[i]) out.push_back(u.byteOffset[i]);
        out.push_back(s.size());
        return out;
    }
    for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it)) out.push_back(u.byteOffset[p]);
    ubrk_setText(it, nullptr, 0, &error);
    return out;
}

// Katakana letters, the long-vowel mark and the katakana iteration marks, full and half width:
// a katakana word ("コレクション") is kept whole, as it is read as one word.
bool IsKatakana(uint32_t cp) {
    return (cp >= 0x30A1 && cp <= 0x30FA) || (cp >= 0x30FC && cp <= 0x30FF) ||
           (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F);
}

bool IsHiragana(uint32_t cp) {
    return (cp >= 0x3041 && cp <= 0x3096) || (cp >= 0x309D && cp <= 0x309F);
}

bool IsKanji(uint32_t cp) {
    return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || cp == 0x3005;
}

// Text with kana in it is Japanese (Chinese and Korean have none): it is broken between phrases.
bool IsJapanese(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t len = 1;
        uint32_t cp = DecodeAt(s, i, &len);
        if (IsHiragana(cp) || IsKatakana(cp)) return true;
        i += len;
    }
    return false;
}

// Whether the sentence ends within at most `count` hiragana from offset: at the end of the text
// or of its line, or on a full stop, "！", "？" or "…".
bool SentenceEndsWithin(std::string_view s, size_t offset, int count) {
    for (int k = 0;; ++k) {  // k: the hiragana passed
        if (offset >= s.size()) return k > 0;
        size_t len = 1;
        uint32_t cp = DecodeAt(s, offset, &len);
        if (!IsHiragana(cp))
            return k > 0 && (cp == 0x3002 || cp == 0xFF01 || cp == 0xFF1F || cp == 0xFF0E || cp == 0x2026 ||
                             cp == '!' || cp == '?' || cp == '.' || cp == '\n' || cp == '\r');
        if (k == count) return false;
        offset += len;
    }
}

// What a Japanese line never starts with, beyond the closing punctuation the Unicode rules
// already keep: small kana, the long-vowel mark and iteration marks.
bool NeverStartsALine(uint32_t cp) {
    switch (cp) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x3095:
        case 0x3096:  // small hiragana
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:  // small katakana
        case 0x30FC:
        case 0xFF70:  // long-vowel mark
        case 0x3005:
        case 0x309D:
        case 0x309E:
        case 0x30FD:
        case 0x30FE:  // iteration marks
            return true;
        default:
            return (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF67 && cp <= 0xFF6F);
    }
}

// The code point that ends just before offset.
uint32_t DecodeBefore(std::string_view s, size_t offset) {
    size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t len = 1;
    uint32_t cp = DecodeAt(s, start, &len);
    return start + len == offset ? cp : 0xFFFD;
}

// Where ICU's Japanese phrase dictionary splits a word: a kanji keeps the hiragana after it
// (its ending or particle: "会|おう"), a sentence's last word keeps its last one or two kana
// ("ひ|こう！"), and the honorific "お"/"ご" keeps its kanji ("お|魚").
bool SplitsAJapaneseWord(std::string_view s, size_t offset, uint32_t before, uint32_t next) {
    if (IsHiragana(next)) return IsKanji(before) || (IsHiragana(before) && SentenceEndsWithin(s, offset, 2));
    return IsKanji(next) && (before == 0x304A || before == 0x3054);
}

}  // namespace

// Needs i < s.size(). A bad or cut-off sequence reports length 1, so callers move on and retry at
// the next byte. E0 B8 81 decodes as 0, then 0x38, then 0xE01.
uint32_t DecodeAt(std::string_view s, size_t i, size_t* length) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    *length = 1;
    if (n == 0 || i + n > s.size()) return n == 1 ? c : 0xFFFD;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    *length = n;
    return cp;
}

std::vector<size_t> Clusters(std::string_view utf8) {
    if (utf8.empty()) return {0};
    return Boundaries(utf8, Rules::Clusters);
}

std::vector<size_t> LineBreaks(std::string_view utf8) {
    std::vector<size_t> out;
    bool japanese = IsJapanese(utf8);
    for (size_t offset : Boundaries(utf8, japanese ? Rules::JapanesePhrases : Rules::Lines)) {
        if (offset == 0) continue;
        if (offset < utf8.size()) {
            size_t len = 1;
            uint32_t next = DecodeAt(utf8, offset, &len);
            uint32_t before = DecodeBefore(utf8, offset);
            if (NeverStartsALine(next) || (IsKatakana(next) && IsKatakana(before))) continue;
            if (japanese && SplitsAJapaneseWord(utf8, offset, before, next)) {
                // The honorific "お"/"ご" goes down with its kanji: "ねこの|お魚", never "ねこのお|魚".
                size_t prefix = offset - 3;
                if (IsKanji(next) && prefix > 0 && !IsKanji(DecodeBefore(utf8, prefix)) &&
                    (out.empty() || out.back() < prefix))
                    out.push_back(prefix);
                continue;
            }
        }
        out.push_back(offset);
    }
    return out;
}

}  // namespace engine::textbreaks

/*
 * Finds split points in UTF-8 text by converting it to UTF-16, running an ICU break iterator over
 * that and mapping the results back to byte offsets. Boundaries does this for both public queries,
 * with an iterator kept between calls. When ICU's rules can't be opened or used, it falls back to
 * a boundary at each code point.
 */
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

// One cached iterator per kind: opening one loads ICU's rules, re-pointing it is cheap.
UBreakIterator* Iterator(UBreakIteratorType type) {
    static UBreakIterator* iterators[2] = {nullptr, nullptr};
    // Types other than UBRK_LINE share slot 0, so a third kind would need a slot of its own. A
    // failed open leaves the slot null, and the next call tries and logs again.
    int slot = type == UBRK_LINE ? 1 : 0;
    if (iterators[slot] == nullptr) {
        UErrorCode error = U_ZERO_ERROR;
        iterators[slot] = ubrk_open(type, "", nullptr, 0, &error);
        if (U_FAILURE(error)) {
            Log::Errorf("Cannot open the text break rules: {}", u_errorName(error));
            iterators[slot] = nullptr;
        }
    }
    return iterators[slot];
}

std::vector<size_t> Boundaries(std::string_view s, UBreakIteratorType type) {
    std::vector<size_t> out;
    Utf16 u = ToUtf16(s);
    UBreakIterator* it = Iterator(type);
    UErrorCode error = U_ZERO_ERROR;
    if (it != nullptr)
        ubrk_setText(it, reinterpret_cast<const UChar*>(u.units.data()), static_cast<int32_t>(u.units.size()),
                     &error);
    if (it == nullptr || U_FAILURE(error)) {  // no rules: every code point stands alone
        // The second half of a surrogate pair repeats its offset and is skipped here.
        for (size_t i = 0; i + 1 < u.byteOffset.size(); ++i)
            if (out.empty() || out.back() != u.byteOffset[i]) out.push_back(u.byteOffset[i]);
        out.push_back(s.size());
        return out;
    }
    for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it)) out.push_back(u.byteOffset[p]);
    // ICU reads the buffer in place, and the cached iterator outlives u, so it is detached before
    // u is freed.
    ubrk_setText(it, nullptr, 0, &error);
    return out;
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
    return Boundaries(utf8, UBRK_CHARACTER);
}

std::vector<size_t> LineBreaks(std::string_view utf8) {
    std::vector<size_t> b = Boundaries(utf8, UBRK_LINE);
    // ICU reports the start as a boundary, but no break comes before it. The text's end stays in:
    // "ab cd" gives 3 and 5.
    if (!b.empty() && b.front() == 0) b.erase(b.begin());
    return b;
}

}  // namespace engine::textbreaks

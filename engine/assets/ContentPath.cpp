/*
 * Checks and converts the strings used as catalog addresses, relative paths and URLs. The
 * functions work on the text alone, share no state and do not look at the disk or the network. A
 * refused input gives false without a reason.
 */
#include "engine/assets/ContentPath.h"

#include <cctype>

namespace engine::ContentPath {
namespace {

constexpr size_t kMaxLength = 512;

bool IsControl(char c) {
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative and count as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

}  // namespace

bool IsValidAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxLength) return false;
    for (char c : address)
        if (IsControl(c) || c == '[' || c == ']') return false;
    return true;
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.size() > kMaxLength || path.front() == '/') return false;
    for (char c : path)
        if (IsControl(c) || c == '\\' || c == ':' || c == '%') return false;
    size_t start = 0;
    // Compares whole segments: "a/../b" fails on "..", "a//b" and "a/" fail on an empty segment,
    // while "a..b" passes.
    while (true) {
        size_t end = path.find('/', start);
        std::string_view segment =
            path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool SplitAddress(std::string_view address, std::string& base, std::string& sub) {
    base.clear();
    sub.clear();
    size_t open = address.find('[');
    if (open == std::string_view::npos) {
        if (address.find(']') != std::string_view::npos) return false;
        base = address;
        return true;
    }
    if (address.back() != ']' || open == 0) return false;
    // For "atlas.png[icon]" the size is 15 and open is 9, so inner takes 15 - 9 - 2 = 4 characters
    // from position 10. The last character is a ']' after open, so the subtraction cannot go below
    // zero.
    std::string_view inner = address.substr(open + 1, address.size() - open - 2);
    if (inner.empty() || inner.find_first_of("[]") != std::string_view::npos) return false;
    // Refuses a stray bracket in the base, as in "a]b[c]".
    if (address.substr(0, open).find(']') != std::string_view::npos) return false;
    base = address.substr(0, open);
    sub = inner;
    return true;
}

std::string EncodeUrlPath(std::string_view path) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (char ch : path) {
        // Works byte by byte on unsigned values: a space (0x20) becomes "%20", and a two-byte
        // UTF-8 letter becomes two escapes.
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kDigits[c >> 4]);
            out.push_back(kDigits[c & 15]);
        }
    }
    return out;
}

bool IsHttpUrl(std::string_view url) {
    // Only the URL's side is lowered, so prefix must be given in lower case.
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    size_t hostStart = 0;
    if (startsWithNoCase("http://"))
        hostStart = 7;
    else if (startsWithNoCase("https://"))
        hostStart = 8;
    else
        return false;
    if (url.size() > 2048) return false;
    for (char c : url)
        if (IsControl(c) || c == ' ') return false;
    return hostStart < url.size() && url[hostStart] != '/';
}

}  // namespace engine::ContentPath

/*
 * Scans SVG text by position, without building a tree. ReadStartTag does the basic parsing:
 * ReadRoot uses it to find the root, and ReadChildren then walks on from the root's end, counting
 * depth. FrameTag and OnlyChild write the two halves of a new document, a root tag and the body
 * that follows it. Parsed tags hold views into the text given, so that text must outlive them.
 */
#include "engine/render/SvgText.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace engine::svgtext {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One past the end of the markup that starts at doc[at] and ends with `close`; npos when it never ends.
size_t Past(std::string_view doc, size_t at, std::string_view close) {
    size_t end = doc.find(close, at);
    return end == std::string_view::npos ? end : end + close.size();
}

// The four numbers of a viewBox value; false unless there are exactly four.
bool ReadViewBox(std::string_view value, float (&box)[4]) {
    int n = 0;
    size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
        if (at >= value.size()) break;
        // A fifth number makes the value invalid rather than being ignored.
        if (n == 4) return false;
        auto [end, ec] = std::from_chars(value.data() + at, value.data() + value.size(), box[n]);
        if (ec != std::errc()) return false;
        at = static_cast<size_t>(end - value.data());
        ++n;
    }
    return n == 4;
}

// A root width or height as a number of pixels: a plain number or one in px; 0 when there is
// none or it is zero (the viewBox then gives it), -1 when it has units, spaces or does not parse.
float ReadPixels(std::string_view value) {
    // StartTag::Value gives an empty view for a missing attribute, so absent and empty are treated
    // alike.
    if (value.empty()) return 0.0f;
    if (value.ends_with("px")) value.remove_suffix(2);
    float pixels = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), pixels);
    // The number must use up the whole text: "12em" stops at the e and "50%" at the sign, so both
    // give -1. from_chars also accepts inf and nan, hence the finite test.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(pixels) || pixels < 0.0f)
        return -1.0f;
    return pixels;
}

}  // namespace

std::string_view StartTag::Value(std::string_view attribute) const {
    for (const Attribute& a : attributes)
        if (a.name == attribute) return a.value;
    return {};
}

bool ReadStartTag(std::string_view doc, size_t at, StartTag& tag) {
    // Clears what an earlier attempt left, as ReadRoot reuses one tag over several tries.
    tag = StartTag{};
    if (at >= doc.size() || doc[at] != '<') return false;
    tag.from = at++;
    size_t nameFrom = at;
    while (at < doc.size() && !IsSpace(doc[at]) && doc[at] != '>' && doc[at] != '/') ++at;
    tag.name = doc.substr(nameFrom, at - nameFrom);
    if (tag.name.empty()) return false;
    for (;;) {
        while (at < doc.size() && IsSpace(doc[at])) ++at;
        if (at >= doc.size()) return false;
        if (doc[at] == '>' || doc[at] == '/') {
            tag.selfClosing = doc[at] == '/';
            if (tag.selfClosing && (at + 1 >= doc.size() || doc[at + 1] != '>')) return false;
            // One past the '>': for <a b='c'/> the slash is at 8, so to is 10.
            tag.to = at + (tag.selfClosing ? 2 : 1);
            return true;
        }
        size_t attributeFrom = at;
        while (at < doc.size() && doc[at] != '=' && !IsSpace(doc[at]) && doc[at] != '>') ++at;
        std::string_view name = doc.substr(attributeFrom, at - attributeFrom);
        while (at < doc.size() && IsSpace(doc[at])) ++at;
        if (name.empty() || at >= doc.size() || doc[at] != '=') return false;
        ++at;
        while (at < doc.size() && IsSpace(doc[at])) ++at;
        if (at >= doc.size() || (doc[at] != '\'' && doc[at] != '"')) return false;
        // The value ends only at the same kind of quote that opened it, so a '>' or the other
        // quote inside it does not end the tag.
        size_t close = doc.find(doc[at], at + 1);
        if (close == std::string_view::npos) return false;
        // The text runs from the name to the closing quote, with any spaces round the '=', so
        // FrameTag can copy it as written.
        tag.attributes.push_back(
            {name, doc.substr(attributeFrom, close + 1 - attributeFrom), doc.substr(at + 1, close - at - 1)});
        at = close + 1;
    }
}

bool ReadRoot(std::string_view doc, StartTag& root) {
    // The search also hits longer names that start with svg, so the parsed name is compared and
    // the search goes on past a mismatch. A self-closing root has no body and counts as failure.
    for (size_t at = doc.find("<svg"); at != std::string_view::npos; at = doc.find("<svg", at + 1))
        if (ReadStartTag(doc, at, root) && root.name == "svg") return !root.selfClosing;
    return false;
}

bool ReadChildren(std::string_view doc, const StartTag& root, std::vector<Child>& children) {
    children.clear();
    int depth = 0;  // of the open elements within the root
    for (size_t at = root.to;;) {
        at = doc.find('<', at);
        if (at == std::string_view::npos) return false;
        std::string_view rest = doc.substr(at);
        // Comments and CDATA must be tested before the plain "<!" case, which they also match and
        // which would end them at their first '>'.
        if (rest.starts_with("<!--")) {
            at = Past(doc, at, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = Past(doc, at, "]]>");
        } else if (rest.starts_with("<?")) {
            at = Past(doc, at, "?>");
        } else if (rest.starts_with("<!")) {
            at = Past(doc, at, ">");
        } else if (rest.starts_with("</")) {
            at = Past(doc, at, ">");
            if (depth == 0) return at != std::string_view::npos;  // the root's own end
            // Back at depth 0, this end tag closes the child pushed last, whose end is now known.
            // Depth rises only after a child was pushed, so the list is not empty. Names of end
            // tags are not compared.
            if (--depth == 0 && at != std::string_view::npos) children.back().to = at;
        } else {
            StartTag tag;
            if (!ReadStartTag(doc, at, tag)) return false;
            // The end of the start tag is already right for a self-closing child; for others it
            // stands until the matching end tag is met.
            if (depth == 0) children.push_back({at, tag.to, tag});
            if (!tag.selfClosing) ++depth;
            at = tag.to;
        }
        if (at == std::string_view::npos) return false;
    }
}

std::string FrameTag(const StartTag& root, int nominalWidth, int nominalHeight, float x, float y, float width,
                     float height) {
    // Nominal pixels to the document's own units: through its viewBox when it has one (the
    // same scale both ways, so no centring of a kept aspect moves it), else one to one.
    float box[4] = {0.0f, 0.0f, static_cast<float>(nominalWidth), static_cast<float>(nominalHeight)};
    std::string framed = "<svg";
    for (const StartTag::Attribute& a : root.attributes) {
        if (a.name == "viewBox" && !ReadViewBox(a.value, box)) return {};
        // The four names skipped here are written anew below; a repeat would give the tag
        // duplicate attributes. The rest, such as namespaces, must survive for the body to keep
        // its meaning.
        if (a.name != "viewBox" && a.name != "width" && a.name != "height" && a.name != "preserveAspectRatio")
            framed.append(" ").append(a.text);
    }
    // A 200 × 100 document with viewBox "0 0 100 50" has 0.5 units per pixel, so a frame at x 20,
    // 40 wide, becomes viewBox x 10, width 20.
    const float unitsX = box[2] / static_cast<float>(nominalWidth);
    const float unitsY = box[3] / static_cast<float>(nominalHeight);
    // Written as a negation so that NaN fails too. The two scales may differ by one part in ten
    // thousand, which allows for rounding.
    if (!(unitsX > 0.0f) || std::fabs(unitsX - unitsY) > 1e-4f * unitsX) return {};
    framed += fmt::format(" width='{}' height='{}' viewBox='{} {} {} {}' preserveAspectRatio='none'>", width,
                          height, box[0] + x * unitsX, box[1] + y * unitsY, width * unitsX, height * unitsY);
    return framed;
}

bool NaturalSize(const StartTag& root, int& width, int& height) {
    float w = ReadPixels(root.Value("width"));
    float h = ReadPixels(root.Value("height"));
    if (w < 0.0f || h < 0.0f) return false;
    if (w == 0.0f || h == 0.0f) {
        float box[4];
        // The viewBox must be valid even when only one side is missing: width='30' with viewBox '0
        // 0 24 12' gives 30 × 12.
        if (!ReadViewBox(root.Value("viewBox"), box) || !(box[2] > 0.0f) || !(box[3] > 0.0f)) return false;
        if (w == 0.0f) w = box[2];
        if (h == 0.0f) h = box[3];
    }
    // A viewBox side can still be infinite or huge here; it is refused before the conversion to
    // int, which could not hold it.
    if (!(w < 1e6f) || !(h < 1e6f)) return false;
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
    return width > 0 && height > 0;
}

bool HasViewportLengths(std::string_view doc) {
    for (size_t at = doc.find('%'); at != std::string_view::npos; at = doc.find('%', at + 1)) {
        size_t open = doc.rfind('<', at);
        if (open == std::string_view::npos) return true;
        StartTag tag;
        // A percent sign in plain text or a style sheet cannot be judged from a tag, so it counts
        // as a viewport length.
        if (!ReadStartTag(doc, open, tag) || at >= tag.to) return true;  // not within a start tag
        // With no gradientUnits, Value returns an empty view and the gradient counts as measured
        // on its shape's box, the SVG default.
        bool boxed = tag.name == "stop" || ((tag.name == "linearGradient" || tag.name == "radialGradient") &&
                                            tag.Value("gradientUnits") != "userSpaceOnUse");
        if (!boxed) return true;
    }
    return false;
}

std::string OnlyChild(std::string_view doc, const std::vector<Child>& children, size_t index) {
    std::string body;
    for (size_t i = 0; i < children.size(); ++i) {
        const Child& c = children[i];
        // Each top-level <defs> stays, before or after the chosen child, so that references into
        // it still resolve.
        if (i == index || c.tag.name == "defs") body.append(doc.substr(c.from, c.to - c.from)).append("\n");
    }
    return body + "</svg>\n";
}

}  // namespace engine::svgtext

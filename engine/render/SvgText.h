#pragma once
// Reading the outline of an SVG document's text, enough to draw a rectangle of it
// alone: the root <svg> tag and the root's own child elements. No full XML parser:
// start tags with quoted attributes, end tags, comments, CDATA and processing
// instructions are told apart; entities and everything else are left as they are.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::svgtext {

// An element's start tag: where it is ('<' to one past '>'), its name and its
// attributes in order.
struct StartTag {
    size_t from = 0, to = 0;
    bool selfClosing = false;  // ends in "/>"
    std::string_view name;
    struct Attribute {
        std::string_view name;
        std::string_view text;   // the whole name='value'
        std::string_view value;  // between the quotes
    };
    std::vector<Attribute> attributes;
    // The value of an attribute, or empty when there is none.
    std::string_view Value(std::string_view attribute) const;
};

// The start tag that begins at doc[at] ('<'); false when it does not parse.
bool ReadStartTag(std::string_view doc, size_t at, StartTag& tag);
// The document's root <svg> start tag; false when there is none or it does not parse.
bool ReadRoot(std::string_view doc, StartTag& root);

// A child element of the root: its whole text [from, to) and its start tag.
struct Child {
    size_t from = 0, to = 0;
    StartTag tag;
};
// The root's child elements in order; false when the document's outline does not
// parse (an unclosed element or tag), the root being read already.
bool ReadChildren(std::string_view doc, const StartTag& root, std::vector<Child>& children);

// A root start tag framing the rectangle (x, y, width, height) of the document's nominal
// pixels (nominalWidth × nominalHeight, as drawn at its own size): with it in place of
// root, that rectangle is the document's whole drawing, width × height pixels at its own
// size. Empty when the root's size cannot be mapped (a viewBox that does not parse, or one
// of another shape than the document, which would be centred).
std::string FrameTag(const StartTag& root, int nominalWidth, int nominalHeight, float x, float y, float width,
                     float height);
// The size in pixels the document is drawn at when no size is asked for: its root's width
// and height (plain numbers or px), else its viewBox's, rounded up. False when that cannot
// be told from the tag alone (other units, no size at all): the drawing itself must say.
bool NaturalSize(const StartTag& root, int& width, int& height);
// Whether a length of the document is a percentage of its viewport (outside a gradient
// measured on its shape's box), which framing a part of it would change.
bool HasViewportLengths(std::string_view doc);
// The body of a document (to follow its root tag) that keeps of the root's children the
// <defs> and children[index] alone, closed with </svg>.
std::string OnlyChild(std::string_view doc, const std::vector<Child>& children, size_t index);

}  // namespace engine::svgtext
